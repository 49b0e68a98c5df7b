// The exports operations of the growth net (growth_operations_support.h), each counted where
// one profile grows and where the profiles multiply.
#include "bench/growth_operations_support.h"

namespace {

class ExportsGrowth : public growth::GrowthOfOperations {};

TEST_P(ExportsGrowth, StaysWithinLinear) { expect_linear_growth(); }

INSTANTIATE_TEST_SUITE_P(Operations, ExportsGrowth, ::testing::ValuesIn(growth::growth_cases(growth::Family::exports)),
                         growth::growth_case_name);

} // namespace

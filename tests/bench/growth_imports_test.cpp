// The imports operations of the growth net (growth_operations_support.h), each counted where
// one profile grows and where the profiles multiply.
#include "bench/growth_operations_support.h"

namespace {

class ImportsGrowth : public growth::GrowthOfOperations {};

TEST_P(ImportsGrowth, StaysWithinLinear) { expect_linear_growth(); }

INSTANTIATE_TEST_SUITE_P(Operations, ImportsGrowth, ::testing::ValuesIn(growth::growth_cases(growth::Family::imports)),
                         growth::growth_case_name);

} // namespace

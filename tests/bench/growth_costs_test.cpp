// The costs operations of the growth net (growth_operations_support.h), each counted where
// one profile grows and where the profiles multiply.
#include "bench/growth_operations_support.h"

namespace {

class CostsGrowth : public growth::GrowthOfOperations {};

TEST_P(CostsGrowth, StaysWithinLinear) { expect_linear_growth(); }

INSTANTIATE_TEST_SUITE_P(Operations, CostsGrowth, ::testing::ValuesIn(growth::growth_cases(growth::Family::costs)),
                         growth::growth_case_name);

} // namespace

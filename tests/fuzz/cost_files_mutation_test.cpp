// The estimate file's, the price catalogue's and the position library's checks over a bounded number of mutated
// seeds: the cases a short fuzzing run would try first, in every ordinary test run.
#include "tests/fuzz/mutation_support.h"

namespace {

const char *const cost_file_fragments[] = {"\r\n", "\n", "=", "[", "]", "\xC2\xA4", "\xA4", "[e1]\r\n",
                                           "[p1]\r\n", "el_idx=1\r\n", "m1=", "1=", "alias=", "\xEF\xBB\xBF",
                                           "[format]\r\nutf=1\r\n", ",", ".", "-", "99999999999", "@_", "\0"};

TEST(CostFilesMutation, EstimateFile) { check_mutated_corpus("kosztorys", cost_file_fragments, 20261213); }

const char *const catalogue_fragments[] = {"\r\n", "\n", "\r", "=", "\xA4", "[rms]\r\n", "ends_with=[koniec]\r\n",
                                           "[koniec]\r\n", "m\xA4", "r\xA4", "4294967296", "256", "-", "\0"};

TEST(CostFilesMutation, PriceCatalogue) { check_mutated_corpus("katalog_rms", catalogue_fragments, 20261214); }

TEST(CostFilesMutation, PositionLibrary) { check_mutated_corpus("biblioteka", cost_file_fragments, 20261213); }

} // namespace

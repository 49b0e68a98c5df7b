// The calculation scheme's check over a bounded number of mutated seeds: generation from
// broken schemes in every ordinary test run.
#include "tests/fuzz/mutation_support.h"

namespace {

const char *const scheme_fragments[] = {"\r\n", "\n", "=", "[", "]", "el=1\r\n", "q=", "cond=", "[rury]\r\n",
                                        "[studzienki]\r\n", "[E]\r\nel=1\r\n", "(", ")", "*", "/0", ",", ".",
                                        "-", "1e999", "@_", "\xEF\xBB\xBF", "\0"};

TEST(SchemeMutation, GenerationFromAnyScheme) { check_mutated_corpus("schemat", scheme_fragments, 20261213); }

} // namespace

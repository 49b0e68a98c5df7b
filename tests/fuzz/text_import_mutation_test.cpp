// The text import's check over a bounded number of mutated seeds, with a fixed seed of the
// generator: the cases a short fuzzing run would try first, in every ordinary test run.
#include "tests/fuzz/mutation_support.h"

namespace {

const char *const text_import_fragments[] = {" ", "\t", ";", ",", "/", ".", "\r\n", "\n", "\r",
                                             "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "\0", "\xB9", "\xC5\x82",
                                             "1e308", "-", "S1", "Nr X Y H", "101,0"};

TEST(TextImportMutation, MutatedSeedsKeepTheProperties)
{
    check_mutated_corpus("text_import", text_import_fragments, 20261212);
}

} // namespace

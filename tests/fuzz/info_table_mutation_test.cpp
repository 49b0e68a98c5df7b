// The info table template's check over a bounded number of mutated seeds, with a fixed seed
// of the generator: the cases a short fuzzing run would try first, in every ordinary test run.
#include "tests/fuzz/mutation_support.h"

namespace {

const char *const info_table_fragments[] = {"[tabs0]", "[tabs1]", "[tabs255]", "[rozne]",
                                            "[format]\r\nutf=1\r\n", "typ=m\r\n", "typ=c\r\n", "typ=e\r\n",
                                            "xc=", "x=", "x0=", "x1=", "last=", "tytuly=1", "=", "\r\n", "\n",
                                            "\xA4", "\xAC", "\xC2\xA4", " ", "\t", "-", "0", "256",
                                            "99999999999", "\0", "\xEF\xBB\xBF", ";", "\xC5\x81",
                                            "ends_with=[koniec]\r\n", "[koniec]\r\n"};

TEST(InfoTableMutation, MutatedSeedsKeepTheProperties)
{
    check_mutated_corpus("info_table", info_table_fragments, 20261213);
}

} // namespace

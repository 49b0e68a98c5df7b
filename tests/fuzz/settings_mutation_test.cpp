// The settings file's check over a bounded number of mutated seeds: the cases a short
// fuzzing run would try first, in every ordinary test run.
#include "tests/fuzz/mutation_support.h"

namespace {

const char *const settings_fragments[] = {"\r\n", "\n", "=", "[", "]", "[inne]\r\n", "[format]\r\n",
                                          "ends_with=[koniec]\r\n", "[koniec]\r\n", "utf=1\r\n",
                                          "\xEF\xBB\xBF", "\xC2\xA4", "\x1E", ",", "-", "99999999999", "\0"};

TEST(SettingsMutation, MutatedSeedsKeepTheProperties)
{
    check_mutated_corpus("settings", settings_fragments, 20261214, 100);
}

} // namespace

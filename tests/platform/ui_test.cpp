/*
 * Drives platform::ui() through a scripted fake held in scope, and checks that the decimal
 * separator reads back as last set.
 */
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

TEST(ScriptedUi, AnswersFromQueueThenCancelAndRecordsMessages)
{
    platform::ScopedScriptedUi scoped;
    scoped.fake.answers = {platform::Answer::Yes};
    EXPECT_EQ(platform::ui().ask("q1", platform::Buttons::YesNoCancel), platform::Answer::Yes);
    // The queue held a single answer, which q1 took, so q2 finds it empty and gets Cancel.
    EXPECT_EQ(platform::ui().ask("q2", platform::Buttons::YesNoCancel), platform::Answer::Cancel);
    platform::ui().error("bad");
    EXPECT_EQ(scoped.fake.texts("ask"), QStringList({"q1", "q2"}));
    EXPECT_EQ(scoped.fake.texts("error"), QStringList({"bad"}));
}

TEST(Locale, SeparatorIsSettable)
{
    platform::set_decimal_separator(',');
    EXPECT_EQ(platform::decimal_separator(), QChar(','));
    platform::set_decimal_separator('.');
    EXPECT_EQ(platform::decimal_separator(), QChar('.'));
}

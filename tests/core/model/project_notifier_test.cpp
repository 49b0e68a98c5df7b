#include "core/model/project_notifier.h"

#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A notice that no view receives is recorded by name, once; one with a receiver is not,
// and a receiver whose context object is gone no longer counts.
TEST(ProjectNotifierTest, RecordsWhatNobodyReceived)
{
    ProjectNotifier &notifier = project_notifier();
    notifier.clear_unreceived();
    auto view = std::make_unique<QObject>();
    int shown = 0;
    QObject::connect(&notifier, &ProjectNotifier::nodes_changed, view.get(),
                     [&shown](uint16_t tab, bool clear_last_row) { shown += tab + (clear_last_row ? 10 : 0); });

    notifier.notify(&ProjectNotifier::nodes_changed, uint16_t(2), true);
    notifier.notify(&ProjectNotifier::tab_names_changed);
    notifier.notify(&ProjectNotifier::tab_names_changed);
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(notifier.unreceived(), QStringList({"tab_names_changed"}));

    view.reset();
    notifier.notify(&ProjectNotifier::nodes_changed, uint16_t(1), false);
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(notifier.unreceived(), QStringList({"tab_names_changed", "nodes_changed"}));
    notifier.clear_unreceived();
    EXPECT_TRUE(notifier.unreceived().isEmpty());
}

} // namespace

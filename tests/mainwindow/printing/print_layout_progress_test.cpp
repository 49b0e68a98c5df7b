// The print command's page layout shows its progress on the status bar: the bar starts,
// moves on for every paper the default page set-up tries and for the grid, and is gone
// when the dialog shows, also when the drawing is fitted to one page.
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_drawing_support.h"
#include "mainwindow/printing/print_settings_state.h"

#include "platform/progress.h"

#include <gtest/gtest.h>

namespace {

class RecordingProgress : public platform::Progress {
public:
    int started = 0, finished = 0, maximum = 0, value = 0, steps = 0;
    void start(int most) override
    {
        ++started;
        maximum = most;
        value = 0;
    }
    void step(int n) override
    {
        ++steps;
        value = std::min(value + n, maximum);
    }
    void finish() override { ++finished; }
};

class PrintLayoutProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.enter();
        printer.emplace();
        printer->fake.names = {QStringLiteral("Laser")};
        wczytaj_ustawienia_wydruku();
        pobierz_param_strony();
        drawing = home.sheet();
        ASSERT_TRUE(drawing);
        platform::set_progress(&bar);
    }
    void TearDown() override
    {
        platform::set_progress(nullptr);
        printer.reset();
        home.leave();
    }

    RecordingProgress bar;
    PrintHome home;
    std::optional<platform::ScopedFakePrinter> printer;
    std::unique_ptr<DXF_Object> drawing;
};

} // namespace

TEST_F(PrintLayoutProgress, TheBarMovesForEveryPaperAndTheGridAndIsGoneAfter)
{
    lay_out_print_pages(*drawing);
    EXPECT_EQ(bar.started, 1);
    EXPECT_EQ(bar.finished, 1);
    // Every paper the printer takes, then the grid in two steps.
    EXPECT_GE(bar.steps, int(platform::printer().paper_sizes().size()) + 2);
    EXPECT_GT(bar.value, bar.maximum / 2);
    EXPECT_FALSE(tustawienia_wydruku.marked_pages().empty());
}

TEST_F(PrintLayoutProgress, AFittedDrawingStartsAndEndsTheBarToo)
{
    tustawienia_wydruku.cb_Fit = true;
    lay_out_print_pages(*drawing);
    EXPECT_EQ(bar.started, 1);
    EXPECT_EQ(bar.finished, 1);
    EXPECT_EQ(tustawienia_wydruku.marked_pages().size(), 1u);
}

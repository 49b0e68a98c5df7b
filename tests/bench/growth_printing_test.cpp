// Printing a network of many profiles, counted at n and 4n nodes (growth_count_support.h
// tells how): Ctrl+P up to its dialog (the drawing made apart from the window, read back,
// indexed, and its pages laid out), then in the dialog every page printed, a change of the
// scale and "Dopasuj do strony", each counted apart. The fitted layout is one page at any
// size: what it costs may not follow the pages laid out before it.
#include "bench/growth_operations_support.h"
#include "gui_application_support.h"

#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "mainwindow/drawing/drawing_apart.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/printer.h"

#include <QPageSize>

#include <iostream>
#include <optional>

namespace {

using growth::Layout;

// The printer of the counted run: A3 across at a coarse resolution, so that each page's
// picture costs little beside what is drawn on it.
std::optional<platform::ScopedFakePrinter> printer;

void many_profiles(int n)
{
    growth::scratch().profile_nodes = 25;
    growth::generated(Layout::many_profiles, n, QStringLiteral("dkw"));
    katalog_konfiguracji = growth::scratch().dir.path() + u'/';
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    printer.emplace();
    printer->fake.names = {QStringLiteral("Laser")};
    printer->fake.papers = {QPageSize(QPageSize::A3)};
    printer->fake.page_ = platform::paper_page(QPageSize(QPageSize::A3), true, 10.0, 0.0);
    wczytaj_ustawienia_wydruku();
}

// The dialog's scale as the user left it: a drawing unit a paper millimetre, about 20
// pages across at n.
void at_a_unit_a_millimetre()
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.cb_Fit = false;
    t.e_mm = t.valid_mm = QStringLiteral("1");
    t.e_jedn = t.valid_jedn = QStringLiteral("1");
}

// The pages the last printing printed.
int printed = 0;

DXF_Object &drawing() { return *Form1Drawing.DXF_main; }

// Ctrl+P up to the dialog, as the print command runs it.
void to_the_dialog()
{
    DrawMakeContext context;
    context.page_width_mm = printer_sheet_width_mm();
    DrawingApart run(QStringLiteral("print"), context, 1000);
    run.run_to_end();
    ASSERT_TRUE(run.made());
    pobierz_param_strony();
    lay_out_print_pages(drawing());
}

class PrintingGrowth : public growth::GrowthTest {
protected:
    void TearDown() override
    {
        growth::GrowthTest::TearDown();
        printer.reset();
    }
};

TEST_F(PrintingGrowth, ToTheDialogThenEveryPageAScaleAndTheFittedPage)
{
    if (!growth::counting_here())
        return growth::count_in_a_process_of_its_own();
    ensure_gui_application(); // the pages are painted with fonts
    const std::vector<growth::Step> then{
        {"EveryPage",
         [] { printed = drukuj_kartki(drawing(), Form1Drawing.selection.entity_lists, tytul_wydruku()).pages; },
         [] {
             // Several pages at every size the case runs, its warm-up's quarter size too.
             ASSERT_GT(tustawienia_wydruku.marked_pages().size(), 3u);
             // "Liczba stron wydruku: … Drukować je wszystkie?"
             growth::scratch().ui.fake.answers = {platform::Answer::Yes};
             printer->fake.jobs.clear();
         }},
        {"ScaleChange",
         [] { e_mmChange(drawing()); },
         [] {
             ASSERT_EQ(std::size_t(printed), tustawienia_wydruku.marked_pages().size());
             ASSERT_EQ(printer->fake.jobs.size(), 1u);
             ASSERT_EQ(printer->fake.jobs[0].pages.size(), std::size_t(printed));
             printer->fake.jobs.clear();
             tustawienia_wydruku.e_mm = tustawienia_wydruku.valid_mm = QStringLiteral("2");
         }},
        {"FittedPage",
         [] { cb_FitClick(drawing()); },
         [] { tustawienia_wydruku.cb_Fit = true; }},
    };
    // Nothing is held. What grows beyond the bound stays within the excess allowed: the
    // index's sort (n log n), and the lookup of an insert's block, a scan of the blocks for
    // each insert the first time (18 times its count at n, a fortieth of the allowance).
    EXPECT_TRUE(growth::grows_linearly("Printing_ManyProfiles", 1000,
                                       {many_profiles, to_the_dialog, at_a_unit_a_millimetre, then}));
}

// The print settings open on the first part of the page pictures, the rest drawn between
// the window's events: a picture is begun over the layout made last, and its first part
// costs about the same at n and 4n, even for the fitted page, which shows the whole
// drawing. Before, the dialog drew every picture at once, laying the pages out again for
// each: a pause that grew with the drawing, 1.7 s at 100k nodes.
TEST_F(PrintingGrowth, ThePrintSettingsOpenOnAPartOfThePicturesAtAnySize)
{
    if (!growth::counting_here())
        return growth::count_in_a_process_of_its_own();
    ensure_gui_application();
    std::vector<std::uint64_t> begun, first_parts;
    std::uint64_t whole_picture = 0;
    for (const int nodes : {1000, 4000}) {
        SCOPED_TRACE(nodes);
        many_profiles(nodes);
        to_the_dialog();
        tustawienia_wydruku.cb_Fit = true;
        cb_FitClick(drawing());
        ASSERT_EQ(tustawienia_wydruku.marked_pages().size(), 1u);
        const std::vector<Entity_List *> &lists = Form1Drawing.selection.entity_lists;
        std::optional<PagePreview> picture;
        const std::optional<growth::Count> made =
            growth::instructions([&] { picture.emplace(drawing(), lists, 0, 0, 72); });
        std::size_t left = 0;
        const std::optional<growth::Count> first = growth::instructions([&] {
            std::size_t budget = page_preview_part;
            picture->draw_some(budget);
            left = budget;
        });
        ASSERT_TRUE(made && first);
        begun.push_back(made->total);
        first_parts.push_back(first->total);
        // The page holds more than a part at either size.
        EXPECT_EQ(left, 0u);
        if (nodes == 4000) {
            const std::optional<growth::Count> whole =
                growth::instructions([&] { (void)page_preview(drawing(), lists, 0, 0, 72); });
            ASSERT_TRUE(whole);
            whole_picture = whole->total;
        }
        picture.reset();
        printer.reset();
    }
    const auto ratio = [](const std::vector<std::uint64_t> &counts) {
        return double(counts[1]) / double(std::max<std::uint64_t>(counts[0], 1));
    };
    std::cout << "  a picture begun at 1,000 and 4,000 nodes: " << begun[0] << ", " << begun[1] << " instructions (ratio "
              << ratio(begun) << "); its first part: " << first_parts[0] << ", " << first_parts[1] << " (ratio "
              << ratio(first_parts) << "); the whole picture at 4,000: " << whole_picture << std::endl;
    EXPECT_LE(ratio(begun), 1.5);
    EXPECT_LE(ratio(first_parts), 1.5);
    EXPECT_LE(first_parts[1] * 4, whole_picture);
}

} // namespace

#include "mainwindow/grid/node_table_export.h"

#include "mainwindow/statistics/sample_project_support.h"

#include "external_tools_support.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/state/sg1_state.h"
#include "files/open_save/project_open_state.h"
#include "qt_gtest_printers.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "platform/file_write_layer.h"
#include "platform/text_file.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using L = LogicalColumn;

class NodeTableExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sample_test::open_sample(dir, mirrors)); }
    void TearDown() override { reset_global_state(); }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QString read_text(const QString &file)
    {
        const auto text = platform::read_text_file(file, platform::TextEncoding::Ansi);
        return text ? text->text : QString();
    }
    QStringList hints() const { return ui.fake.texts("hint"); }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clipboard;
};

TEST_F(NodeTableExportTest, TheTableIsTheGridAsShown)
{
    const ExportTable t = node_grid_table();
    ASSERT_GT(odcinki[aktywny_profil].wezly.size(), 2u);
    ASSERT_EQ(t.rows.size(), sg1.RowCount);
    EXPECT_EQ(t.rows.size(), qsizetype(odcinki[aktywny_profil].wezly.size()) + 2);
    EXPECT_EQ(t.fixed_rows, 2);
    EXPECT_EQ(t.fixed_cols, 0);
    ASSERT_EQ(int(t.alignment.size()), sg1.ColCount);
    for (int col = 0; col < sg1.ColCount; ++col) {
        const L l = *logical_in_slot(*grid_column_slot(col));
        SCOPED_TRACE(nazwy_kolumn[code_of(l)].toStdString());
        EXPECT_EQ(t.rows[0][col], nazwy_kolumn[code_of(l)]);
        EXPECT_EQ(t.rows[1][col], jednostki_kolumn[code_of(l)]);
        EXPECT_EQ(t.alignment[std::size_t(col)], wyrownanie_kolumn[code_of(l)]);
        for (int node = 0; node + 2 < sg1.RowCount; ++node)
            EXPECT_EQ(t.rows[node + 2][col], sg1_cells.text(node, l));
    }
    // The last node starts no segment: its length cell is blank, as in the grid.
    const int length_col = pozycje_kolumn[L::dlug].value;
    ASSERT_LT(length_col, sg1.ColCount);
    EXPECT_TRUE(t.rows.back()[length_col].isEmpty());
    EXPECT_FALSE(t.rows[2][length_col].isEmpty());

    // A column moved into the side panel leaves the exported table too.
    sg1SelectCell(length_col, sg1.Row);
    mi_col2panelClick();
    const ExportTable narrower = node_grid_table();
    EXPECT_EQ(narrower.rows[0].size(), t.rows[0].size() - 1);
    EXPECT_FALSE(narrower.rows[0].contains(nazwy_kolumn[code_of(L::dlug)]));
}

// On the preview page every column stands in the side panel and the grid shows none: the
// export wrote a byte-order mark and empty lines there and said the data were exported.
TEST_F(NodeTableExportTest, TheTableIsTheSameWhicheverPageShows)
{
    const ExportTable on_data_page = node_grid_table();
    ASSERT_TRUE(export_node_grid(path("dane.csv")));
    przypisz_kolumny(true, false); // the layout of the preview page
    ASSERT_EQ(uklad_kolumn.grid_columns, 0);
    const ExportTable on_preview = node_grid_table();
    EXPECT_EQ(on_preview.rows, on_data_page.rows);
    EXPECT_EQ(on_preview.alignment, on_data_page.alignment);
    ASSERT_TRUE(export_node_grid(path("podglad.csv")));
    EXPECT_EQ(platform::read_file_bytes(path("podglad.csv")).value(), platform::read_file_bytes(path("dane.csv")).value());
    clipboard.fake.content.clear();
    sb_CopyToClipboardClick();
    EXPECT_EQ(clipboard.fake.content, table_tsv(on_data_page));
    EXPECT_GT(clipboard.fake.content.size(), 200);
}

// Every column moved into the side panel (a settings file may hold such a layout): an
// export would write no column, so it is refused with a message and reported as nothing
// else; the clipboard keeps what it held.
TEST_F(NodeTableExportTest, AnExportOfNoColumnIsRefused)
{
    for (GridSlot slot : all_of<GridSlot>())
        kolejnosc_kolumn[slot] = uint8_t(kolejnosc_kolumn[slot] % 100 + 100);
    przypisz_kolumny(false, false);
    ASSERT_EQ(grid_slot_count(kolejnosc_kolumn), 0);
    EXPECT_FALSE(export_node_grid(path("dane.csv")));
    EXPECT_FALSE(QFileInfo::exists(path("dane.csv")));
    ui.fake.file_choices = {path("dane.htm")};
    EXPECT_FALSE(mi_ExportClick());
    EXPECT_FALSE(QFileInfo::exists(path("dane.htm")));
    clipboard.fake.content = QStringLiteral("earlier");
    sb_CopyToClipboardClick();
    EXPECT_EQ(clipboard.fake.content, QStringLiteral("earlier"));
    EXPECT_TRUE(hints().isEmpty()) << "no success is reported";
    ASSERT_EQ(ui.fake.texts("error").size(), 3);
    EXPECT_TRUE(ui.fake.texts("error")[0].contains(QString::fromUtf8("żadnej kolumny")));
}

TEST_F(NodeTableExportTest, TheTabSeparatedFileAndTheClipboardHoldTheSameText)
{
    sb_CopyToClipboardClick();
    const QString copied = clipboard.fake.content;
    EXPECT_EQ(copied.count("\r\n"), sg1.RowCount);
    EXPECT_TRUE(copied.startsWith(nazwy_kolumn[code_of(*logical_in_slot(GridSlot(0)))] + '\t'));

    clipboard.fake.content.clear();
    ASSERT_TRUE(export_node_grid(path("dane.csv")));
    EXPECT_EQ(clipboard.fake.content, copied);
    EXPECT_EQ(platform::read_file_bytes(path("dane.csv")).value(), QByteArray("\xEF\xBB\xBF") + copied.toUtf8());
    ASSERT_EQ(hints().size(), 1);
    EXPECT_EQ(hints()[0], QString::fromUtf8("Dane zostały wyeksportowane pomyślnie do pliku: ")
                              + QDir::toNativeSeparators(path("dane.csv")));
}

TEST_F(NodeTableExportTest, TheExportCommandWritesHtmlUnlessTheNameIsATable)
{
    ui.fake.file_choices = {path("dane")};
    ASSERT_TRUE(mi_ExportClick());
    EXPECT_EQ(read_text(path("dane.htm")), Contents2HTML()) << "a name without an extension becomes .htm";
    EXPECT_TRUE(clipboard.fake.content.isEmpty()) << "the HTML export leaves the clipboard alone";

    ui.fake.file_choices = {path("tabela.csv")};
    ASSERT_TRUE(mi_ExportClick());
    EXPECT_EQ(read_text(path("tabela.csv")), table_tsv(node_grid_table()));

    // A project chosen by a slip stays as it was.
    const QByteArray project = platform::read_file_bytes(path("osiedle.trs")).value();
    ui.fake.file_choices = {path("osiedle.trs")};
    ASSERT_TRUE(mi_ExportClick());
    EXPECT_EQ(platform::read_file_bytes(path("osiedle.trs")).value(), project);
    EXPECT_TRUE(QFileInfo::exists(path("osiedle.trs.htm")));

    // Cancelled: nothing written, nothing said.
    ASSERT_FALSE(mi_ExportClick());
    EXPECT_EQ(hints().size(), 3);
}

// The export dialog used to open in the program's (the build's) folder.
TEST_F(NodeTableExportTest, TheExportDialogStartsBesideTheProjectOrInTheProjectsFolder)
{
    ASSERT_FALSE(mi_ExportClick());
    EXPECT_EQ(ui.fake.dialog_folders, QStringList{QFileInfo(plik_projektu).absolutePath() + "/"});

    plik_projektu.clear(); // an untitled project
    katalog_projektow = path("projekty/");
    ASSERT_FALSE(mi_ExportClick());
    EXPECT_EQ(ui.fake.dialog_folders.last(), path("projekty/"));
    EXPECT_TRUE(QFileInfo(path("projekty")).isDir()) << "made, so that the dialog opens there";
}

TEST_F(NodeTableExportTest, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    ASSERT_TRUE(platform::write_file_bytes(path("stary.htm"), "stary"));
    platform::ScopedFaultyFileWriteLayer disk;
    disk.fake.failing = platform::FaultyFileWriteLayer::Step::write; // a full disk
    disk.fake.fail_after_bytes = 100;
    EXPECT_FALSE(export_node_grid(path("stary.htm")));
    EXPECT_EQ(platform::read_file_bytes(path("stary.htm")).value(), QByteArray("stary"));
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    const QString message = ui.fake.texts("error")[0];
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("Nie udało się wyeksportować danych do pliku:\n")));
    EXPECT_TRUE(message.contains("No space left on device")) << message.toStdString();
    EXPECT_TRUE(hints().isEmpty()) << "no success is reported";
}

// The HTML export of the sample, a node comment holding markup included, read by the Nu Html
// Checker inside a minimal page. The opening tag's style "border: solid 1 #000" is the
// format's own (a length without a unit, which browsers take as pixels in the quirks mode
// of a bare table) and the one error accepted; anything else, such as a comment that breaks
// out of its cell, fails.
TEST_F(NodeTableExportTest, TheHtmlOfTheSampleIsValid)
{
    odcinki[aktywny_profil].wezly[1].kom = QStringLiteral("</td></tr></table><p>rura & \"kształtka\" <b>PE</b>");
    odswiez_dane(aktywny_profil, aktywny_profil, true);
    ASSERT_TRUE(export_node_grid(path("osiedle.htm")));
    const QString html = read_text(path("osiedle.htm"));
    EXPECT_TRUE(html.contains("&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;rura &amp; &quot;kształtka&quot;"));

    const QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
                                        "<title>Dane</title></head><body>\n")
                         + html + QStringLiteral("</body></html>\n");
    ASSERT_TRUE(platform::write_text_file(path("page.html"), page, platform::TextEncoding::Utf8, false));
    const external_tools::CheckerRun checked = external_tools::validate_html(path("page.html"));
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(checked);
    ASSERT_TRUE(checked.accepted() || checked.rejected_with_verdict()) << checked.message();
    const QString &output = checked.output;
    QStringList errors;
    for (const QString &line : output.split('\n'))
        if (line.contains(": error:") && !line.contains(QString::fromUtf8("CSS: “border”: only “0” can be a “unit”")))
            errors << line;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(output.count(": error:"), 1) << output.toStdString();
}

} // namespace

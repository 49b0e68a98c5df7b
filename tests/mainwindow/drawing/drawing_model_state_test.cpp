/*
 * Checks how a drawing file on disk becomes the drawing the window holds: its extents, its entity
 * lists and which of them are selected. The fixture resets the global state and points the
 * configuration folder at a temporary one, where write_drawing puts a small DXF file.
 * wgraj_rysunek then reads that file into Form1Drawing, which the tests inspect, so a write has to
 * come before the read it is meant for.
 */
#include "global_state_support.h"

#include "core/state/folders.h"
#include "drawing_model/entity_list.h"
#include "mainwindow/drawing/drawing_model_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A drawing of one line on layer "A" and one circle on layer "B", written as DXF text.
QByteArray drawing_text(double x2)
{
    // DXF text is pairs of lines, a group code and then its value, so one line added or dropped
    // shifts every pair after it. The circle spans 5 to 15 both ways, inside the line's box from
    // (0, 0) to (x2, 50), so with x2 at 100 the line alone sets the extents.
    const QString text = QStringLiteral(
                             "0\nSECTION\n2\nENTITIES\n"
                             "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n%1\n21\n50\n31\n0\n"
                             "0\nCIRCLE\n8\nB\n10\n10\n20\n10\n30\n0\n40\n5\n"
                             "0\nENDSEC\n0\nEOF\n")
                             .arg(x2);
    return text.toLatin1();
}

class DrawingModelStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        katalog_konfiguracji = dir.path() + u'/';
    }
    void write_drawing(double x2)
    {
        // Opening for writing truncates, so a second call replaces the first drawing; the
        // destructor closes the file before a test reads it.
        QFile file(drawing_file_path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(drawing_text(x2));
    }
    QTemporaryDir dir;
};

std::vector<QString> shown_lists()
{
    std::vector<QString> out;
    for (const Entity_List *list : Form1Drawing.selection.entity_lists)
        out.push_back(list->parent_layer->layer_name + "/" + list->list_name);
    return out;
}

TEST_F(DrawingModelStateTest, TheDrawingFileIsReadBackWithItsExtentsAndEveryListShown)
{
    write_drawing(100);
    ASSERT_TRUE(wgraj_rysunek());
    const auto &s = Form1Drawing;
    ASSERT_TRUE(s.DXF_main);
    EXPECT_TRUE(s.database_loaded);
    EXPECT_DOUBLE_EQ(s.emin.x, 0.0);
    EXPECT_DOUBLE_EQ(s.emax.x, 100.0);
    EXPECT_DOUBLE_EQ(s.emax.y, 50.0);
    // The selection lists the shown lists in reverse order of the list box.
    EXPECT_EQ(shown_lists(), (std::vector<QString>{"B/Circle_", "A/Line_"}));
}

TEST_F(DrawingModelStateTest, ASecondReadReplacesTheListsShownBefore)
{
    write_drawing(100);
    ASSERT_TRUE(wgraj_rysunek());
    write_drawing(300);
    ASSERT_TRUE(wgraj_rysunek());
    const auto &s = Form1Drawing;
    EXPECT_DOUBLE_EQ(s.emax.x, 300.0);
    ASSERT_EQ(shown_lists().size(), 2u);
    int lines = 0;
    for (const Entity_List *list : s.selection.entity_lists)
        lines += int(list->entities.size());
    EXPECT_EQ(lines, 2); // one line and one circle, not those of the first read as well
}

TEST_F(DrawingModelStateTest, BlockListsAreNeverShown)
{
    write_drawing(100);
    ASSERT_TRUE(wgraj_rysunek());
    auto &s = Form1Drawing;
    auto block = std::make_unique<Entity_List>("Block_");
    s.DXF_main->layer_lists[0]->add_entity_list(std::move(block));
    // The block list was added after the read, so the list box is refreshed before the loops look
    // for it.
    refresh_listbox(true);
    for (const Entity_List *list : s.selection.entity_lists)
        EXPECT_NE(list->list_name, "Block_");
    for (const auto &item : s.Files_listbox) {
        if (item.line.list && item.line.list->list_name == "Block_") {
            EXPECT_FALSE(item.selected);
        }
    }
}

TEST_F(DrawingModelStateTest, AMissingDrawingFileReadsAsAnEmptyDrawing)
{
    // Nothing was written to the fresh folder, yet the read reports success.
    ASSERT_TRUE(wgraj_rysunek());
    EXPECT_TRUE(Form1Drawing.selection.entity_lists.empty());
    EXPECT_EQ(Form1Drawing.emax.x, -1e10); // nothing drawn: the preview fits nothing
}

} // namespace

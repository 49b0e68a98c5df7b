// Prices from fixed-column price lists into the catalogue.
#include "core/model/project_notifier.h"
#include "core/records/kosztorysy.h"
#include "costs/import_sekocenbud.h"
#include "platform/cp1250.h"
#include "platform/progress.h"
#include "platform/text_file.h"
#include "tests/costs/cost_fixture_support.h"

#include <QTemporaryDir>

namespace {

// A material line: index (7), unit (3), name (42), price (10) = 62 characters.
QString material_line(const QString &index, const QString &unit, const QString &name, const QString &price)
{
    // The justifying calls pad but do not cut, so a field longer than its column makes the whole
    // line too long to count as an item.
    return index.leftJustified(7) + unit.rightJustified(3) + name.leftJustified(42) + price.rightJustified(10);
}

// An equipment line: index (5), name (30), price (9) = 44 characters.
QString equipment_line(const QString &index, const QString &name, const QString &price)
{
    return index.leftJustified(5) + name.leftJustified(30) + price.rightJustified(9);
}

// Counts the gauge's starts and finishes.
class CountingProgress : public platform::Progress {
public:
    // An import that leaves early without finishing would show as more starts than finishes.
    int started = 0, finished = 0;
    void start(int) override { ++started; }
    void step(int) override {}
    void finish() override { ++finished; }
};

// Puts a counting gauge in place of the program's progress display for the length of one test, and
// writes price lists into a temporary folder.
class ImportSekocenbud : public CostTest {
protected:
    ImportSekocenbud() { platform::set_progress(&gauge_); }
    // The gauge is a member, so it is unhooked here, before it is destroyed; otherwise the global
    // pointer would outlive it.
    ~ImportSekocenbud() override { platform::set_progress(nullptr); }

    // Every call overwrites the same cennik.txt, so only the latest list exists. The last line
    // gets a line break too.
    QString file(const QStringList &lines, const QString &line_break = "\r\n")
    {
        const QString path = dir_.filePath("cennik.txt");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(platform::write_file_bytes(path, platform::encode_cp1250(lines.join(line_break) + line_break)));
        return path;
    }

    static std::vector<koszt_material> &catalogue() { return kosztorysy_projektu.katalog_rms; }

    CountingProgress gauge_;
    QTemporaryDir dir_;
};

TEST_F(ImportSekocenbud, OnlyLinesOfExactlyTheRightLengthAreItems)
{
    // The guards on 62 and 44 make sure the builders really gave lines of the item lengths; the
    // neighbours of 61, 63 and 45 characters must then be passed over.
    const QString line62 = material_line("1", "40", "Rura PVC  ", "12,50");
    ASSERT_EQ(line62.size(), 62);
    const QString line61 = line62.left(61);
    const QString line63 = line62 + " ";
    const QString line44 = equipment_line("2", "Koparka ", "150.25");
    ASSERT_EQ(line44.size(), 44);
    // The CR must not count towards the length: with it the 61-character line would reach 62 and
    // be taken as an item.
    for (const QString &line_break : {QString("\r\n"), QString("\n")}) {
        SCOPED_TRACE(line_break.size());
        catalogue().clear();
        const QString path = file({"CENNIK", line61, line62, line63, line44, ""}, line_break);
        ASSERT_TRUE(koszt_import_sekocenbud(QChar('m'), path));
        ASSERT_EQ(catalogue().size(), 1u);
        const koszt_material &m = catalogue()[0];
        EXPECT_EQ(m.rodzaj, QChar('m'));
        EXPECT_EQ(m.mat.indeks, 1);
        EXPECT_EQ(m.mat.jednostka, 40);
        EXPECT_EQ(m.mat.nazwa, "Rura PVC");
        // Prices are kept in hundredths: "12,50" becomes 1250, and the equipment's "150.25" with a
        // point becomes 15025.
        EXPECT_EQ(m.cena, 1250u);
        EXPECT_EQ(m.cena2, 1250);

        catalogue().clear();
        // The kind picks the layout, so the 62-character material line is ignored when equipment
        // is imported.
        ASSERT_TRUE(koszt_import_sekocenbud(QChar('s'), file({line62, line44, line44 + "x"}, line_break)));
        ASSERT_EQ(catalogue().size(), 1u);
        EXPECT_EQ(catalogue()[0].rodzaj, QChar('s'));
        // An equipment line has no unit column; the item gets 148, the unit that the catalogue
        // lookup gives equipment by default.
        EXPECT_EQ(catalogue()[0].mat.jednostka, 148);
        EXPECT_EQ(catalogue()[0].mat.nazwa, "Koparka                       "); // blanks kept
        EXPECT_EQ(catalogue()[0].cena, 15025u);
    }
}

TEST_F(ImportSekocenbud, ColumnsCountWindows1250Characters)
{
    // Polish letters are one byte each in the file and one character in the columns.
    const QString line = material_line("7", "60", "Łącznik żeliwny ŚĆŹ", "3.00");
    // The name has six Polish letters. Counted as UTF-8 bytes the line would be 68 long and no
    // item; in Windows-1250 it is 62.
    ASSERT_TRUE(koszt_import_sekocenbud(QChar('m'), file({line})));
    ASSERT_EQ(catalogue().size(), 1u);
    EXPECT_EQ(catalogue()[0].mat.nazwa, "Łącznik żeliwny ŚĆŹ");
    EXPECT_EQ(catalogue()[0].cena, 300u);
}

TEST_F(ImportSekocenbud, MaterialsAreReadFromTheEndAndKeepAnExistingItem)
{
    koszt_material old;
    old.rodzaj = QChar('m');
    old.mat.indeks = 5;
    old.mat.jednostka = 20;
    old.mat.nazwa = "Stara nazwa";
    catalogue() = {old};
    // Going from the last line up, "Później" creates item 9 at 300, then "Wcześniej" finds index 9
    // and only sets the price to 200. Index 5 was there before the import, so just its price
    // changes, to 100.
    const QString path = file({material_line("5", "40", "Nowa nazwa", "1,00"),
                               material_line("9", "40", "Wcześniej", "2,00"),
                               material_line("9", "33", "Później", "3,00")});
    ASSERT_TRUE(koszt_import_sekocenbud(QChar('m'), path));
    ASSERT_EQ(catalogue().size(), 2u);
    EXPECT_EQ(catalogue()[0].mat.nazwa, "Stara nazwa");
    EXPECT_EQ(catalogue()[0].mat.jednostka, 20);
    EXPECT_EQ(catalogue()[0].cena, 100u);
    // The later line makes the item, the earlier one gives its price.
    EXPECT_EQ(catalogue()[1].mat.nazwa, "Później");
    EXPECT_EQ(catalogue()[1].mat.jednostka, 33);
    EXPECT_EQ(catalogue()[1].cena, 200u);
}

// A bad line used to end the import with part of the file taken and the hourglass and
// gauge left on; now nothing of the file is taken and both are put back.
TEST_F(ImportSekocenbud, BadLineTakesNothingAndRestoresCursorAndGauge)
{
    int busy_on = 0, busy_off = 0;
    // The connection ends with this object. It is declared after the counters and so destroyed
    // before them, which keeps the lambda from touching dead variables.
    QObject context;
    QObject::connect(&project_notifier(), &ProjectNotifier::busy_changed, &context,
                     [&](bool busy) { ++(busy ? busy_on : busy_off); });
    struct Case {
        QChar kind;
        QString bad;
        QString problem;
    };
    // The bad lines keep the exact length of their kind, so they are read as items and refused for
    // their content. Unit 256 is one more than an 8-bit unit code holds, and 999999999 gives
    // 99999999900 hundredths.
    const Case cases[] = {
        {QChar('m'), material_line("12a", "40", "Rura", "1,00"), "indeks"},
        {QChar('m'), material_line("12", "256", "Rura", "1,00"), "jednostka"},
        {QChar('m'), material_line("12", "40", "Rura", "1,0,0"), "cena"},
        {QChar('m'), material_line("12", "40", "Rura", "-1,00"), "cena"},
        {QChar('s'), equipment_line("1", "Dźwig", "999999999"), "cena"}, // beyond 32 bits of hundredths
        {QChar('s'), equipment_line("x", "Dźwig", "1"), "indeks"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bad.toStdString());
        catalogue().clear();
        ui.fake.messages.clear();
        const QString good = c.kind == QChar('m') ? material_line("1", "40", "Dobra", "1,00")
                                                  : equipment_line("1", "Dobra", "1,00");
        // Good lines stand on both sides of the bad one, so whichever end reading starts from, a
        // good item comes first and must still not reach the catalogue.
        const QString path = file({good, "nagłówek", c.bad, good});
        EXPECT_FALSE(koszt_import_sekocenbud(c.kind, path));
        EXPECT_TRUE(catalogue().empty());
        ASSERT_EQ(ui.fake.texts("error").size(), 1);
        const QString text = ui.fake.texts("error").front();
        // The message counts lines of the file, not items: the heading line, which is no item,
        // makes the bad line the third.
        EXPECT_TRUE(text.contains(path + ", linia 3: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.problem)) << text.toStdString();
    }
    // One switch to busy per import, and as many back, though each of these imports fails.
    EXPECT_EQ(busy_on, int(std::size(cases)));
    EXPECT_EQ(busy_off, busy_on);
    EXPECT_EQ(gauge_.finished, gauge_.started);
}

TEST_F(ImportSekocenbud, MissingFileImportsNothing)
{
    EXPECT_FALSE(koszt_import_sekocenbud(QChar('m'), dir_.filePath("brak.txt")));
    EXPECT_TRUE(catalogue().empty());
    // A missing file is reported only by the false result; unlike a bad line, it shows no message.
    EXPECT_TRUE(ui.fake.messages.empty());
}

} // namespace

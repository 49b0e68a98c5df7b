// Malformed language files: a bounded number of mutated files must load without a crash
// and leave the column tables and the caption rules in a usable state.
#include "core/columns/column_model.h"
#include "trasomat_paths.h"
#include "core/helpers/lang_texts.h"
#include "core/state/string_grid_state.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/settings/language_setup.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Pieces of the file syntax, whole section heads, and bytes that are broken UTF-8 when alone, such
// as a lead byte without its continuation. The order matters: ValuesOfEveryShapeThroughEveryRule
// draws from the first nine only, so a new piece belongs after them.
const char *const fragments[] = {
    "[", "]", "=", "\\n", "\\r", "\r", "\n", "\r\n", ";", " ", "[format]\nutf=1\n", "[format]\nutf=0\n",
    "[messages]\n", "[dialogs]\n", "[Columns]\n", "[Columns_units]\n", "[h]\n", "TerOrd=", "msg_A=",
    "\xEF\xBB\xBF", "\xFF\xFE", "\xC3", "\xC5\x82", "\x80", "\xB9", "%s", "%d", "%", "\t",
};

// Applies 1 to 12 random edits to a copy of the seed: cut, insert a fragment, overwrite a byte,
// repeat a stretch, or insert a long run of one character.
QByteArray mutated(const QByteArray &seed, std::mt19937 &rng)
{
    QByteArray bytes = seed;
    const int steps = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < steps; ++i) {
        // Earlier cuts may have emptied the bytes, and a remainder by zero is undefined, so the
        // position is then 0.
        const qsizetype at = bytes.isEmpty() ? 0 : static_cast<qsizetype>(rng() % bytes.size());
        switch (rng() % 5) {
        case 0: bytes.remove(at, 1 + rng() % 64); break;
        case 1: bytes.insert(at, fragments[rng() % std::size(fragments)]); break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = static_cast<char>(rng() % 256);
            break;
        case 3: bytes.insert(at, bytes.mid(at, 1 + rng() % 200)); break;
        // The literal is indexed as five characters: backslash, n, backslash, r and the equals
        // sign. Runs reach 3999 characters.
        default: bytes.insert(at, QByteArray(static_cast<qsizetype>(rng() % 4000), "\\n\\r="[rng() % 5])); break;
        }
    }
    return bytes;
}

TEST(LanguageFuzz, MutatedFilesLoadWithoutHarm)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir("lang"));
    QFile seed_file(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/polski.lng");
    ASSERT_TRUE(seed_file.open(QIODevice::ReadOnly));
    const QByteArray seed = seed_file.readAll();
    const QString target = program.path() + "/lang/polski.lng";
    // Notices raised while loading are collected here, and the test ends by checking that there
    // were none.
    platform::ScopedScriptedUi ui;
    // The fixed seed repeats the same files on each run, so the round number in the trace is
    // enough to find a failing one.
    std::mt19937 rng(20240611);

    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Round 0 tries the empty file, which the edits would hardly ever produce.
        out.write(round == 0 ? QByteArray() : mutated(seed, rng));
        // The file must be flushed before setup_language reads it.
        out.close();

        LanguageSetupInput input;
        input.stored_lang = 1;
        input.program_folder = program.path();
        ASSERT_TRUE(setup_language(input));
        // Whatever the file held, every lookup answers and every rule keeps the sizes.
        (void)read_lang_msg("msg_FileSaveQuestion", "default");
        // Three default captions go in, so three must come back, whatever the file supplies.
        EXPECT_EQ(caption_table.items("topcje", "cb_jedn", {"a", "b", "c"}).size(), 3);
        StringGridState grid(3, 3);
        caption_table.table("topcje", "sag_Layers", grid);
        EXPECT_EQ(grid.row_count(), 3);
        for (std::size_t c = 0; c < column_count; ++c)
            EXPECT_FALSE(nazwy_kolumn[static_cast<ColumnCode>(c)].contains(QChar('\n')));
    }
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    // The loaded texts live in global state, so it is all reset for the tests that follow.
    reset_language_state();
    reset_topcje_state();
    reset_column_layout();
    clear_teksty_jezyka();
    caption_table.clear();
}

// Feeds random values straight to the rules, without a file. A rule may change texts but not the
// number of items, rows or columns.
TEST(LanguageFuzz, ValuesOfEveryShapeThroughEveryRule)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        QByteArray value;
        for (int i = static_cast<int>(rng() % 20); i > 0; --i)
            value += fragments[rng() % 9];
        const QString text = QString::fromUtf8(value);
        QStringList items;
        for (int i = static_cast<int>(rng() % 5); i > 0; --i)
            items << QString::number(i);
        EXPECT_EQ(apply_item_list(items, text).size(), items.size());
        EXPECT_EQ(apply_radio_group({"c", items}, text).items.size(), items.size());
        // Sizes run from 0 to 3 each way, so empty grids are covered too.
        StringGridState grid(static_cast<int>(rng() % 4), static_cast<int>(rng() % 4));
        // apply_table changes the grid in place, so the sizes are compared with a copy made
        // before.
        const StringGridState before = grid;
        apply_table(grid, text);
        EXPECT_EQ(grid.row_count(), before.row_count());
        EXPECT_EQ(grid.col_count(), before.col_count());
    }
}

} // namespace

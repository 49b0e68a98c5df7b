/*
 * Checks two global stores, the warning list and the table of interface texts. The list fixture
 * empties lista_bledow around each test and keeps in a_Warnings the last state sent by
 * warnings_action_enabled, so that the list and the signal can be checked together. The text tests
 * load a table, look keys up with a default and clear the table again, as it outlives a test.
 */
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class ErrorListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the connection is made, so the signal of this reset is not recorded and
        // a_Warnings is still empty when the test begins.
        reset_lista_bledow();
        // main_window is the context object: when it dies with the fixture the connection goes
        // too, and the notifier can't call a lambda whose this is gone.
        QObject::connect(&project_notifier(), &ProjectNotifier::warnings_action_enabled, &main_window,
                         [this](bool enabled) { a_Warnings = enabled; });
    }
    void TearDown() override { reset_lista_bledow(); }

    static void add_kinds(const QString &kinds)
    {
        for (int i = 0; i < kinds.size(); ++i)
            error_add({kinds[i], QString::number(i), QString(), 0, 0, 0});
    }
    static QString kinds_and_keys()
    {
        QString out;
        for (const error_spec &e : lista_bledow)
            out += e.kod + e.klucz;
        return out;
    }

    QObject main_window;
    // Empty means that no signal has come, which compares unequal to false as well as to true.
    std::optional<bool> a_Warnings;
};

TEST_F(ErrorListTest, AddAppendsACopyOfAllFieldsAndEnablesTheAction)
{
    error_spec e{'r', "klucz", "zbyt mały promień gięcia", 3, 7, 0x0000FF};
    error_add(e);
    e.tekst = "changed after adding";
    ASSERT_EQ(lista_bledow.size(), 1u);
    const error_spec &stored = lista_bledow[0];
    EXPECT_EQ(stored.kod, QChar('r'));
    EXPECT_EQ(stored.klucz, "klucz");
    EXPECT_EQ(stored.tekst, QString::fromUtf8("zbyt mały promień gięcia"));
    EXPECT_EQ(stored.odcinek_idx, 3);
    EXPECT_EQ(stored.wezel_idx, 7);
    EXPECT_EQ(stored.kolor, 0x0000FFu);
    EXPECT_EQ(a_Warnings, true);
}

TEST_F(ErrorListTest, DeleteByKind)
{
    struct Case {
        const char *kinds; // one entry per letter, keyed by its position
        char removed;
        const char *left;  // kind and key of each remaining entry
        bool enabled;
    };
    const Case cases[] = {
        {"lmmsm", 'm', "l0s3", true},         // the others keep their order
        {"lmmsm", 'a', "", false},            // 'a' empties the list
        {"lms", 'k', "l0m1s2", true},         // no such entry: unchanged
        {"", 'k', "", false},                 // still sets the action by size
        {"uuu", 'u', "", false},
        {"2r2", '2', "r1", true},
        {"aa", 'a', "", false},               // 'a' is no entry kind, even if misused
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kinds) + " minus " + c.removed);
        reset_lista_bledow();
        // The key is the position before the removal: "lmmsm" is stored as l0 m1 m2 s3 m4, so
        // deleting 'm' must leave "l0s3".
        add_kinds(QString::fromLatin1(c.kinds));
        // Forgets the state that adding the entries announced; the value checked below can then
        // come from error_del alone.
        a_Warnings.reset();
        error_del(QChar(c.removed));
        EXPECT_EQ(kinds_and_keys(), QString::fromLatin1(c.left));
        EXPECT_EQ(a_Warnings, c.enabled);
    }
}

TEST_F(ErrorListTest, ResetEmptiesTheListAndDisablesTheAction)
{
    add_kinds("dk");
    reset_lista_bledow();
    EXPECT_TRUE(lista_bledow.empty());
    EXPECT_EQ(a_Warnings, false);
}

class LangTextsTest : public ::testing::Test {
protected:
    void TearDown() override { clear_teksty_jezyka(); }
};

TEST_F(LangTextsTest, WithoutALanguageFileEveryLookupGivesItsDefault)
{
    // The fixture clears only after a test, so this one clears first and does not depend on what
    // ran before.
    clear_teksty_jezyka();
    EXPECT_TRUE(teksty_jezyka_empty());
    EXPECT_EQ(read_lang_msg("msg_NoValueError", QString::fromUtf8("brak wartości")),
              QString::fromUtf8("brak wartości"));
    EXPECT_EQ(read_lang_msg("", "x"), "x");
}

TEST_F(LangTextsTest, LooksUpLoadedTexts)
{
    // MSG_Twice and msg_twice collide once letter case is ignored; the lookup below asks for
    // msg_Twice, which is neither spelling exactly.
    load_teksty_jezyka({
        {"msg_NoValueError", "no value"},
        {"msg_Empty", ""},
        {"MSG_Twice", "from messages"},
        {"d_ProjectSave", "Save project"},
        {"msg_twice", "from dialogs"},
    });
    struct Case {
        const char *key;
        const char *expected;
    };
    const Case cases[] = {
        {"msg_NoValueError", "no value"},
        {"MSG_NOVALUEERROR", "no value"},     // letter case ignored
        {"msg_Empty", ""},                    // present but empty: not the default
        {"msg_Twice", "from messages"},       // the first of two equal keys counts
        {"d_ProjectSave", "Save project"},
        {"msg_Missing", "domyślny"},
        {"msg_NoValue", "domyślny"},          // no prefix matching
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(read_lang_msg(c.key, QString::fromUtf8("domyślny")), QString::fromUtf8(c.expected));
    }
}

TEST_F(LangTextsTest, LoadingReplacesAndClearingForgetsTheTexts)
{
    load_teksty_jezyka({{"msg_A", "first"}, {"msg_B", "b"}});
    // Leaves msg_B out: its lookup must fall back to the default, which shows that loading does
    // not merge with the older texts.
    load_teksty_jezyka({{"msg_A", "second"}});
    EXPECT_EQ(read_lang_msg("msg_A", "def"), "second");
    EXPECT_EQ(read_lang_msg("msg_B", "def"), "def");
    clear_teksty_jezyka();
    EXPECT_EQ(read_lang_msg("msg_A", "def"), "def");
}

TEST(LangTexts, PercentSStandsForALineBreak)
{
    // Runs without the fixture and needs a table that lacks this key, so that the default comes
    // back and its %s is what gets replaced.
    const QString text = with_line_breaks(read_lang_msg(
        "msg_LastProfileDeleteError",
        QString::fromUtf8("Projekt musi zawierać przynajmniej jeden profil.%sWybrany profil nie zostanie usunięty.")));
    EXPECT_EQ(text, QString::fromUtf8(
                        "Projekt musi zawierać przynajmniej jeden profil.\nWybrany profil nie zostanie usunięty."));
    EXPECT_EQ(with_line_breaks("a%sb%sc"), "a\nb\nc");
}

} // namespace

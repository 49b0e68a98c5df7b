/*
 * Exercises the classification of object kinds and the translation between a kind's stored text
 * and the name shown to the user. One table of kinds with their groups drives both the group test
 * and the round trip through the names. Display names come from captions that can be replaced at
 * run time, so obiekt2nazwa and nazwa2obiekt answer according to the captions last set. These
 * captions are shared state, which the fixture resets after each test.
 */
#include "core/objects/object_kind_captions.h"
#include "core/objects/object_kinds.h"

#include "core/state/option_test_support.h"

#include <gtest/gtest.h>

namespace {

// Every node kind, with the group it belongs to.
const struct {
    const char *kind;
    // The group "other" is a label of this table alone: jest_obiekt2 does not accept it as a key,
    // and its kinds are reached through "inne", "vars" and "all".
    const char *group;
} node_kinds[] = {
    {"osadnik", "osadnikopodobne"}, {"oczyszczalnia", "osadnikopodobne"},
    {"filtr", "osadnikopodobne"}, {"separatort", "osadnikopodobne"},
    {"separatoro", "osadnikopodobne"}, {"deszcz", "osadnikopodobne"},
    {"lpg_tank", "osadnikopodobne"}, {"sump", "studzienki"}, {"rewizyjna", "studzienki"},
    {"wodomierzowa", "studzienki"}, {"budynek", "budynkopodobne"}, {"rynna", "budynkopodobne"},
    {"szafkb", "budynkopodobne"}, {"zestaw wodomierzowy", "budynkopodobne"},
    {"wejscie do budynku", "budynkopodobne"}, {"rów", "other"}, {"szafka", "other"},
    {"zbiornikw", "other"}, {"pion", "other"}, {"nawiertka", "armatura"}, {"trójnik", "armatura"},
    {"rurociąg", "armatura"}, {"hydrant nadz.", "armatura"}, {"hydrant podz.", "armatura"},
    {"zasuwa", "armatura"}, {"kolano", "armatura"}, {"zawor", "armatura"},
    {"przejscie", "armatura"}, {"zdroj", "armatura"}, {"odpowietrznik", "armatura"},
    {"spust", "armatura"}, {"grupa", "armatura"},
};

class ObjectKindsTest : public ::testing::Test {
protected:
    // Without the reset, a caption set in one test would change the names that the next test
    // expects.
    void TearDown() override { reset_object_kind_captions(); }
};

// Which group keys take a kind of each group.
bool key_takes(const QString &group, const QString &key)
{
    if (key == "all")
        return true;
    if (key == "inne")
        return group == "budynkopodobne" || group == "other";
    // Takes what "inne" takes and the fittings besides; tanks and manholes stay outside both.
    if (key == "vars")
        return group == "budynkopodobne" || group == "other" || group == "armatura";
    // The remaining keys match their own group exactly, letter case included, so "" and "ALL" take
    // nothing.
    return key == group;
}

TEST_F(ObjectKindsTest, EveryKindBelongsToItsGroupsOnly)
{
    const QStringList keys{"osadnikopodobne", "studzienki", "budynkopodobne", "inne",
                           "armatura", "vars", "all", "other", "", "ALL"};
    for (const auto &c : node_kinds) {
        for (const QString &key : keys) {
            SCOPED_TRACE(std::string(c.kind) + " in " + key.toStdString());
            // "other" is excluded explicitly because key_takes would find it equal to the table's
            // label and expect true.
            EXPECT_EQ(jest_obiekt2(QString::fromUtf8(c.kind), key),
                      key != "other" && key_takes(QString::fromUtf8(c.group), key));
        }
    }
}

TEST_F(ObjectKindsTest, GroupTestLowerCasesTheKind)
{
    EXPECT_TRUE(jest_obiekt2("Osadnik", "osadnikopodobne"));
    EXPECT_FALSE(jest_obiekt2("Osadnik", "studzienki"));
    // The lower-casing has to cover Polish letters too: "RÓW" must become "rów". The key gets no
    // such treatment, as "ALL" in the test above shows.
    EXPECT_TRUE(jest_obiekt2("RÓW", "inne"));
    EXPECT_TRUE(jest_obiekt2("Hydrant Nadz.", "armatura"));
    // The pipe-system object and unknown or empty kinds are in no group.
    EXPECT_FALSE(jest_obiekt2("pipe", "all"));
    // A group key is not itself a kind, even though this one is also a category name.
    EXPECT_FALSE(jest_obiekt2("armatura", "all"));
    EXPECT_FALSE(jest_obiekt2("", "all"));
    EXPECT_FALSE(jest_obiekt2("studnia", "studzienki"));
}

TEST_F(ObjectKindsTest, DisplayNamesWithAndWithoutCategories)
{
    // With categories on, fittings share the name "armatura", while building-like and other kinds
    // share "inne"; the tank and the inspection manhole keep their own names. The two category
    // words have a name only in that mode and give an empty text otherwise. A text that is no kind
    // comes back in lower case.
    const struct {
        const char *kind;
        bool categories;
        const char *name;
    } cases[] = {
        {"zasuwa", false, "zasuwa"},
        {"zasuwa", true, "armatura"},
        {"grupa", true, "armatura"},
        {"grupa", false, "grupa"},
        {"rewizyjna", false, "rewizyjna"},
        {"rewizyjna", true, "rewizyjna"},
        {"budynek", true, "inne"},
        {"pion", true, "inne"},
        {"budynek", false, "budynek"},
        {"osadnik", true, "osadnik"},
        {"sump", false, "studzienka"},
        {"filtr", false, "filtr doczyszczający"},
        {"zawor", false, "zawór"},
        {"nawiertka", false, "nawiertka z zasuwą"},
        {"pipe", false, "typoszereg rur"},
        {"armatura", false, ""},
        {"inne", false, ""},
        {"armatura", true, "armatura"},
        {"inne", true, "inne"},
        {"Zasuwa", true, "zasuwa"},   // compared with letter case: no kind, its own text
        {"Studnia X", false, "studnia x"},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.categories ? " categories" : ""));
        EXPECT_EQ(obiekt2nazwa(QString::fromUtf8(c.kind), c.categories), QString::fromUtf8(c.name));
    }
}

TEST_F(ObjectKindsTest, KindOfDisplayName)
{
    // Names match in any letter case, but a text that matches nothing is returned unchanged,
    // capitals included. The pipe caption therefore does not lead back to "pipe", though
    // obiekt2nazwa("pipe", false) yields it.
    const struct {
        const char *name;
        const char *kind;
    } cases[] = {
        {"Zbiornik", "osadnik"},
        {"Osadnik", "osadnik"},
        {"Zawór", "zawor"},
        {"STUDZIENKA", "sump"},
        {"Filtr doczyszczający", "filtr"},
        {"Rewizyjna", "rewizyjna"},
        {"Zbiornik wodny", "zbiornikw"},
        {"Armatura", "armatura"},
        {"Inne", "inne"},
        {"Typoszereg rur", "Typoszereg rur"}, // no node kind
        {"coś innego", "coś innego"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nazwa2obiekt(QString::fromUtf8(c.name)), QString::fromUtf8(c.kind));
    }
}

TEST_F(ObjectKindsTest, EveryKindSurvivesTheRoundTripThroughItsName)
{
    for (const auto &c : node_kinds) {
        const QString kind = QString::fromUtf8(c.kind);
        SCOPED_TRACE(c.kind);
        // Categories are off because a shared name such as "armatura" could not be traced back to
        // one kind. The check also requires names to be distinct: if two kinds had the same one,
        // at least one of them would fail.
        EXPECT_EQ(nazwa2obiekt(obiekt2nazwa(kind, false)), kind);
    }
}

TEST_F(ObjectKindsTest, NamesFollowTranslatedCaptions)
{
    // The "&", a menu's shortcut mark, is dropped from the name and the rest lower-cased: "&Gate
    // valve" is shown as "gate valve". Captions set here stay in force until the reset at the end
    // of the test.
    set_object_kind_caption("mi_GateValve", "&Gate valve");
    set_object_kind_caption("mi_Fittings", "&Fittings");
    set_object_kind_caption("mi_Tank", "Tank");
    // An unknown item is not stored, so reading its caption back below gives an empty text.
    set_object_kind_caption("mi_NoSuchItem", "ignored");
    EXPECT_EQ(obiekt2nazwa("zasuwa", false), "gate valve");
    EXPECT_EQ(obiekt2nazwa("zasuwa", true), "fittings");
    EXPECT_EQ(nazwa2obiekt("GATE VALVE"), "zasuwa");
    EXPECT_EQ(nazwa2obiekt("tank"), "osadnik");
    EXPECT_EQ(nazwa2obiekt("Zasuwa"), "Zasuwa"); // the Polish caption no longer names it
    EXPECT_EQ(object_kind_caption("mi_NoSuchItem"), "");
    // The manholes that no menu item inserts (a 1.x project's "studzienka" opens as
    // "rewizyjna") are named in the language too; they kept the Polish kind text.
    set_object_kind_caption("obj_InspectionManhole", "Inspection manhole");
    set_object_kind_caption("obj_WaterMeterManhole", "Water-meter manhole");
    EXPECT_EQ(obiekt2nazwa("rewizyjna", false), "inspection manhole");
    EXPECT_EQ(obiekt2nazwa("wodomierzowa", false), "water-meter manhole");
    EXPECT_EQ(nazwa2obiekt("Inspection manhole"), "rewizyjna");
    EXPECT_EQ(nazwa2obiekt("rewizyjna"), "rewizyjna"); // a kind typed as such stays itself

    // Called inside the test as well as in TearDown, to show that the Polish names come back.
    reset_object_kind_captions();
    EXPECT_EQ(obiekt2nazwa("zasuwa", false), "zasuwa");
}

TEST_F(ObjectKindsTest, AnEmptiedCaptionNamesNothing)
{
    set_object_kind_caption("mi_GateValve", "");
    // An empty text must not match the emptied caption, or a node without an object would read as
    // "zasuwa".
    EXPECT_EQ(nazwa2obiekt(""), "");
    EXPECT_EQ(nazwa2obiekt("zasuwa"), "zasuwa");
}

TEST_F(ObjectKindsTest, BlockNamesOfTankParts)
{
    // Codes are compared whole and with letter case: "OSADN" and the longer "osadnik" give an
    // empty block name, although "osadn" is known.
    const struct {
        const char *code;
        const char *block;
    } cases[] = {
        {"osadn", "epurbloc"}, {"separ", "sl-sg"},    {"zloze", "sl-fe"}, {"rozdz", "sl-rr"},
        {"zamyk", "sl-rbou"},  {"zbier", "sl-rcolv"}, {"napow", "sl-rap"}, {"OSADN", ""},
        {"", ""},              {"osadnik", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(blok_obiektu(c.code), QString::fromUtf8(c.block));
    }
}

} // namespace

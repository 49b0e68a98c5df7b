// The alias dialog: which library positions it offers for a missing key, and the alias
// entry it writes into the library file (or refuses to write).
#include "costs/biblioteka_pozycji.h"
#include "costs/cost_fixture_support.h"
#include "costs/tkosztorysalias_state.h"
#include "platform/profile_file.h"
#include "qt_gtest_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Runs the alias dialog tKosztorysAlias against a real library file in a temporary folder.
// FormShow takes the missing key and the tree index of the position concerned, and fills lb_knrs
// with indices into biblioteka_knr. e_searchChange narrows that list, ItemIndex picks a row, and
// b_OKClick writes the alias or refuses. The fixture must save the file before loading it, and it
// opens an estimate whose two positions differ in unit, because the unit decides what is offered.
class KosztorysAlias : public CostTest {
protected:
    KosztorysAlias()
    {
        kosztorysy_projektu.plik_biblioteki = dir.filePath("knrw.ini");
        platform::ProfileFile file = platform::ProfileFile::load(kosztorysy_projektu.plik_biblioteki);
        // Writes one library section named by the key. Keys and descriptions differ ("Rura PE 110"
        // and "Rura PE fi 110"), so a test can tell which of the two it got.
        const auto add = [&](const QString &key, const QString &opis, int unit, const QString &kat_nr) {
            file.write(key, "opis", opis);
            file.write(key, "kat_jedn", QString::number(unit));
            file.write(key, "kat_nazwa", "KNR");
            file.write(key, "kat_nr", kat_nr);
            file.write(key, "kat_tab", "1");
        };
        add("Rura PE 110", "Rura PE fi 110", 40, "2-18");
        add("Rura PVC 160", "Rura PVC fi 160", 40, "2-19");
        add("Studnia 1000", QString::fromUtf8("Studnia betonowa"), 20, "4-01");
        // An existing alias entry: its description is the word alias, and the value written below
        // names the key it points to.
        add("rura pe", "alias", 40, "");
        file.write("rura pe", "alias", "Rura PE 110");
        EXPECT_TRUE(file.save(kosztorysy_projektu.plik_biblioteki));
        LoadKnrFile(kosztorysy_projektu.plik_biblioteki);
        // The estimate: element 0 with a pipe (unit 40) and a manhole (unit 20).
        koszt_pozycja pipe = position(10, {}, "rura pe110");
        pipe.kat_jedn = 40;
        koszt_pozycja manhole = position(1, {}, "studnia");
        manhole.kat_jedn = 20;
        // The empty second element gives the tree a node without children and is where a later
        // test inserts a position.
        open({element({pipe, manhole}), element({})});
    }
    QStringList listed_keys() const
    {
        QStringList keys;
        for (int entry : tKosztorysAlias.lb_knrs)
            keys << biblioteka_knr[std::size_t(entry)].klucz;
        return keys;
    }
    // Selects the row of the given key. If the list does not hold the key, ItemIndex keeps its
    // value, so FormShow must have listed it first.
    void choose(const QString &key)
    {
        for (std::size_t row = 0; row < tKosztorysAlias.lb_knrs.size(); ++row)
            if (biblioteka_knr[std::size_t(tKosztorysAlias.lb_knrs[row])].klucz == key)
                tKosztorysAlias.ItemIndex = int(row);
    }
    QTemporaryDir dir;
};

TEST_F(KosztorysAlias, TreeIndexCountsEveryNodeInOrder)
{
    // Elements and their positions share one count: 0 is the first element, 1 and 2 its positions,
    // 3 the second element. Index 4 is past the end and -1 before the start, and both give no
    // node.
    const std::pair<int, std::optional<KosztorysNode>> cases[] = {
        {0, KosztorysNode{0, -1}}, {1, KosztorysNode{0, 0}}, {2, KosztorysNode{0, 1}},
        {3, KosztorysNode{1, -1}}, {4, std::nullopt},        {-1, std::nullopt},
    };
    for (const auto &[index, node] : cases)
        EXPECT_EQ(wezel_drzewa(index), node) << index;
}

TEST_F(KosztorysAlias, OffersThePositionsOfTheUnitOfThePositionTheWarningNames)
{
    // Tree index 1 is the pipe with unit 40, so only the two pipe entries are offered. Index 2 is
    // the manhole with unit 20.
    tKosztorysAlias.FormShow("rura pe110", 1);
    EXPECT_EQ(listed_keys(), (QStringList{"Rura PE 110", "Rura PVC 160"})); // no alias, no manhole
    tKosztorysAlias.FormShow("studnia", 2);
    EXPECT_EQ(listed_keys(), QStringList{"Studnia 1000"});
    // A node that is no position of the estimate: every unit, and nothing outside is read.
    tKosztorysAlias.FormShow("x", 40);
    EXPECT_EQ(listed_keys(), (QStringList{"Rura PE 110", "Rura PVC 160", "Studnia 1000"}));

    // Shown again for the pipe, so that the searches below start from the list limited to unit 40.
    tKosztorysAlias.FormShow("rura pe110", 1);
    tKosztorysAlias.e_search = "PVC";
    tKosztorysAlias.e_searchChange();
    EXPECT_EQ(listed_keys(), QStringList{"Rura PVC 160"});
    tKosztorysAlias.e_search = "2-18"; // the catalogue reference
    tKosztorysAlias.e_searchChange();
    EXPECT_EQ(listed_keys(), QStringList{"Rura PE 110"});
    // Filtering leaves the first remaining row selected, so OK has a target without another click.
    EXPECT_EQ(tKosztorysAlias.ItemIndex, 0);
    EXPECT_TRUE(tKosztorysAlias.item_text(0).contains("Rura PE fi 110"));
}

TEST_F(KosztorysAlias, WritesTheAliasIntoTheSectionOfTheMissingKey)
{
    platform::ProfileFile before = platform::ProfileFile::load(kosztorysy_projektu.plik_biblioteki);
    // A value already in the section under the missing key. Writing the alias has to add to the
    // section and not replace it.
    before.write("rura pe110", "kolor", "255");
    ASSERT_TRUE(before.save(kosztorysy_projektu.plik_biblioteki));
    tKosztorysAlias.FormShow("rura pe110", 1);
    choose("Rura PE 110");
    ASSERT_EQ(tKosztorysAlias.b_OKClick(), TtKosztorysAliasState::Outcome::Written);
    const platform::ProfileFile after = platform::ProfileFile::load(kosztorysy_projektu.plik_biblioteki);
    // The alias stores the target's key, not its description.
    EXPECT_EQ(after.read("rura pe110", "alias").value_or("?"), "Rura PE 110");
    EXPECT_EQ(after.read("rura pe110", "kolor").value_or("?"), "255");
    // The library in memory, which the estimate window lists, knows the alias at once.
    EXPECT_TRUE(std::any_of(biblioteka_knr.begin(), biblioteka_knr.end(),
                            [](const koszt_pozycja &p) { return p.klucz == "rura pe110"; }));
    // The next insertion of the key follows the alias.
    LoadKnrFile(kosztorysy_projektu.plik_biblioteki);
    koszt_pozycja again;
    again.klucz = "rura pe110";
    const uint16_t at = koszt_wstaw_pozycje(1, 0, again, {}, true);
    // The description comes from the target "Rura PE 110", though the position was inserted under
    // the missing key.
    EXPECT_EQ(stored(0, 1, at).opis, "Rura PE fi 110");
    EXPECT_TRUE(ui.fake.messages.empty());
}

TEST_F(KosztorysAlias, RefusesAKeyThatCannotBeASectionAnAliasOntoItselfAndOntoAnAlias)
{
    // The whole file as bytes, compared at the end to show that no refusal changed anything in it.
    const QByteArray before = [&] {
        QFile f(kosztorysy_projektu.plik_biblioteki);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Case {
        QString key;
        QString target;
    };
    // An empty key, square brackets, an equals sign and a line break cannot make a section name.
    // The last key equals its target once letter case is ignored, so the alias would point to
    // itself.
    const Case cases[] = {
        {"", "Rura PE 110"},         {"rura [pe]", "Rura PE 110"}, {"rura=pe", "Rura PE 110"},
        {"rura\npe", "Rura PE 110"}, {"rura pe 110", "Rura PE 110"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // Emptied for each case, so that exactly one error is counted per refusal.
        ui.fake.messages.clear();
        tKosztorysAlias.FormShow(c.key, 1);
        choose(c.target);
        EXPECT_EQ(tKosztorysAlias.b_OKClick(), TtKosztorysAliasState::Outcome::Refused);
        EXPECT_EQ(ui.fake.texts("error").size(), 1);
    }
    // An alias chosen in spite of the list (the list never offers one).
    tKosztorysAlias.FormShow("rura pe110", 1);
    // Puts the alias entry into the list by hand, to reach the check made on OK rather than the
    // filter in FormShow.
    for (std::size_t entry = 0; entry < biblioteka_knr.size(); ++entry)
        if (biblioteka_knr[entry].klucz == "rura pe")
            tKosztorysAlias.lb_knrs = {int(entry)};
    // Had the alias entry not been found, the list would still hold the two pipes from FormShow.
    ASSERT_EQ(tKosztorysAlias.lb_knrs.size(), 1u);
    tKosztorysAlias.ItemIndex = 0;
    EXPECT_EQ(tKosztorysAlias.b_OKClick(), TtKosztorysAliasState::Outcome::Refused);
    QFile after(kosztorysy_projektu.plik_biblioteki);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(KosztorysAlias, AMissingLibraryFileWritesNothing)
{
    // Removed after loading: the library in memory still fills the list, so a target can be chosen
    // and the failure appears only on OK.
    QFile::remove(kosztorysy_projektu.plik_biblioteki);
    tKosztorysAlias.FormShow("rura pe110", 1);
    choose("Rura PE 110");
    EXPECT_EQ(tKosztorysAlias.b_OKClick(), TtKosztorysAliasState::Outcome::NoLibrary);
    // The missing file must not be created with the alias as its only content.
    EXPECT_FALSE(QFile::exists(kosztorysy_projektu.plik_biblioteki));
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
}

} // namespace

// Every tag of the project, company, drawing, node, crossing and tube families on the
// sample project "samples/osiedle.trs", with the settings a user would have entered.
#include "templates/templates_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/particulars/tdane_state.h"
#include "files/styles/crossing_colours.h"
#include "files/styles/data_bands.h"
#include "objects/object_library.h"
#include "templates/open_project/file_name_pattern.h"
#include "templates/open_project/open_project_tags.h"

#include <QDate>
#include <QLocale>

namespace {

// One tag and the text it must fill to. The meaning of l1 to l4 depends on the tag's family: for a
// node tag l1 is the profile and l2 the node, for a catalogue object l1 is the library entry, and
// project tags mostly leave all four at 0.
struct TagCase {
    // Written without the leading "@_", which the fixture adds when it fills the line.
    const char *tag;
    const char *expected;
    // In node tags an l4 of 1 or 2 picks the side before or after the node, and 0 gives both. In
    // crossing and tube tags an l4 of -1 makes l1 the profile and l2 the item.
    int32_t l1 = 0, l2 = 0, l3 = 0, l4 = 0;
};

// Fixture that opens and recomputes the sample, then enters settings with known values. Tests
// needing nodes, crossings or tubes with more data call enter_annotations() first. Each case
// passed to expect_all() is then filled twice, once from the program's globals and once from
// copies, so a tag that reads a global where it should read the data handed to it shows a
// different text in the second pass.
class SampleTagsTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        open_sample();
        // Every profile is recomputed, not just the one shown, because a tag can address any
        // profile by its index.
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            przelicz(static_cast<uint16_t>(p), false, GridSlot::all());
        // The project must be open before this runs, and the tests rely on these settings being in
        // place when their own bodies start.
        enter_settings();
    }

    // What the user enters in the particulars, the options and the preview.
    static void enter_settings()
    {
        // Rows 1 and 3 are filled and row 2 is left alone, so the digit at the end of a tag is
        // seen to choose the row: projektant_naz1 gives Anna Nowak, projektant_naz2 gives the
        // empty text and designer_name_3 gives Jan Kowalski.
        tdane.sag_dane_kadra.set_row(1, {"", "Anna Nowak", "projektant", "upr. nr 12/2001", "sanitarna"});
        tdane.sag_dane_kadra.set_row(3, {"", "Jan Kowalski", "sprawdzający", "upr. nr 7/1999", "drogowa"});
        // The order of this list is the order of the grid's rows 1 to 11, so inserting an entry
        // shifts every company tag after it.
        const QStringList company{"Biuro Projektów Sp. z o.o.", "Poznań", "60-101", "Poznań", "61 123 45 67",
                                  "61 123 45 68", "biuro@example.pl", "www.example.pl", "NIP 123", "REGON 456",
                                  "KRS 789"};
        // Rows count from 1 and the list from 0, hence the row - 1 in the body.
        for (int row = 1; row <= company.size(); ++row)
            topcje.sag_Company.set_cell(1, row, company.at(row - 1));
        // One entry for each kind of drawing: the profile, the cross sections and the scheme.
        // Inside an entry the order is horizontal scale, vertical scale, name and number. The
        // combined tag puts the vertical scale first, so the profile's 1000 and 100 come out as
        // "1: 100/1000".
        const QStringList columns[] = {{"1000", "100", "Profil podłużny", "S-01"},
                                       {"50", "50", "Przekroje", "S-02"},
                                       {"500", "500", "Schemat sieci", "S-03"}};
        // Five rows and four columns leave room for the highest indexes written below, row 4 and
        // column 3, since row 0 and column 0 are not used here.
        topcje.sag_DrawingProperties.set_row_count(5);
        topcje.sag_DrawingProperties.set_col_count(4);
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 4; ++row)
                topcje.sag_DrawingProperties.set_cell(col, row, columns[col - 1].at(row - 1));
    }

    // A pipe system on the node K6 of "Kanał sanitarny S1" (profile 0, node 5), where the
    // pipe grows from DN200 to DN250, a comment with tags, a tube and the crossing colours.
    static void enter_annotations()
    {
        // What is entered in this system reaches a node through the node's typosz_idx. A node
        // whose typosz_idx is -1 has no system, and its class tag is empty.
        mat_rura_typosz &system = biezacy_projekt.typoszeregi.at(0);
        // One wall thickness for each size of the system, in the order of the sizes. K6 takes
        // index 1 below, so its thickness tag gives 6.2 and not 4.9.
        system.grubosci = QStringList{"4.9", "6.2"};
        system.klasa = "S";
        system.sdr = "34";
        system.sn = "8";
        system.pn = "PN6";
        // The reference stays valid to the end of this method, because nothing below adds or
        // removes nodes of the profile.
        wezel &k6 = odcinki[0].wezly.at(5);
        // The first index chooses the pipe system and the second the size within it.
        k6.typosz_idx = 0;
        k6.typosz_idx2 = 1;
        // The comment names its own tag to show that filling does not recurse without end: the
        // inner @_td_komentarz gives nothing, which leaves the empty brackets. The precision of 1
        // turns 107.95 into 108.0, so the whole text becomes "Studnia K6, dno 108.0 []".
        k6.kom = "Studnia @_td_wezel, dno @_td_rzedna_dna_rury|1 [@_td_komentarz]";
        // The scheme's description is found by the node's id and not by its position in the
        // profile.
        opis_wezla_schematu &s6 = odcinki[0].opisy_schematu.for_write(k6.id);
        s6.rzedne_dna = "107.95; 108.20";
        // Kept different from the node's own ground level of 110.03, so that td_rzedna_terenu_maks
        // cannot pass by reading the ordinary level.
        s6.rzedna_terenu_maks = 110.25;
        s6.rzedna_dna_wezla = 107.95;
        // The three slots get three different amounts, so a tag that reads a neighbouring slot
        // gives a wrong number. They are shown with two decimals, 12.5 as "12.50" and 45 as
        // "45.00".
        k6.objetosci_odcinka[slot::objetosc_nasypow] = 1.25;
        k6.objetosci_odcinka[slot::objetosc_wymiany] = 12.5;
        k6.objetosci_odcinka[slot::powierzchnia_uzbrojenia] = 45;
        oslonowa tube;
        tube.material = "stal";
        tube.typ = "rura osłonowa";
        // The tube's text has placeholders of its own, with a single "@" and no underscore: @t is
        // the type, @m the material, @d the diameter and @l the length. It fills to "rura osłonowa
        // stal fi 400 L=6".
        tube.opis = "@t @m fi @d L=@l";
        // The tube is tied to its node by id, and to_wezel shows that node's name, K2.
        tube.wezel_id = odcinki[0].wezly.at(1).id;
        tube.srednica = 400;
        // The stored length is negative, but both the length tag and the tube's text must show it
        // without the sign, as 6.00 and 6.
        tube.dlugosc = -6;
        tube.odleglosc = 10.5;
        odcinki[0].oslonowe.push_back(tube);
        // Only the first crossing gets a node name, so tk_wezel is tested both with a name and,
        // for the other two crossings, with the empty text.
        odcinki[0].kolizje.at(0).nazwa_wezla = "K2";
        // Cleared first so that the table holds just the two entries added below. The water pipe
        // then has no entry, and its tag must give the fallback "ff0000".
        clear_crossing_colours();
        add_crossing_colour({"kabel energetyczny", false, "5"});
        // The capital letter is deliberate input: the sample's crossing has the medium "gaz", and
        // its colour must still be found whatever the letter case.
        add_crossing_colour({"Gaz", false, "2"});
    }

    // Each tag of the open project, and the same tag handed the project as data of its own
    // (as a drawing hands it) while the program holds an empty project.
    void expect_all(std::initializer_list<TagCase> cases)
    {
        // First pass: the indexes go in as plain arguments and the project is the one the program
        // has open.
        for (const TagCase &c : cases) {
            SCOPED_TRACE(c.tag);
            EXPECT_EQ(wypelnij_linie(QStringLiteral("@_") + c.tag, "txt", c.l1, c.l2, c.l3, c.l4),
                      QString::fromUtf8(c.expected));
        }
        // The copies are taken on each call, so they include whatever the test changed just
        // before. They must exist before the globals are emptied further down, or the second pass
        // would be handed the empty project.
        std::vector<odcinek> profiles = odcinki;
        projekt project = biezacy_projekt;
        const Form1State view = Form1;
        const TopcjeState options = topcje;
        const std::vector<dane_pod_profil> bands = wiersze_pod_profilem;
        // The values are matched by position. Several neighbours are plain numbers of the same
        // type, so swapping two of them would still compile and would only show as wrong texts.
        const TagProject own{profiles,       project,        aktywny_profil,        view,
                             options,        bands,          opcja_zaglebienie,     opcja_podsypka,
                             opcja_obsypka,  opcja_wys_drenaz_zwir, opcja_wys_drenaz_piasek, przelicznik_przeplywu,
                             znak_spadku,    opcja_AODDependency,   opcja_AODDistanceFrom};
        // Must come after the copies and the TagProject, which read the globals. Its destructor
        // puts the globals back when expect_all() returns, so a test may change them again and
        // call expect_all() once more.
        const ProgramEmptied emptied;
        for (const TagCase &c : cases) {
            SCOPED_TRACE(c.tag);
            // Same indexes as in the first pass, but the data now comes from the copies.
            const TagContext context{.l1 = c.l1, .l2 = c.l2, .l3 = c.l3, .l4 = c.l4, .project = own};
            // The expected text is the same as before. When only this check fails, with the note
            // "handed the project", the tag most likely took something from the program's globals.
            EXPECT_EQ(wypelnij_linie(QStringLiteral("@_") + c.tag, "txt", context), QString::fromUtf8(c.expected))
                << "handed the project";
        }
    }

    // The program holding an empty project, empty options and a fresh view while it lives;
    // then what it held before.
    class ProgramEmptied {
    public:
        // The members below have already saved the old values when this body starts, so the
        // globals can be overwritten at once.
        ProgramEmptied()
        {
            // One default profile and not an empty list, so that the active index 0 set below
            // still points at a profile.
            odcinki = {odcinek{}};
            biezacy_projekt = projekt{};
            aktywny_profil = 0;
            Form1 = Form1State{};
            topcje = TopcjeState{};
            wiersze_pod_profilem.clear();
            opcja_zaglebienie = 0;
            opcja_podsypka = opcja_obsypka = opcja_wys_drenaz_zwir = opcja_wys_drenaz_piasek = 0.0;
            przelicznik_przeplywu = 1.0;
            // Options of a value other than the sample's.
            znak_spadku = int8_t(-znak_spadku);
            // Gives a different value whatever the option was: 2 becomes 0, and anything else
            // becomes 2. A fixed value could happen to equal the sample's and hide a read of the
            // global.
            opcja_AODDependency = uint8_t(opcja_AODDependency == 2 ? 0 : 2);
            opcja_AODDistanceFrom += 5.0;
        }
        // Must restore every global the constructor changes. One left out would stay emptied for
        // the rest of the test.
        ~ProgramEmptied()
        {
            odcinki = profiles_;
            biezacy_projekt = project_;
            aktywny_profil = active_;
            Form1 = view_;
            topcje = options_;
            wiersze_pod_profilem = bands_;
            opcja_zaglebienie = zaglebienie_;
            // The positions follow the order in which options_values_ is filled, so the two lists
            // have to be changed together.
            opcja_podsypka = options_values_[0];
            opcja_obsypka = options_values_[1];
            opcja_wys_drenaz_zwir = options_values_[2];
            opcja_wys_drenaz_piasek = options_values_[3];
            przelicznik_przeplywu = options_values_[4];
            znak_spadku = slope_sign_;
            opcja_AODDependency = aod_dependency_;
            opcja_AODDistanceFrom = aod_distance_;
        }
        // A copy would carry the same saved values and write them back a second time when it died,
        // undoing changes made in between.
        ProgramEmptied(const ProgramEmptied &) = delete;
        ProgramEmptied &operator=(const ProgramEmptied &) = delete;

    private:
        // These initializers run before the constructor's body, which is what makes them a record
        // of the state before the emptying. A new global needs three entries: a saved member here,
        // a line in the constructor and one in the destructor.
        std::vector<odcinek> profiles_ = odcinki;
        projekt project_ = biezacy_projekt;
        uint16_t active_ = aktywny_profil;
        Form1State view_ = Form1;
        TopcjeState options_ = topcje;
        std::vector<dane_pod_profil> bands_ = wiersze_pod_profilem;
        uint8_t zaglebienie_ = opcja_zaglebienie;
        // The order is bedding, surround, gravel, sand and the flow multiplier, read back by index
        // 0 to 4 in the destructor.
        double options_values_[5] = {opcja_podsypka, opcja_obsypka, opcja_wys_drenaz_zwir, opcja_wys_drenaz_piasek,
                                     przelicznik_przeplywu};
        int8_t slope_sign_ = znak_spadku;
        uint8_t aod_dependency_ = opcja_AODDependency;
        double aod_distance_ = opcja_AODDistanceFrom;
    };
};

// Most tags come in pairs, the Polish name followed by the English one, and both must give the
// same text. Fields the sample leaves blank must give the empty text and not a placeholder.
TEST_F(SampleTagsTest, ProjectCompanyAndDrawingTags)
{
    expect_all({
        {"inwestor", "Gmina Zielona Dolina"},
        {"investor", "Gmina Zielona Dolina"},
        {"inwestor_miejscowosc", "Zielona Dolina"},
        {"investor_place", "Zielona Dolina"},
        {"inwestor_kod", "62-001"},
        {"investor_zip_code", "62-001"},
        {"inwestor_poczta", ""},
        {"investor_post", ""},
        {"obiekt", "Sieć kanalizacji sanitarnej, deszczowej i wodociągowa"},
        {"object", "Sieć kanalizacji sanitarnej, deszczowej i wodociągowa"},
        {"inwestycja", "Uzbrojenie osiedla Lipowe"},
        {"investment", "Uzbrojenie osiedla Lipowe"},
        {"inwestycja_miejscowosc", "Zielona Dolina"},
        {"investment_place", "Zielona Dolina"},
        {"inwestycja_kod", ""},
        {"investment_zip_code", ""},
        {"inwestycja_poczta", ""},
        {"investment_post", ""},
        {"inwestycja_gmina", "Zielona Dolina"},
        {"investment_commune", "Zielona Dolina"},
        {"inwestycja_nr_dzialki", ""},
        {"investment_allotment_no", ""},
        {"projekt_branza", "sanitarna"},
        {"project_type", "sanitarna"},
        {"projekt_nr_zlecenia", ""},
        {"project_oder_no", ""},
        {"projekt_data", "2026-03-16"},
        {"project_date", "2026-03-16"},
        {"wlasne1", ""},
        {"user1", ""},
        {"wlasne2", ""},
        {"user2", ""},
        {"wlasne3", ""},
        {"user3", ""},
        {"projektant_naz1", "Anna Nowak"},
        {"designer_name_1", "Anna Nowak"},
        {"projektant_sta1", "projektant"},
        {"designer_offic1", "projektant"},
        {"projektant_upr1", "upr. nr 12/2001"},
        {"designer_right1", "upr. nr 12/2001"},
        {"projektant_spe1", "sanitarna"},
        {"designer_speci1", "sanitarna"},
        {"projektant_naz2", ""},
        {"designer_name_3", "Jan Kowalski"},
        {"projektant_nazwisko", ""},
        {"firma_nazwa", "Biuro Projektów Sp. z o.o."},
        {"company_name", "Biuro Projektów Sp. z o.o."},
        {"firma_miejscowosc", "Poznań"},
        {"company_place", "Poznań"},
        {"firma_kod", "60-101"},
        {"company_zip_code", "60-101"},
        {"firma_poczta", "Poznań"},
        {"company_post", "Poznań"},
        {"firma_telefon", "61 123 45 67"},
        {"company_phone", "61 123 45 67"},
        {"firma_fax", "61 123 45 68"},
        {"company_fax", "61 123 45 68"},
        {"firma_mail", "biuro@example.pl"},
        {"company_mail", "biuro@example.pl"},
        {"firma_wwww", "www.example.pl"},
        {"company_www", "www.example.pl"},
        {"firma_wlasne1", "NIP 123"},
        {"company_user1", "NIP 123"},
        {"firma_wlasne2", "REGON 456"},
        {"company_user2", "REGON 456"},
        {"firma_wlasne3", "KRS 789"},
        {"company_user3", "KRS 789"},
        // The level the sheet draws S1 from (it has none of its own), not the value the
        // file holds, which a preview used to overwrite.
        {"poziom_por", "102.00"},
        {"compare_level", "102.00"},
        {"nazwa_profilu", "Kanał sanitarny S1 - ul. Lipowa"},
        {"profile_name", "Kanał sanitarny S1 - ul. Lipowa"},
        {"nazwa_rysunku", "Profil podłużny"},
        {"drawing_name", "Profil podłużny"},
        {"nr_rysunku", "S-01"},
        {"drawing_number", "S-01"},
        {"nazwa_przekroju", ""},
        {"crosssection_name", ""},
        {"ska", "1: 100/1000"},
        {"skala_x", "1000"},
        {"scale_x", "1000"},
        {"skala_y", "100"},
        {"scale_y", "100"},
    });
    // Checked apart from the table because the expected text is today's date in the system's short
    // format and cannot be written down in advance. All three spellings of the tag are filled in
    // one line.
    EXPECT_EQ(wypelnij_linie("@_data @_dat @_date", "txt", 0, 0, 0, 0),
              QStringList(3, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)).join(' '));
}

// Catalogue-object tags read entry l1 of the scanned library; an index outside it gives
// the empty text.
TEST_F(SampleTagsTest, CatalogueObjectTags)
{
    // Three entries with different names, descriptions, numbers and dates, so that reading the
    // wrong entry shows in the result.
    for (int i = 0; i < 3; ++i) {
        Tlob item;
        item.ms.dane_glowne.nazwa = QStringLiteral("Studnia %1").arg(i);
        item.ms.dane_dodatkowe.producent = QStringLiteral("Betonex");
        item.ms.dane_dodatkowe.opis = QStringLiteral("DN%1").arg(1000 + 200 * i);
        item.ms.dane_dodatkowe.indeks_kat = QStringLiteral("SB-%1").arg(i);
        item.ms.dane_dodatkowe.material = QStringLiteral("beton");
        item.ms.dane_dodatkowe.data = QStringLiteral("2026-01-0%1").arg(i + 1);
        // The paths and the objects are two lists matched by position, so each object is added to
        // both in the same turn.
        lista_obiektow.Strings << QStringLiteral("/objects/s%1.tso").arg(i);
        lista_obiektow.Objects.push_back(item);
    }
    // The semicolon ends each tag and stays in the text, so one line checks all six fields at
    // once.
    const char *line = "@_obj_nazwa; @_obj_producent; @_obj_opis; @_obj_nr; @_obj_material; @_obj_data";
    const char *english = "@_obj_name; @_obj_producer; @_obj_description; @_obj_idx; @_obj_material; @_obj_date";
    // Entry 2 was built with i = 2: the description is DN plus 1000 + 200 * 2, which is DN1400,
    // and the day is i + 1, which is 03.
    EXPECT_EQ(wypelnij_linie(line, "txt", 2, 0, 0, 0), "Studnia 2; Betonex; DN1400; SB-2; beton; 2026-01-03");
    EXPECT_EQ(wypelnij_linie(english, "txt", 2, 0, 0, 0), wypelnij_linie(line, "txt", 2, 0, 0, 0));
    // Despite the similar name this tag belongs to the project and ignores l1, so the index 2
    // changes nothing.
    EXPECT_EQ(wypelnij_linie("@_obiekt", "txt", 2, 0, 0, 0), biezacy_projekt.dane_proj.obiekt);
    // The nearest indexes outside the entries 0 to 2, one on each side. The tags become empty
    // while the separators between them remain.
    for (int outside : {-1, 3})
        EXPECT_EQ(wypelnij_linie(line, "txt", outside, 0, 0, 0), "; ; ; ; ; ") << outside;
}

// The name proposed for an untitled project: the pattern's tags filled, blanks made "_",
// Polish letters made plain, and what a file name cannot hold (and ".") dropped.
TEST_F(SampleTagsTest, ProposedProjectFileName)
{
    // In the third case the dot and the colon vanish and each blank becomes one "_", so "Kanał ul.
    // Żółta: " turns into "Kanal_ul_Zolta_". In the fourth the forbidden characters go without
    // leaving a gap.
    const struct {
        const char *pattern;
        const char *name;
    } cases[] = {
        {"@_inwestor-@_inwestycja_miejscowosc", "Gmina_Zielona_Dolina-Zielona_Dolina"},
        {"@_investor-@_investment_place", "Gmina_Zielona_Dolina-Zielona_Dolina"},
        {"Kanał ul. Żółta: @_inwestycja_miejscowosc", "Kanal_ul_Zolta_Zielona_Dolina"},
        {"a/b\\c?d*e\"f<g>h|i", "abcdefghi"},
        {"", ""},
    };
    for (const auto &c : cases) {
        topcje.e_FileNamePattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(proposed_project_file_name(), QString::fromUtf8(c.name)) << c.pattern;
    }
}

// With the particulars still empty the default pattern gave "-", which the first save
// offered as the project's name.
TEST_F(SampleTagsTest, AProposedNameWithNoLetterTakesTheFirstProfilesName)
{
    // With the particulars empty both tags of the pattern give nothing and only the "-" between
    // them is left, which holds no letter and so is not used as a name.
    biezacy_projekt.dane_proj = projekt_dane{};
    topcje.e_FileNamePattern = QStringLiteral("@_investor-@_investment_place");
    // The next check depends on this name, so the test stops here if the sample's first profile is
    // called something else.
    ASSERT_EQ(odcinki.front().nazwa, QString::fromUtf8("Kanał sanitarny S1 - ul. Lipowa"));
    EXPECT_EQ(proposed_project_file_name(), "Kanal_sanitarny_S1_-_ul_Lipowa");
    // Now the profile's name has no letter either, which leaves the fixed name "profil" as the
    // last choice.
    odcinki.front().nazwa = QStringLiteral("- -");
    EXPECT_EQ(proposed_project_file_name(), "profil");
    topcje.e_FileNamePattern.clear();
    EXPECT_EQ(proposed_project_file_name(), ""); // no pattern: the user types a name
}

// The view on screen decides which column of the drawing properties is read: column 1 for the
// profile, 2 for the cross sections and 3 for the scheme. The steps build on each other, so their
// order matters.
TEST_F(SampleTagsTest, DrawingTagsFollowTheViewShown)
{
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    expect_all({{"ska", "1: 500/500"}, {"nazwa_rysunku", "Schemat sieci"}, {"nr_rysunku", "S-03"}, {"skala_x", "500"}});
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewCrossSection);
    expect_all({{"ska", "1: 50/50"}, {"drawing_name", "Przekroje"}, {"nr_rysunku", "S-02"}, {"nazwa_przekroju", ""}});
    // The section name was empty just before because no section was chosen. It appears once the
    // active profile has a section and the list points at index 0.
    przekroj section;
    section.nazwa = "A-A";
    odcinki[aktywny_profil].przekroje.push_back(section);
    Form1.cb_CrossSections = 0;
    expect_all({{"nazwa_przekroju", "A-A"}});
    // the manhole view: the drawing's name of the cross sections, no number, no scale
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewSump);
    mat_studzienka manhole;
    manhole.dane_glowne.nazwa = "Studnia DN1000";
    manhole.dane_dodatkowe.nazwa_wezla = "K3";
    biezacy_projekt.studzienki = {manhole};
    // The button's Tag carries the choice of manhole: 100 stands for the first one in the list.
    // With a single manhole present, the 101 tried next points past the end and must give the
    // empty text.
    Form1.tb_PreviewSump.Tag = 100;
    expect_all({{"nazwa_rysunku", "Przekroje"}, {"nr_rysunku", ""}, {"ska", ""}, {"crosssection_name", "Studnia DN1000, [K3]"}});
    Form1.tb_PreviewSump.Tag = 101;
    expect_all({{"nazwa_przekroju", ""}});
    // profiles of different scales
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    // This flag makes the horizontal scale read "różne", while the vertical scale stays a number.
    biezacy_projekt.rozne_skale = 1;
    expect_all({{"ska", "1: 100/różne"}, {"skala_x", "różne"}, {"skala_y", "100"}});
    // Switched off again to show that the scale band's own flag, set below, is enough to give
    // "różne".
    biezacy_projekt.rozne_skale = 0;
    const int band = TitleNr("skala", QString());
    // The band's number is used as an index right after this, so the test must stop when the band
    // is not found.
    ASSERT_NE(band, no_band);
    wiersze_pod_profilem[static_cast<std::size_t>(band)].rozne = 1;
    expect_all({{"scale_x", "różne"}});
    // a profile that does not exist
    expect_all({{"nazwa_profilu", "", 99}, {"poziom_por", "", -1}});
}

TEST_F(SampleTagsTest, NodeTags)
{
    enter_annotations();
    // All cases read node 5 of profile 0, which is K6. The pipe's bottom is the same on both
    // sides, so the two-sided tags show one number and the left and right forms agree. The depth
    // is the ground level less the pipe's bottom: 110.03 - 107.95 = 2.08.
    expect_all({
        {"td_rzedna_terenu", "110.03", 0, 5},
        {"td_rzedna_terenu_l", "110.03", 0, 5},
        {"td_rzedna_terenu_p", "110.03", 0, 5},
        {"td_rzedna_terenu_maks", "110.25", 0, 5},
        {"td_rzedna_terenu_proj", "110.03", 0, 5},
        {"td_rzedna_terenu_proj_l", "110.03", 0, 5},
        {"td_rzedna_terenu_proj_p", "110.03", 0, 5},
        {"td_rzedna_rury", "107.95", 0, 5},
        {"td_rzedna_dna_rury", "107.95", 0, 5},
        {"td_rzedna_rury_l", "107.95", 0, 5},
        {"td_rzedna_rury_p", "107.95", 0, 5},
        {"td_rzedna_rury_typ", "dna", 0, 5},
        {"td_rzedna_dna", "107.95", 0, 5},
        {"td_rzedne_dna", "107.95; 108.20", 0, 5},
        {"td_zaglebienie", "2.08", 0, 5},
        {"td_zaglebienie_l", "2.08", 0, 5},
        {"td_zaglebienie_p", "2.08", 0, 5},
        {"td_zaglebienie_dna_do_proj", "2.08", 0, 5},
        {"td_zaglebienie_dna_do_istn", "2.08", 0, 5},
        {"td_przeplyw_z_odc_jako_wezel", "0.350", 0, 5},
        {"td_przeplyw_z_odc_jako_odc", "0.350", 0, 5},
        {"td_przeplyw_caly_jako_wezel", "3.100", 0, 5},
        {"td_przeplyw_caly_jako_odc", "3.100", 0, 5},
        {"td_przeplyw_jednostka", "m3/h", 0, 5},
        {"td_dlugosc", "50.00", 0, 5},
        {"td_dlugosc_po_luku", "50.00", 0, 5},
        {"td_spadek_terenu_istn", "0.00960", 0, 5},
        {"td_spadek_terenu_proj", "0.00960", 0, 5},
        {"td_spadek_jednostka", "%", 0, 5},
        {"td_spadek", "0.9", 0, 5},
        {"td_material", "PVC-U", 0, 5},
        {"td_rura_grubosc_sciany", "6.2", 0, 5},
        {"td_rura_klasa", "S", 0, 5},
        {"td_rura_sdr", "34", 0, 5},
        {"td_rura_sn", "8", 0, 5},
        {"td_rura_pn", "PN6", 0, 5},
        {"td_srednica", "250", 0, 5},
        {"td_srednica_m", "0.25", 0, 5},
        {"td_odleglosc", "250.00", 0, 5},
        {"td_oblicz", "0.00", 0, 5},
        {"td_obiekt", "studzienka", 0, 5},
        {"td_komentarz", "Studnia K6, dno 108.0 []", 0, 5},
        {"td_wezel", "K6", 0, 5},
        {"td_wspl_x", "250.000", 0, 5},
        {"td_wspl_y", "0.000", 0, 5},
        {"td_linia1", "0.00", 0, 5},
        {"td_linia1_l", "0.00", 0, 5},
        {"td_linia1_p", "0.00", 0, 5},
        {"td_linia2", "0.00", 0, 5},
        {"td_linia2_l", "0.00", 0, 5},
        {"td_linia2_p", "0.00", 0, 5},
        {"td_kat", "0.000", 0, 5},
        {"td_promien_giecia", "0.00", 0, 5},
        {"td_szerokosc", "0.85", 0, 5},
        {"td_szerokosc_l", "0.85", 0, 5},
        {"td_szerokosc_p", "0.85", 0, 5},
        {"td_nasyp", "1.25", 0, 5},
        {"td_objetosc_wymiany", "12.50", 0, 5},
        {"td_powierzchnia_uzbrojenia", "45.00", 0, 5},
    });
}

// The pipe reference and the sides: node K6 of profile 0 with the pipe's top shown and
// depths measured to it; the pipe before the node is DN200, after it DN250.
TEST_F(SampleTagsTest, NodeTagsAtThePipeReferenceAndBySide)
{
    enter_annotations();
    // Switches the pipe level from the bottom to the top of the pipe. The bottom is 107.95 on both
    // sides, so the tops differ by the diameters: 107.95 + 0.20 = 108.15 before the node and
    // 107.95 + 0.25 = 108.20 after it.
    Form1.rg_PipeOrdinateMode = 2;
    // Depths now run to the pipe's top: 110.03 - 108.15 = 1.88 before the node and 110.03 - 108.20
    // = 1.83 after it.
    opcja_zaglebienie = 1;
    // Takes the pipe system away from the next node, for the case of the empty pipe class below.
    odcinki[0].wezly.at(6).typosz_idx = -1;
    // Sides that differ are joined with "/". One side chosen through l4 may come in its shortest
    // form, so 108.20 is shown as "108.2". The first node has no pipe before it, and there the
    // side before gives the diameter of the pipe after it. A node or a profile that does not exist
    // gives the empty text.
    expect_all({
        {"td_rzedna_rury", "108.15/108.20", 0, 5},
        {"td_rzedna_rury", "108.15", 0, 5, 0, 1},
        {"td_rzedna_rury", "108.2", 0, 5, 0, 2},
        {"td_rzedna_rury_l", "108.15", 0, 5},
        {"td_rzedna_rury_p", "108.20", 0, 5},
        {"td_rzedna_dna_rury", "107.95", 0, 5},
        {"td_rzedna_rury_typ", "góry", 0, 5},
        {"td_zaglebienie", "1.88/1.83", 0, 5},
        {"td_zaglebienie", "1.83", 0, 5, 0, 2},
        {"td_zaglebienie_l", "1.88", 0, 5},
        {"td_srednica_m", "0.20", 0, 5, 0, 1},
        {"td_srednica_m", "0.25", 0, 5, 0, 2},
        {"td_srednica", "200", 0, 4},
        {"td_srednica_m", "0.20", 0, 0, 0, 1},
        // the last node has no next one for the terrain slope
        {"td_spadek_terenu_istn", "", 0, 9},
        {"td_rura_klasa", "", 0, 6}, // no pipe system
        {"td_wezel", "", 0, 10},
        {"td_wezel", "", 6, 0},
    });
    // This option wins over the pipe reference set above: the level is the bottom again, equal on
    // both sides and therefore a single number.
    topcje.cb_AlwaysShowBottomPipe = true;
    expect_all({{"td_rzedna_rury", "107.95", 0, 5}});
    // In this mode the slope is shown as the length for a fall of one: 0.9 % is 0.009, and 1 /
    // 0.009 gives 111.1.
    topcje.cb_GradientMode = 2;
    expect_all({{"td_spadek", "111.1", 0, 5}});
}

TEST_F(SampleTagsTest, CrossingAndTubeTags)
{
    enter_annotations();
    // A distance from the node may be negative, which places the crossing before it: -4.00 goes
    // with 296.00 from the start, so that node lies at 300. For the first crossing, 62.00 less
    // 12.00 puts the node at 50. The comparison heeds letter case, so the fallback colour is
    // expected in small letters.
    expect_all({
        {"tk_czy_projektowana", "Nie", 0, 0, 0, -1},
        {"tk_czy_projektowana", "Nie", 0, 1, 0, -1},
        {"tk_czy_projektowana", "Nie", 0, 2, 0, -1},
        {"tk_czy_do_usuniecia", "Nie", 0, 0, 0, -1},
        {"tk_czy_do_usuniecia", "Nie", 0, 1, 0, -1},
        {"tk_czy_do_usuniecia", "Nie", 0, 2, 0, -1},
        {"tk_medium", "gaz", 0, 0, 0, -1},
        {"tk_medium", "kabel energetyczny", 0, 1, 0, -1},
        {"tk_medium", "wodociąg", 0, 2, 0, -1},
        {"tk_srednica", "63.00", 0, 0, 0, -1},
        {"tk_srednica", "110.00", 0, 1, 0, -1},
        {"tk_srednica", "110.00", 0, 2, 0, -1},
        {"tk_rzedna_dna", "111.10", 0, 0, 0, -1},
        {"tk_rzedna_dna", "109.60", 0, 1, 0, -1},
        {"tk_rzedna_dna", "107.90", 0, 2, 0, -1},
        {"tk_kat", "90.00", 0, 0, 0, -1},
        {"tk_kat", "90.00", 0, 1, 0, -1},
        {"tk_kat", "90.00", 0, 2, 0, -1},
        {"tk_wezel", "K2", 0, 0, 0, -1},
        {"tk_wezel", "", 0, 1, 0, -1},
        {"tk_wezel", "", 0, 2, 0, -1},
        {"tk_odleglosc_od_wezla", "12.00", 0, 0, 0, -1},
        {"tk_odleglosc_od_wezla", "20.00", 0, 1, 0, -1},
        {"tk_odleglosc_od_wezla", "-4.00", 0, 2, 0, -1},
        {"tk_odleglosc_od_pocz", "62.00", 0, 0, 0, -1},
        {"tk_odleglosc_od_pocz", "220.00", 0, 1, 0, -1},
        {"tk_odleglosc_od_pocz", "296.00", 0, 2, 0, -1},
        {"tk_h", "10000.00", 0, 0, 0, -1},
        {"tk_h", "10000.00", 0, 1, 0, -1},
        {"tk_h", "10000.00", 0, 2, 0, -1},
        {"tk_zaglebienie", "0.00", 0, 0, 0, -1},
        {"tk_zaglebienie", "0.00", 0, 1, 0, -1},
        {"tk_zaglebienie", "0.00", 0, 2, 0, -1},
        {"tk_kolor", "FFFF00", 0, 0, 0, -1},
        {"tk_kolor", "0000FF", 0, 1, 0, -1},
        {"tk_kolor", "ff0000", 0, 2, 0, -1},
        {"to_srednica", "400.00", 0, 0, 0, -1},
        {"to_material", "stal", 0, 0, 0, -1},
        {"to_dlugosc", "6.00", 0, 0, 0, -1},
        {"to_opis", "rura osłonowa stal fi 400 L=6", 0, 0, 0, -1},
        {"to_wezel", "K2", 0, 0, 0, -1},
        {"to_odleglosc_od_wezla", "10.50", 0, 0, 0, -1},
        {"to_typ", "rura osłonowa", 0, 0, 0, -1},
    });
    // the crossing index in l1 refers to the profile shown
    aktywny_profil = 0;
    // With an l4 of 0 the first index is the crossing itself, taken from the active profile. There
    // are three crossings, so index 3 gives the empty text in both ways of addressing.
    expect_all({{"tk_medium", "wodociąg", 2, 0, 0, 0}, {"tk_medium", "", 3, 0, 0, 0}, {"tk_medium", "", 0, 3, 0, -1}});
    kolizja &k = odcinki[0].kolizje[0];
    // A height other than 0 makes the size a pair, "63.00x500.00". That text is not a single
    // number, so the precision "|0" leaves it unchanged.
    k.wysokosc = 500;
    k.projektowana = 1;
    k.do_usuniecia = 1;
    k.h_pionowe = 11111;
    expect_all({
        {"tk_srednica", "63.00x500.00", 0, 0, 0, -1},
        {"tk_srednica|0", "63.00x500.00", 0, 0, 0, -1},
        {"tk_h", "11111.00", 0, 0, 0, -1},
        {"tk_czy_projektowana", "Tak", 0, 0, 0, -1},
        {"tk_czy_do_usuniecia|'usunąć'|'zostaje'", "usunąć", 0, 0, 0, -1},
    });
    k.wysokosc = 0;
    // Without a height the size is one number again and "|0" takes effect: "63" in place of
    // "63.00".
    expect_all({{"tk_srednica|0", "63", 0, 0, 0, -1}, {"tk_diameter", "63.00", 0, 0, 0, -1}});
    // The label's pipe invert follows the slope sign of the project the tag reads.
    k.opis = "@pd";
    // The level agrees with an even fall of 0.9 % from the crossing at 62 m to K6 at 250 m: 107.95
    // + 188 * 0.009 is about 109.64. The second pass runs with the global slope sign reversed, so
    // a label using the global would show another level.
    expect_all({{"tk_opis", "109.64", 0, 0, 0, -1}});
    // The colour of the palette's entry: 7 draws nearly black on paper (a crossing coloured
    // 7 was listed white, "FFFFFF"), 255 white, 250 dark grey.
    const int gas = crossing_colour_row(QStringLiteral("gaz"), media_kolizji, other_languages_crossing_media());
    // A row of 0 or less is not an entry of the table, and the loop below would then write the
    // colours to the wrong place.
    ASSERT_GT(gas, 0);
    for (const auto &[colour, hex] : {std::pair{"7", "010101"}, std::pair{"255", "FFFFFF"}, std::pair{"250", "2F2F2F"}}) {
        // The colour is kept in column 2 as text. The table is part of the options, so the copy
        // made in expect_all() carries each new colour into the second pass.
        topcje.sag_CrossingsFonts.set_cell(2, gas, QString::fromLatin1(colour));
        expect_all({{"tk_kolor", hex, 0, 0, 0, -1}});
    }
}

// Every node, crossing and tube tag has an English name of the same value.
TEST_F(SampleTagsTest, EnglishNamesGiveTheSameValues)
{
    // The annotations give the tags something to show. Without them several values would be empty
    // and the check for a non-empty text would fail.
    enter_annotations();
    // The ending "_p" of the right side becomes "_r" in the English name, while "_l" is the same
    // in both.
    const std::pair<const char *, const char *> names[] = {
        {"td_rzedna_terenu", "td_ground_level"},
        {"td_rzedna_terenu_l", "td_ground_level_l"},
        {"td_rzedna_terenu_p", "td_ground_level_r"},
        {"td_rzedna_terenu_maks", "td_max_ground_level"},
        {"td_rzedna_terenu_proj", "td_ground_level_proj"},
        {"td_rzedna_terenu_proj_l", "td_ground_level_proj_l"},
        {"td_rzedna_terenu_proj_p", "td_ground_level_proj_r"},
        {"td_rzedna_rury", "td_pipe_level"},
        {"td_rzedna_dna_rury", "td_pipe_bottom_level"},
        {"td_rzedna_rury_l", "td_pipe_level_l"},
        {"td_rzedna_rury_p", "td_pipe_level_r"},
        {"td_rzedna_rury_typ", "td_pipe_level_mode"},
        {"td_rzedna_dna", "td_bottom_level"},
        {"td_rzedne_dna", "td_bottom_levels"},
        {"td_zaglebienie", "td_depth"},
        {"td_zaglebienie_l", "td_depth_l"},
        {"td_zaglebienie_p", "td_depth_r"},
        {"td_zaglebienie_dna_do_proj", "td_depth_bottom_to_proj"},
        {"td_zaglebienie_dna_do_istn", "td_depth_bottom_to_exist"},
        {"td_przeplyw_z_odc_jako_wezel", "td_flow_from_section_as_node"},
        {"td_przeplyw_z_odc_jako_odc", "td_flow_from_section_as_sec"},
        {"td_przeplyw_caly_jako_wezel", "td_summary_flow_as_node"},
        {"td_przeplyw_caly_jako_odc", "td_summary_flow_as_sec"},
        {"td_przeplyw_jednostka", "td_flow_unit"},
        {"td_dlugosc", "td_length"},
        {"td_dlugosc_po_luku", "td_length_by_arc"},
        {"td_spadek_terenu_istn", "td_slope_terrain"},
        {"td_spadek_terenu_proj", "td_slope_terrain_proj"},
        {"td_spadek_jednostka", "td_slope_unit"},
        {"td_spadek", "td_slope"},
        {"td_rura_grubosc_sciany", "td_pipe_wall_thickness"},
        {"td_rura_klasa", "td_pipe_class"},
        {"td_rura_sdr", "td_pipe_sdr"},
        {"td_rura_sn", "td_pipe_sn"},
        {"td_rura_pn", "td_pipe_pn"},
        {"td_srednica", "td_diameter"},
        {"td_srednica_m", "td_diameter_m"},
        {"td_odleglosc", "td_chainage"},
        {"td_oblicz", "td_user"},
        {"td_obiekt", "td_object"},
        {"td_komentarz", "td_comment"},
        {"td_wezel", "td_node"},
        {"td_wspl_x", "td_coord_x"},
        {"td_wspl_y", "td_coord_y"},
        {"td_linia1", "td_line1"},
        {"td_linia1_l", "td_line1_l"},
        {"td_linia1_p", "td_line1_r"},
        {"td_linia2", "td_line2"},
        {"td_linia2_l", "td_line2_l"},
        {"td_linia2_p", "td_line2_r"},
        {"td_kat", "td_angle"},
        {"td_promien_giecia", "td_radius"},
        {"td_szerokosc", "td_width"},
        {"td_szerokosc_l", "td_width_l"},
        {"td_szerokosc_p", "td_width_r"},
        {"td_nasyp", "td_embankment"},
        {"td_objetosc_wymiany", "td_volume_to_exchange"},
        {"td_powierzchnia_uzbrojenia", "td_infrastructure_area"},
        {"tk_czy_projektowana", "tk_is_projected"},
        {"tk_czy_do_usuniecia", "tk_is_to_remove"},
        {"tk_srednica", "tk_diameter"},
        {"tk_rzedna_dna", "tk_pipe_bottom_level"},
        {"tk_kat", "tk_angle"},
        {"tk_wezel", "tk_node"},
        {"tk_odleglosc_od_wezla", "tk_distance_from_node"},
        {"tk_odleglosc_od_pocz", "tk_distance_from_begin"},
        {"tk_zaglebienie", "tk_depth"},
        {"tk_kolor", "tk_color"},
        {"to_srednica", "to_diameter"},
        {"to_dlugosc", "to_length"},
        {"to_opis", "to_comment"},
        {"to_wezel", "to_node"},
        {"to_odleglosc_od_wezla", "to_node_distance"},
        {"to_typ", "to_type"},
    };
    for (const auto &[polish, english] : names) {
        SCOPED_TRACE(english);
        // Node tags take 0 here to show both sides; crossing and tube tags take -1 so that the
        // first index means the profile.
        const int32_t l4 = QLatin1String(polish).startsWith(QLatin1String("td_")) ? 0 : -1;
        // Node tags read K6, the node with the annotations; the others read the first crossing or
        // the only tube.
        const int32_t l2 = l4 == 0 ? 5 : 0;
        const QString value = wypelnij_linie(QStringLiteral("@_") + polish, "txt", 0, l2, 0, l4);
        // Two unknown names would both give the empty text and so count as equal. This check makes
        // sure the Polish tag has a real value to compare with.
        EXPECT_FALSE(value.isEmpty());
        EXPECT_EQ(wypelnij_linie(QStringLiteral("@_") + english, "txt", 0, l2, 0, l4), value);
    }
}

} // namespace

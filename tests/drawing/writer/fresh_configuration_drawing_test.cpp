// The profile sheet of the sample project drawn with the settings a first start gives a
// new configuration folder (the shipped "data/trasomat.ini" and title-block templates): a
// sheet a CAD user can work with and a designer can hand in, in the language in force.
#include "writer_test_support.h"
#include "polish_sheet_texts_support.h"
#include "trasomat_paths.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/info_table_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "files/open_save/project_open.h"
#include "files/settings/language_setup.h"
#include "files/styles/drawing_styles.h"
#include "mainwindow/drawing/draw_make.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>

using namespace writer_test;

namespace {

class FreshConfigurationDrawingTest : public WriterTest {
protected:
    // The item of `cb_Language` the program starts in; -1: no language file is loaded.
    int language = -1;
    // Changes the sample's text before it is opened.
    std::function<void(QByteArray &)> edit_sample;
    // The folder whose "lang" holds the language files; empty: the program's.
    QString language_program_folder;

    void SetUp() override { start(); }

    // A fresh start (again, within a test) in `language`, the sample opened.
    void start()
    {
        WriterTest::SetUp();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        const QString data = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/";
        const auto copy_file = [this](const QString &from, const QString &to) {
            QFile::remove(dir.filePath(to));
            return QFile::copy(from, dir.filePath(to));
        };
        ASSERT_TRUE(copy_file(data + "trasomat.ini", "trasomat.ini"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("templates"));
        for (const char *t : {"metryka.tsm", "metryka_en.tsm"})
            ASSERT_TRUE(copy_file(data + "templates/" + t, QStringLiteral("templates/") + t));
        if (language >= 0) {
            topcje.cb_Language = language;
            LanguageSetupInput input;
            input.program_folder = language_program_folder;
            ASSERT_TRUE(setup_language(input));
        }
        ASSERT_TRUE(czytaj_opcje(dir.filePath("trasomat.ini"), QStringLiteral("opcje")));
        QFile sample(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs");
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QByteArray text = sample.readAll();
        if (edit_sample)
            edit_sample(text);
        QFile copy(dir.filePath("osiedle.trs"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write(text);
        copy.close();
        ASSERT_TRUE(otworz(copy.fileName()));
        uzgodnij_projekt(false, true, nullptr); // as the opening brings it to one state
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    }

    // The drawing made for a CAD program, as "Otwórz rysunek w aplikacji CAD" makes it:
    // its lines.
    QStringList make()
    {
        const CharacterMeasure measure;
        DrawMakeContext context;
        context.measure = &measure;
        draw_make(QStringLiteral("out"), context);
        QFile f(dir.filePath("rysunek.dxf"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
        return file_lines(bytes);
    }

    // The entities of the view's drawing, made as above.
    std::vector<Entity> draw(Form1State::PreviewButton view)
    {
        Form1.press_preview_button(view);
        return entities_of(section(make(), "ENTITIES"));
    }

    static QStringList texts(const std::vector<Entity> &all)
    {
        QStringList out;
        for (const Entity &e : all)
            if (e.type == QLatin1String("TEXT") || e.type == QLatin1String("MTEXT"))
                out << e.text(1);
        return out;
    }
};

// The program started in English, a new project read from the settings, and the sample,
// begun in Polish with the Polish default title block, opened.
class EnglishSheetTest : public FreshConfigurationDrawingTest {
protected:
    EnglishSheetTest() { language = 0; }
};

} // namespace

// Every entity stands on a layer of its own kind (terrain, pipes, manholes, bands,
// texts, crossings, frame, title block): none on layer "0", at least eight in use.
TEST_F(FreshConfigurationDrawingTest, TheSheetIsLaidOnLayersNotOnLayerZero)
{
    const std::vector<Entity> all = entities_of(section(make(), "ENTITIES"));
    ASSERT_FALSE(all.empty());
    QSet<QString> used;
    QStringList on_zero;
    for (const Entity &e : all) {
        used.insert(e.text(8));
        if (e.text(8) == QLatin1String("0") && on_zero.size() < 5)
            on_zero << e.type;
    }
    EXPECT_TRUE(on_zero.isEmpty()) << on_zero.join(' ').toStdString();
    EXPECT_GE(used.size(), 8) << QStringList(used.values()).join(' ').toStdString();
    for (const char *layer : {"TEREN", "RURY", "STUDNIE", "TABELA", "TABELA_TEKST", "KOLIZJE", "RAMKA", "METRYKA"})
        EXPECT_TRUE(used.contains(QLatin1String(layer))) << layer;
    expect_valid();
}

// The sheet carries the profile names, the drawing's title from the options and the
// title block of the "Metryka" page, framed; no TEXT entity is empty.
TEST_F(FreshConfigurationDrawingTest, TheSheetHasItsTitleItsNamesAndItsTitleBlock)
{
    const std::vector<Entity> all = entities_of(section(make(), "ENTITIES"));
    QStringList texts;
    int empty = 0;
    for (const Entity *e : of_type(all, "TEXT")) {
        texts << e->text(1);
        empty += e->text(1).trimmed().isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(empty, 0);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("PROFIL PODŁUŻNY"))) << "the drawing title of the options";
    for (const odcinek &o : odcinki) {
        if (o.rysuj && !o.wezly.empty()) {
            EXPECT_TRUE(texts.contains(o.nazwa)) << o.nazwa.toStdString();
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Rysunek:")));
    int frame = 0;
    for (const Entity *e : of_type(all, "LINE"))
        frame += e->text(8) == QLatin1String("METRYKA") ? 1 : 0;
    EXPECT_GE(frame, 4 * 14) << "every box of the title block framed";
}

// The new-project values of the shipped settings: scales 1:1000 / 1:100, bedding 0.1 m,
// surround 0.3 m, the trench width from the diameter and a new profile of the current
// profile's network type.
TEST_F(WriterTest, TheShippedSettingsHoldTheNewProjectValues)
{
    ASSERT_TRUE(czytaj_opcje(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini", QStringLiteral("opcje")));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "1000");
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 2), "100");
    EXPECT_DOUBLE_EQ(opcja_podsypka, 0.1);
    EXPECT_DOUBLE_EQ(opcja_obsypka, 0.3);
    EXPECT_EQ(topcje.rg_AutoTrenchWidth, 2);
    EXPECT_TRUE(topcje.cb_NetworkTypeLikeCurrent);
    EXPECT_TRUE(topcje.cb_ProfilesNames);
}

// The band titles read "Pipe góry ordinate" and "Depth góry [m]" (the pipe-ordinate word
// came from a fixed Polish list), the chainage row was titled "Hektometr", and the title
// block of the project begun in Polish kept "Inwestor", "Obiekt", "Projektant", "Skala"
// and "Nr rysunku" beside the English title.
TEST_F(EnglishSheetTest, TheSampleDrawnInEnglishHoldsNoneOfTheProgramsPolishTexts)
{
    ASSERT_TRUE(polish_sheet::texts().contains(QString::fromUtf8("Rzędna @r rury [m n.p.m.]").replace("@r", "dna")));
    for (auto view : {Form1State::PreviewButton::tb_PreviewProfile, Form1State::PreviewButton::tb_PreviewScheme,
                      Form1State::PreviewButton::tb_PreviewCrossSection}) {
        SCOPED_TRACE(int(view));
        const std::vector<Entity> all = draw(view);
        const QStringList shown = texts(all);
        ASSERT_FALSE(shown.isEmpty());
        const QStringList found = polish_sheet::found_in(shown);
        EXPECT_TRUE(found.isEmpty()) << found.join(" | ").toStdString();
        for (const char *english : {"Investor:", "Designer:", "Scale:", "Drawing no.:"})
            EXPECT_TRUE(shown.contains(QLatin1String(english))) << english;
        // The project's own data stay as typed.
        EXPECT_TRUE(shown.contains(QString::fromUtf8("Gmina Zielona Dolina")));
        // Every entity lies on a layer of the drawing's layer table, none on layer "0".
        QSet<QString> on;
        for (const Entity &e : all)
            on.insert(e.text(8));
        EXPECT_FALSE(on.contains(QStringLiteral("0")));
        const QStringList tables = section(file_lines(bytes), "TABLES");
        for (const QString &layer : on)
            EXPECT_TRUE(tables.contains(layer)) << layer.toStdString();
        expect_valid();
    }
    const QStringList profile = texts(draw(Form1State::PreviewButton::tb_PreviewProfile));
    for (const char *english : {"Pipe invert ordinate [m a.s.l.]", "Depth invert [m]", "Hectometre",
                                "LONGITUDINAL PROFILE"})
        EXPECT_TRUE(profile.contains(QLatin1String(english))) << english;
    EXPECT_TRUE(profile.contains(QString::fromUtf8("Kanał sanitarny S1 - ul. Lipowa")));
}

// A title block that is not the default template of another language (the user edited a
// box) is drawn as it is: it is the project's own.
TEST_F(EnglishSheetTest, AnEditedTitleBlockStaysAsTyped)
{
    ASSERT_FALSE(pola_metryki.empty());
    pola_metryki.rbegin()->second.linie.append(QStringLiteral("Rys. 7"));
    const QStringList shown = texts(draw(Form1State::PreviewButton::tb_PreviewProfile));
    EXPECT_TRUE(shown.contains(QStringLiteral("Inwestor:")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Rys. 7")));
}

namespace {

// A box of the sheet, drawing units.
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box &b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    // Whether the segment from (ax, ay) to (bx, by) runs through the box (clipped to it).
    bool crossed_by(double ax, double ay, double bx, double by) const
    {
        double t0 = 0.0, t1 = 1.0;
        const double dx = bx - ax, dy = by - ay;
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] <= 0.0)
                    return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        return t0 < t1;
    }
};

// The box a TEXT takes as the drawing's fixed measure lays it out (every character half
// the height wide, times the width factor): upright or rotated 90 degrees; none for a text
// at another angle.
std::optional<Box> text_box(const Entity &e)
{
    const double h = e.at(40);
    const double wf = std::isnan(e.at(41)) ? 1.0 : e.at(41);
    const double len = 0.5 * h * wf * e.text(1).size();
    const double x = e.at(10), y = e.at(20);
    const double angle = std::isnan(e.at(50)) ? 0.0 : e.at(50);
    if (angle == 0.0)
        return Box{x, y, x + len, y + h};
    if (angle == 90.0)
        return Box{x - h, y, x, y + len};
    return std::nullopt;
}

// The lines of a sheet's entities: LINEs and the edges of POLYLINEs, by layer.
struct Segment {
    QString layer;
    double ax, ay, bx, by;
};

std::vector<Segment> segments(const std::vector<Entity> &all)
{
    std::vector<Segment> out;
    QString polyline; // the layer of the polyline being read
    std::optional<std::pair<double, double>> last;
    for (const Entity &e : all) {
        if (e.type == QLatin1String("LINE")) {
            out.push_back({e.text(8), e.at(10), e.at(20), e.at(11), e.at(21)});
        } else if (e.type == QLatin1String("POLYLINE")) {
            polyline = e.text(8);
            last.reset();
        } else if (e.type == QLatin1String("VERTEX") && !polyline.isEmpty()) {
            if (last)
                out.push_back({polyline, last->first, last->second, e.at(10), e.at(20)});
            last = std::make_pair(e.at(10), e.at(20));
        } else if (e.type == QLatin1String("SEQEND")) {
            polyline.clear();
        }
    }
    return out;
}

} // namespace

// A sewer of catalogue manholes, each described by its catalogue description, at
// 1:1000 / 1:100: the sample's first profile with the terrain as it is, 4 m above the pipe
// and 0.5 m above it, at the comparison level the options give and at one set by hand
// just below the lowest invert, with the descriptions spread as usual or keeping the
// nodes' places. No line of any description crosses the pipe, its bedding, the terrain, a
// manhole or any text of the sheet (the profile's name, the inlet heights, the labels,
// the other descriptions); where the room allows, each description is there whole, else
// shortened with a mark. The descriptions stood as one upright text from the table
// through the pipe, the terrain and the profile's name, and an inlet label was written
// over one.
TEST_F(FreshConfigurationDrawingTest, NodeDescriptionsCrossNoLineOrTextOfTheSheet)
{
    const QString opis = QString::fromUtf8("kręgi z betonu C40/50, zwężka stożkowa, pierścienie dystansowe");
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.kom = opis;
    const odcinek saved = odcinki[0];
    const struct {
        double above;       // the terrain above the inverts; 0: as the sample has it
        double level_below; // the comparison level below the lowest invert; 0: from the options
        bool keep_nodes;    // the option that spreads texts without moving node descriptions
    } cases[] = {{0, 0, false}, {4, 0, false}, {0.5, 0, false}, {4, 0.3, false}, {0.5, 0.6, false}, {0, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.above << " " << c.level_below << " " << c.keep_nodes);
        odcinki[0] = saved;
        odcinek &o = odcinki[0];
        double lowest = 1e9;
        for (wezel &w : o.wezly) {
            lowest = std::min({lowest, w.dno.s1, w.dno.s2});
            if (c.above > 0)
                w.ter = w.terp = {w.dno.s1 + c.above, w.dno.s2 + c.above};
        }
        o.stala = 0; // the inverts stay as they are
        if (c.level_below > 0) {
            o.poziom = 1;
            o.poziom_wart = lowest - c.level_below;
        }
        topcje.cb_RearrangeCommentsWithoutMoveNodes = c.keep_nodes;
        uzgodnij_projekt(false, false, nullptr); // as the commands that typed them leave the project
        const std::vector<Entity> all = draw(Form1State::PreviewButton::tb_PreviewProfile);
        const std::vector<Segment> lines = segments(all);
        QSet<QString> guarded;
        for (int k : {int(klasa_ter), int(klasa_rura), int(klasa_dno_wyk), int(klasa_terp), int(klasa_obsyp),
                      int(klasa_obi), int(klasa_obi_symb)})
            guarded.insert(definicje_linii[size_t(k)].warstwa);
        std::vector<std::pair<Box, QString>> descriptions, others;
        int whole = 0, shortened = 0;
        for (const Entity *e : of_type(all, "TEXT")) {
            const std::optional<Box> box = text_box(*e);
            if (!box)
                continue;
            QString piece = e->text(1);
            const bool mark = piece.endsWith(QChar(0x2026));
            if (mark)
                piece.chop(1);
            if (piece.endsWith('-'))
                piece.chop(1);
            const bool description = e->at(50) == 90.0 && (mark || (!piece.isEmpty() && opis.contains(piece)));
            (description ? descriptions : others).emplace_back(*box, e->text(1));
            if (description) {
                whole += opis.endsWith(piece) && !mark ? 1 : 0;
                shortened += mark ? 1 : 0;
            }
        }
        if (c.level_below == 0)
            EXPECT_GE(whole + shortened, int(odcinki[0].wezly.size())) << "every description, whole or shortened";
        else
            EXPECT_GT(shortened, 0);
        for (const auto &[box, text] : descriptions) {
            for (const Segment &s : lines)
                if (guarded.contains(s.layer))
                    EXPECT_FALSE(box.crossed_by(s.ax, s.ay, s.bx, s.by))
                        << text.toStdString() << " crosses a line of " << s.layer.toStdString() << " at " << s.ax
                        << "," << s.ay;
            for (const auto &[other, other_text] : others)
                EXPECT_FALSE(box.overlaps(other)) << text.toStdString() << " over " << other_text.toStdString();
            for (const auto &[other, other_text] : descriptions)
                if (&other != &box)
                    EXPECT_FALSE(box.overlaps(other)) << text.toStdString() << " over " << other_text.toStdString();
        }
    }
}

// A description cut short to its room (the comparison level 0.3 m under the pipe leaves
// little) ends with "…" on the sheet and was told nowhere: each one is now an entry of the
// warnings list naming its profile and node in the language in force, which leads to the
// node; a description that fits, and a sheet drawn again, add none.
TEST_F(FreshConfigurationDrawingTest, ADescriptionCutShortIsListedInTheWarningsNamingItsNode)
{
    const QString opis = QString::fromUtf8("studzienka inspekcyjna z rurą karbowaną, teleskop z włazem");
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.kom = opis;
    for (size_t p = 1; p < odcinki.size(); ++p)
        odcinki[p].rysuj = 0;
    odcinek &o = odcinki[0];
    double lowest = 1e9;
    for (const wezel &w : o.wezly)
        lowest = std::min({lowest, w.dno.s1, w.dno.s2});
    o.stala = 0;
    o.poziom = 1;
    o.poziom_wart = lowest - 0.3;

    // The nodes whose description is cut short: its last line ends with the mark, or none
    // of its lines had room (the node left of a line is the line's node).
    const auto marked_nodes = [&](const std::vector<Entity> &all) {
        std::set<size_t> marked, shown;
        for (const Entity *e : of_type(all, "TEXT")) {
            QString piece = e->text(1);
            const bool mark = piece.endsWith(QChar(0x2026));
            piece.remove(QChar(0x2026));
            if (piece.endsWith('-'))
                piece.chop(1);
            if (e->at(50) != 90.0 || !(mark || (!piece.isEmpty() && opis.contains(piece))))
                continue;
            size_t k = 0;
            for (size_t i = 0; i < o.wezly.size(); ++i)
                if (o.wezly[i].linia_b <= e->at(10)) // the first profile starts at x 0
                    k = i;
            shown.insert(k);
            if (mark)
                marked.insert(k);
        }
        for (size_t k = 0; k < o.wezly.size(); ++k)
            if (!shown.contains(k) && (o.wezly[k].dlug != 0.0 || k + 1 == o.wezly.size()))
                marked.insert(k);
        return marked;
    };
    const auto listed = [&]() {
        std::set<size_t> nodes;
        for (const error_spec &e : lista_bledow) {
            if (e.kod != QChar(blad_opisu))
                continue;
            const std::optional<error_target> at = error_target_of(e);
            EXPECT_TRUE(at && at->node) << e.tekst.toStdString();
            if (!at || !at->node)
                continue;
            EXPECT_EQ(at->profile, 0);
            const wezel &w = o.wezly[*at->node];
            EXPECT_EQ(e.klucz, QString::fromUtf8("opis węzła skrócony"));
            EXPECT_TRUE(e.tekst.startsWith(QStringLiteral("Profil: ") + o.nazwa + QString::fromUtf8(", węzeł: ") +
                                           w.wez.text() + QLatin1Char('.')))
                << e.tekst.toStdString();
            EXPECT_TRUE(nodes.insert(*at->node).second) << "one entry a node";
        }
        return nodes;
    };

    const std::set<size_t> cut = marked_nodes(draw(Form1State::PreviewButton::tb_PreviewProfile));
    ASSERT_FALSE(cut.empty()) << "the comparison level leaves too little room";
    EXPECT_EQ(listed(), cut);
    // Drawn again: the same entries, not twice as many.
    EXPECT_EQ(marked_nodes(draw(Form1State::PreviewButton::tb_PreviewProfile)), cut);
    EXPECT_EQ(listed(), cut);

    // With room for every description the entries go.
    o.poziom = 0;
    for (wezel &w : o.wezly)
        w.kom = QStringLiteral("studzienka");
    EXPECT_TRUE(marked_nodes(draw(Form1State::PreviewButton::tb_PreviewProfile)).empty());
    EXPECT_TRUE(listed().empty());
}

// In English the entry is worded from the English language file.
TEST_F(EnglishSheetTest, ADescriptionCutShortIsListedInEnglish)
{
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.kom = QString(40, QLatin1Char('x')).append(' ').repeated(8);
    odcinek &o = odcinki[0];
    o.stala = 0;
    o.poziom = 1;
    o.poziom_wart = o.wezly[0].dno.s1 - 0.2;
    draw(Form1State::PreviewButton::tb_PreviewProfile);
    const auto entry = std::find_if(lista_bledow.begin(), lista_bledow.end(),
                                    [](const error_spec &e) { return e.kod == QChar(blad_opisu); });
    ASSERT_NE(entry, lista_bledow.end());
    EXPECT_EQ(entry->klucz, QStringLiteral("node description shortened"));
    EXPECT_TRUE(entry->tekst.startsWith(QStringLiteral("Profile: "))) << entry->tekst.toStdString();
    EXPECT_TRUE(entry->tekst.contains(QStringLiteral(", node: "))) << entry->tekst.toStdString();
}

namespace {

// The media and colours of a language file's crossing colours, in row order.
std::vector<std::pair<QString, QString>> listed_media(const char *language)
{
    const platform::IniDocument file =
        platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/") + language + ".lng").document;
    std::vector<std::pair<QString, QString>> media;
    for (int i = 1;; ++i) {
        const std::optional<QString> row =
            file.value(QStringLiteral("CrossingColors_") + language, QString::number(i));
        if (!row)
            break;
        const QStringList fields = row->split(QChar(u'¤'));
        media.emplace_back(fields.value(0), fields.value(2));
    }
    return media;
}

} // namespace

// A crossing of every medium of both languages' crossing colours (and two typed in
// capitals) on the sample's first profile: the profile sheet and the scheme come out the
// same under English and under Polish, entity by entity (type, layer, colour and every
// number), and each crossing's label and line take the colour of its medium's row. Before,
// the media of the other language were drawn in the crossings' text colour (84).
TEST_F(FreshConfigurationDrawingTest, ACrossingsColourDoesNotDependOnTheLanguage)
{
    std::vector<std::pair<QString, QString>> media = listed_media("english");
    const auto polish = listed_media("polski");
    ASSERT_EQ(media.size(), 7u);
    ASSERT_EQ(polish.size(), media.size());
    for (size_t i = 0; i < polish.size(); ++i)
        ASSERT_EQ(polish[i].second, media[i].second) << "the lists' rows are alike";
    media.insert(media.end(), polish.begin(), polish.end());
    media.emplace_back(media[2].first.toUpper(), media[2].second);
    media.emplace_back(polish[5].first.toUpper(), polish[5].second);
    QByteArray crossings;
    for (size_t i = 0; i < media.size(); ++i)
        crossings += QStringLiteral("ko%1=%2¤%3¤%4¤¤109¤110¤%5¤0¤0¤0¤0¤0¤0¤0¤0¤90\r\n")
                                   .arg(i + 3)
                                   .arg(1 + i % 9)
                                   .arg(8 + 16 * int(i / 9))
                                   .arg(media[i].first)
                                   .arg(100 + 10 * i)
                                   .toUtf8();
    edit_sample = [&crossings](QByteArray &text) { text.insert(text.indexOf("\r\n[p1]") + 2, crossings); };
    // The title column as wide under either language: its width follows the titles.
    const auto drawn = [this](int in_language) {
        language = in_language;
        start();
        opcja_TableTitleColumnWidth = 60;
        Form1.cb_CrossingDescLikeInEditor = false;
        std::vector<std::vector<Entity>> views;
        for (auto view : {Form1State::PreviewButton::tb_PreviewProfile, Form1State::PreviewButton::tb_PreviewScheme})
            views.push_back(draw(view));
        return views;
    };
    const std::vector<std::vector<Entity>> english = drawn(0), polski = drawn(1);
    for (size_t v = 0; v < english.size(); ++v) {
        SCOPED_TRACE(v == 0 ? "profile" : "scheme");
        ASSERT_EQ(english[v].size(), polski[v].size());
        for (size_t i = 0; i < english[v].size(); ++i) {
            const Entity &e = english[v][i], &p = polski[v][i];
            ASSERT_EQ(e.type, p.type) << "entity " << i;
            EXPECT_EQ(e.text(8), p.text(8)) << "entity " << i;
            EXPECT_EQ(e.text(62), p.text(62)) << "entity " << i << " " << e.text(1).toStdString();
            for (const auto &[code, value] : e.groups)
                if (code >= 10 && code < 60)
                    EXPECT_EQ(value, p.text(code)) << "entity " << i << " code " << code;
        }
        // Each crossing's label, and on the scheme its line, in its medium's colour.
        for (const auto &[medium, colour] : media) {
            SCOPED_TRACE(medium.toStdString());
            int labels = 0;
            for (const auto *all : {&english[v], &polski[v]})
                for (const Entity &e : *all)
                    if (e.type == QLatin1String("TEXT") && e.text(1).contains(medium + QLatin1Char(' '))) {
                        ++labels;
                        EXPECT_EQ(e.text(62), colour);
                    }
            EXPECT_GE(labels, 2);
        }
    }
}

// An English band title far longer than its Polish one (a language file of our own, the
// pipe-ordinate band's title) fits the title column of the English sheet, "@r" printed as
// its word; the Polish sheet's column fits the Polish title. The column was measured on the
// title the project keeps, in Polish, so the English title ran into the table.
TEST_F(FreshConfigurationDrawingTest, TheTitleColumnFitsTheTitlesOfTheLanguageInForce)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_TRUE(QDir(program.path()).mkpath("lang"));
    const QString source = QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/");
    ASSERT_TRUE(QFile::copy(source + "polski.lng", program.filePath("lang/polski.lng")));
    QFile english(source + "english.lng");
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    const QByteArray title = "Pipe @r ordinate measured from the national height datum [m a.s.l.]";
    QByteArray text = english.readAll();
    ASSERT_TRUE(text.contains("Pipe @r ordinate [m a.s.l.]"));
    text.replace("Pipe @r ordinate [m a.s.l.]", title);
    QFile own(program.filePath("lang/english.lng"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(text);
    own.close();
    language_program_folder = program.path();

    struct Case {
        int language;
        QString printed;
    };
    for (const Case &c : {Case{0, QString::fromUtf8(QByteArray(title).replace("@r", "invert"))},
                          Case{1, QString::fromUtf8("Rzędna dna rury [m n.p.m.]")}}) {
        SCOPED_TRACE(c.printed.toStdString());
        language = c.language;
        start();
        const std::vector<Entity> all = draw(Form1State::PreviewButton::tb_PreviewProfile);
        const auto shown = std::find_if(all.begin(), all.end(), [&c](const Entity &e) {
            return e.type == QLatin1String("TEXT") && e.text(1) == c.printed;
        });
        ASSERT_NE(shown, all.end());
        const std::optional<Box> box = text_box(*shown);
        ASSERT_TRUE(box.has_value());
        // The column ends at the first upright line of the table right of the title's start.
        double column_end = std::numeric_limits<double>::infinity();
        for (const Entity *e : of_type(all, "LINE"))
            if (e->text(8) == QLatin1String("TABELA") && e->at(10) == e->at(11) && e->at(10) > box->x0)
                column_end = std::min(column_end, e->at(10));
        ASSERT_TRUE(std::isfinite(column_end));
        EXPECT_LE(box->x1, column_end) << "the title runs " << box->x1 - column_end << " units into the table";
    }
}

// The sample's pipe systems in black, white and red, pipes in the colour of their system:
// the pipe lines are drawn in 7 (black on paper), 255 (white) and 1 (red). Black was
// written as 18, a dark red: the colour search ran over the screen's palette (7 white).
TEST_F(FreshConfigurationDrawingTest, PipesOfABlackAWhiteAndARedSystemAreDrawnIn7And255And1)
{
    edit_sample = [](QByteArray &text) {
        const char *colours[] = {"clBlack", "clWhite", "clRed"};
        for (int i = 0; i < 3; ++i) {
            const qsizetype at = text.indexOf("color=clWhite", text.indexOf("[pipe" + QByteArray::number(i + 1) + "]"));
            ASSERT_GE(at, 0);
            text.replace(at + 6, 7, colours[i]);
        }
    };
    start();
    topcje.rg_PipeLineColor = 1;
    // Each profile's pipe system is its main one: the first three profiles black, the fourth
    // red, the last two white.
    std::map<QString, int> colours;
    const std::vector<Entity> all = draw(Form1State::PreviewButton::tb_PreviewProfile);
    for (const Entity *e : of_type(all, "LINE"))
        if (e->text(8) == QLatin1String("RURY"))
            ++colours[e->text(62)];
    EXPECT_EQ(colours, (std::map<QString, int>{{"7", 30}, {"255", 22}, {"1", 14}}));
}

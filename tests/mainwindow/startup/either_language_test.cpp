// A project means the same under every language of the program: the file keeps the words
// it was saved with, and only the window translates what it shows. Each project here is
// saved under one language and opened under another: the opening tells of no recomputed
// values, leaves the project unmodified, and saving it again gives the same bytes.
//
// The projects hold every value that the interface shows by a translated caption: crossings
// linked to a profile of each network type (their medium names the network), each pipe
// ordinate reference, each terrain hatching, extra ordinates on each line, and the sample,
// whose bands and sheet titles the file keeps in sections of the language it was saved
// under. The lists come from the program's own tables.
#include "mainwindow/statistics/sample_project_support.h"
#include "bench/project_generator.h"

#include "annotations/table_entries.h"
#include "core/model/project_state.h"
#include "core/records/network_types.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/network_type_names.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "files/settings/language_setup.h"
#include "files/styles/data_bands.h"
#include "mainwindow/startup/opened_project.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

#include <utility>

namespace {

bool use_language(int index)
{
    LanguageSetupInput input;
    input.stored_lang = index;
    input.program_folder = QStringLiteral(TRASOMAT_SOURCE_DIR);
    return setup_language(input) && topcje.cb_Language == index;
}

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The language saved under, the one opened under, and the decimal separator of both.
struct Case {
    int saved;
    int opened;
    char separator;
};

// Every pair of two different languages of `cb_Language`, under either separator.
std::vector<Case> cases()
{
    std::vector<Case> all;
    const int n = int(TopcjeState::cb_Language_items().size());
    for (const char separator : {',', '.'})
        for (int saved = 0; saved < n; ++saved)
            for (int opened = 0; opened < n; ++opened)
                if (saved != opened)
                    all.push_back({saved, opened, separator});
    return all;
}

class EitherLanguage : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { reset_global_state(); }

    void start_under(int language)
    {
        reset_global_state();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        platform::set_decimal_separator(QChar::fromLatin1(GetParam().separator));
        ASSERT_TRUE(use_language(language));
    }

    // Opens `path` as the window opens it and settles it; what the opening told the user.
    QStringList open(const QString &path)
    {
        ui.fake.messages.clear();
        connect_state_mirrors(mirrors);
        if (!otworz(path, false, false))
            return {QStringLiteral("not opened")};
        po_otwarciu_projektu();
        QStringList told;
        for (const auto &m : ui.fake.messages)
            told << m.kind + QStringLiteral(": ") + m.text;
        return told;
    }

    // A copy of the sample at `copy`, opened under `language`.
    void open_sample_under(int language, const QString &copy)
    {
        start_under(language);
        ASSERT_TRUE(QFile::copy(sample_test::sample_file(), copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        open(copy);
    }

    void save(const QString &path) { ASSERT_TRUE(write_project_file(path).ok) << path.toStdString(); }

    // The project in force, saved under language `saved`, settled by opening it there once, is
    // opened under `opened`: nothing is told, nothing is modified, and it saves to the same bytes.
    void check_round_trip(int saved, int opened)
    {
        const QString first = dir.filePath("saved.trs");
        save(first);
        open(first); // the values the program works out, as it keeps them
        save(first);
        const QStringList settled = open(first);
        ASSERT_TRUE(settled.isEmpty()) << settled.join('\n').toStdString();
        save(first);
        const QByteArray written = file_bytes(first);
        const QString language = TopcjeState::cb_Language_items().at(saved);

        start_under(opened);
        const QStringList told = open(first);
        EXPECT_TRUE(told.isEmpty()) << language.toStdString() << " file: " << told.join('\n').toStdString();
        EXPECT_EQ(zmiany_niezapisane, 0);
        const QString again = dir.filePath("again.trs");
        save(again);
        const QByteArray rewritten = file_bytes(again);
        EXPECT_TRUE(rewritten == written) << first_difference(written, rewritten).toStdString();
    }

    // The lines that differ, each with its number.
    static QString first_difference(const QByteArray &a, const QByteArray &b)
    {
        const QList<QByteArray> x = a.split('\n');
        const QList<QByteArray> y = b.split('\n');
        QStringList lines;
        for (qsizetype i = 0; i < std::max(x.size(), y.size()) && lines.size() < 12; ++i)
            if (x.value(i) != y.value(i))
                lines << QStringLiteral("line %1: \"%2\" became \"%3\"")
                             .arg(i + 1)
                             .arg(QString::fromUtf8(x.value(i)).trimmed(), QString::fromUtf8(y.value(i)).trimmed());
        return lines.join(QLatin1Char('\n'));
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

TEST_P(EitherLanguage, CrossingsLinkedToEveryNetworkKeepTheirMedium)
{
    const auto [saved, opened, separator] = GetParam();
    start_under(saved);
    ProjectShape shape;
    shape.network_types = QString::fromUtf16(litery_sieci.data(), qsizetype(litery_sieci.size()));
    shape.profiles_per_type = 1;
    shape.nodes = int(litery_sieci.size()) * 8;
    generate_project(shape); // under the language of a new start
    katalog_konfiguracji = dir.path() + QLatin1Char('/');
    platform::set_decimal_separator(QChar::fromLatin1(separator));
    ASSERT_TRUE(use_language(saved));
    const QStringList saved_names = network_type_names();
    const QStringList ordinate_words = pipe_ordinate_words();
    ASSERT_GE(odcinki.size(), litery_sieci.size());
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        odcinek &o = odcinki[p];
        ASSERT_GE(o.wezly.size(), 3u);
        o.rzedna = uint8_t(p % std::size_t(ordinate_words.size()));
        o.domysl_typ_kresk = uint8_t(p % rodzaje_kreskowania.size());
        for (const QString &kind : rodzaje_kreskowania) {
            teren_opis t;
            t.wezel_id = o.wezly[1].id;
            t.pikieta_wezla = o.wezly[1].odl;
            t.dlugosc = 1.0;
            t.opis = QStringLiteral("opis");
            t.kreskowanie = kind;
            o.opisy_terenu.push_back(t);
        }
        for (int item = 0; item < line_items().size(); ++item) {
            rzedne_npm r;
            r.wezel_id = o.wezly[1].id;
            r.pikieta_wezla = o.wezly[1].odl;
            r.odleglosc = 0.5;
            r.rzedna1 = r.rzedna2 = o.wezly[1].ter.s2;
            r.opis = QStringLiteral("punkt");
            r.linia = line_of_item(item);
            o.rzedne.push_back(r);
        }
        for (std::size_t q = 0; q < odcinki.size(); ++q) {
            if (q == p)
                continue;
            kolizja k;
            k.wezel_id = o.wezly[1].id;
            k.pikieta_wezla = o.wezly[1].odl;
            k.pol_odcinek_id = odcinki[q].idp;
            k.pol_wezel_id = odcinki[q].wezly[1].id;
            k.srednica = 100.0;
            o.kolizje.push_back(k);
        }
    }
    check_round_trip(saved, opened);
    ASSERT_NE(network_type_names(), saved_names);
    // Each linked crossing names its network in the language it was saved in.
    std::size_t linked = 0;
    for (const odcinek &o : odcinki)
        for (const kolizja &k : o.kolizje) {
            const auto L = std::find_if(odcinki.begin(), odcinki.end(), [&](const odcinek &p) { return p.idp == k.pol_odcinek_id; });
            ASSERT_NE(L, odcinki.end());
            EXPECT_EQ(k.medium, saved_names[network_index(L->networktype)]);
            ++linked;
        }
    EXPECT_EQ(linked, odcinki.size() * (odcinki.size() - 1));
    // A new project's bands are saved under the language it was saved in.
    const QString language = TopcjeState::cb_Language_items().at(saved).toLower();
    EXPECT_TRUE(file_bytes(dir.filePath("saved.trs")).contains(("[table_content_" + language + "]").toUtf8()));
}

TEST_P(EitherLanguage, TheSampleKeepsItsBandsAndTitles)
{
    const auto [saved, opened, separator] = GetParam();
    const QString copy = dir.filePath("sample.trs");
    open_sample_under(saved, copy);
    check_round_trip(saved, opened);
    // The bands keep the sample's Polish titles; the sheet shows a default title in the
    // language in force, and a title of the user's own as it stands.
    const int k = TitleNr(QStringLiteral("teren"), QString());
    ASSERT_NE(k, no_band);
    dane_pod_profil band = wiersze_pod_profilem[size_t(k)];
    EXPECT_EQ(band.opis, QString::fromUtf8("Rzędna terenu istn. [m n.p.m.]"));
    const bool english = TopcjeState::cb_Language_items().at(opened).toLower() == QLatin1String("english");
    EXPECT_EQ(band_title_shown(band), english ? QStringLiteral("Existing ground level [m a.s.l.]") : band.opis);
    band.opis = QString::fromUtf8("Teren według mapy");
    EXPECT_EQ(band_title_shown(band), band.opis);
}

// Switching the language puts the bands and titles of the new language in force: the
// project then saves them under that language's sections.
TEST_P(EitherLanguage, ASwitchOfLanguageSavesTheBandsOfTheNewLanguage)
{
    const auto [saved, opened, separator] = GetParam();
    const QString copy = dir.filePath("sample.trs");
    open_sample_under(saved, copy);
    ASSERT_TRUE(use_language(opened));
    save(copy);
    const QString language = TopcjeState::cb_Language_items().at(opened).toLower();
    EXPECT_TRUE(file_bytes(copy).contains(("[table_content_" + language + "]").toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(SavedAndOpened, EitherLanguage, ::testing::ValuesIn(cases()));

} // namespace

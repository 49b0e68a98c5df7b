// Damaged project files: seeded mutations of real ones.
#include "files/project/project_file_test_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/records/teren_opis.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "platform/text_file.h"

#include <QFile>

#include <cmath>
#include <numeric>
#include <random>

namespace {

// Pieces that reach the converters' edges and the file's structure: signs, separators,
// huge numbers, list marks, section headers and keys, bytes that are not UTF-8.
const char *const project_file_pieces[] = {"-",
                              ".",
                              ",",
                              "/",
                              "$",
                              "e308",
                              "nan",
                              "inf",
                              "99999999999",
                              "-2147483649",
                              "70000",
                              "=",
                              "[",
                              "]",
                              "\r\n",
                              "\n",
                              ";",
                              "@",
                              "@1,5/2",
                              "\xC2\xA4",
                              "\xA4",
                              "\x1E",
                              "\xFF",
                              "\xEF\xBB\xBF",
                              "[p1]\r\n",
                              "[pipe1]\r\n",
                              "[sumps]\r\nm_st0=",
                              "wiersze=",
                              "wiersze=2000\r\n",
                              "wiersze=99999\r\n",
                              "[inne]\r\nmain_profile=",
                              "[format]\r\nutf=0\r\n",
                              "ko0=",
                              "m_os0=1\xC2\xA4",
                              "tidx=",
                              "id="};

QByteArray mutate_project_file(QByteArray bytes, std::mt19937 &random)
{
    std::uniform_int_distribution<int> kind(0, 4);
    const int steps = std::uniform_int_distribution<int>(1, 6)(random);
    for (int step = 0; step < steps; ++step) {
        const int at = bytes.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, bytes.size() - 1)(random);
        switch (kind(random)) {
        case 0: bytes.remove(at, std::uniform_int_distribution<int>(1, 60)(random)); break;
        case 1: bytes.insert(at, project_file_pieces[std::uniform_int_distribution<int>(0, std::size(project_file_pieces) - 1)(random)]); break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = char(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        case 3: bytes.insert(at, bytes.mid(at, std::uniform_int_distribution<int>(1, 300)(random))); break;
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

QByteArray fixture(const char *name)
{
    const QString path = QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/" + name;
    return platform::read_file_bytes(path).value_or(QByteArray());
}

void expect_sound(const LoadedProject &p)
{
    ASSERT_FALSE(p.odcinki.empty());
    ASSERT_LE(p.odcinki.size(), size_t(max_profiles));
    ASSERT_LE(p.biezacy_projekt.typoszeregi.size(), size_t(max_pipe_systems));
    ASSERT_GE(p.biezacy_projekt.glowny_profil, -1);
    ASSERT_LT(p.biezacy_projekt.glowny_profil, int(p.odcinki.size()));
    // A profile told to hold no name with the mark "*" holds none: the opening would
    // leave its mark standing.
    ASSERT_EQ(p.names_marked.size(), p.odcinki.size());
    for (std::size_t i = 0; i < p.odcinki.size(); ++i)
        for (const wezel &w : p.odcinki[i].wezly)
            ASSERT_TRUE(p.names_marked[i] || !w.wez.contains(QLatin1Char('*'))) << w.wez.toStdString();
    for (const odcinek &o : p.odcinki) {
        ASSERT_LE(o.wezly.size(), size_t(max_profile_nodes));
        ASSERT_LT(o.domysl_typ_kresk, rodzaje_kreskowania.size());
        ASSERT_LE(o.rzedna, 2);
        ASSERT_LE(o.stala, 3);
        ASSERT_TRUE(std::isfinite(o.startX) && std::isfinite(o.poziom_wart));
        for (const wezel &w : o.wezly)
            ASSERT_TRUE(std::isfinite(w.ter.s1) && std::isfinite(w.dno.s2) && std::isfinite(w.spad));
        for (const kolizja &k : o.kolizje)
            ASSERT_TRUE(std::isfinite(k.kat) && std::isfinite(k.odleglosc));
    }
}

} // namespace

// A project of the command line is read first profile first, the other profiles' nodes
// after the first paint: read so, the damaged file `input` must come to what one reading
// of it, `at_once`, came to, refused or read, the same project and the same messages.
void ProjectFileTest::expect_read_in_two_goes_as_at_once(const QByteArray &input,
                                                        std::optional<LoadedProject> &at_once)
{
    ASSERT_TRUE(platform::write_file_bytes(path("fuzz.trs"), input));
    const auto shown = [this] { return ui_.fake.texts("error") + ui_.fake.texts("warning"); };
    const QStringList shown_at_once = shown();
    ui_.fake.messages.clear();
    auto first = read_project_file(path("fuzz.trs"), nullptr, BodiesRead::first_profile);
    ASSERT_EQ(first.has_value(), at_once.has_value());
    if (first && first->bodies_left) {
        std::vector<std::size_t> every(first->odcinki.size());
        std::iota(every.begin(), every.end(), std::size_t(0));
        first->bodies_left->read(every, first->odcinki);
        ASSERT_TRUE(first->bodies_left->done());
        first->bodies_left->log().show();
        first->bodies_left.reset();
    }
    // Messages name the file they come from.
    ASSERT_EQ(shown().join('\n').replace(path("fuzz.trs"), "fuzz.trs"), shown_at_once.join('\n'));
    if (first)
        ASSERT_EQ(written_lines_of(*first), written_lines_of(*at_once));
    ui_.fake.messages.clear();
}

// Every damaged file is either refused or read into a sound project; neither way is the
// open project touched, and a project that was read writes and reads back without fail.
TEST_F(ProjectFileTest, MutatedProjectFilesNeverBreakTheReaderNorTheOpenProject)
{
    fill_sample_project();
    ASSERT_TRUE(write_project_file(path("seed.trs")).ok);
    const QByteArray seeds[] = {bytes("seed.trs"), fixture("ansi_without_utf.trs"), fixture("utf8_without_bom.trs")};
    const QStringList open_project = written_lines();
    std::mt19937 random(20260812);
    int read = 0;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray input = mutate_project_file(seeds[i % std::size(seeds)], random);
        SCOPED_TRACE(testing::Message() << "case " << i);
        ui_.fake.messages.clear();
        auto project = read_project_bytes(input, QStringLiteral("fuzz.trs"));
        ASSERT_EQ(written_lines(), open_project);
        if (i % 5 == 0)
            expect_read_in_two_goes_as_at_once(input, project);
        if (!project)
            continue;
        ++read;
        expect_sound(*project);
        ProjectReadLog log(QStringLiteral("again.trs"));
        const QStringList again = written_lines_of(*project);
        ASSERT_TRUE(read_project_text(ProjectFileText::from_text(again.join("\r\n") + "\r\n"), log).has_value());
        ASSERT_EQ(log.problem_count(), 0) << log.problems().join('\n').toStdString();
        ASSERT_EQ(log.outcome(), ReadOutcome::clean);
    }
    EXPECT_GT(read, 300);
}

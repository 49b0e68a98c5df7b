/*
 * Fills one profile from its section of the project text. Scalar keys go through a small reader
 * bound to the file, section and log, which settles defaults and ranges. The body then makes as
 * many nodes as "wiersze" declares, hands the column cells out over them and reads the lists and
 * tanks. Head and body can be read apart; the full read checks the node limit before it starts on
 * either.
 */
#include "files/project/project_reader_profile.h"

#include "core/helpers/lang_texts.h"
#include "core/records/network_types.h"
#include "core/records/teren_opis.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "files/project/project_reader_lists.h"
#include "files/project/project_reader_nodes.h"
#include "files/project/tank_manhole_pipe_lines_read.h"
#include "platform/number_format.h"

#include <limits>

namespace {

// The scalar keys of one profile section. A missing key gives the caller's default; a
// value that is no integer (or number), or out of range, gives it too and is noted.
class ScalarReader {
public:
    // Holds references only, so file, section name and log must outlive the reader;
    // read_profile_head keeps the section name in a local for this.
    ScalarReader(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
        : file_(file), section_(section), log_(log)
    {
    }

    std::optional<ProjectFileText::Value> value(const char *key) const
    {
        return file_.value(section_, QLatin1String(key));
    }

    long long integer(const char *key, long long fallback, long long min, long long max) const
    {
        // A missing key gives the fallback with no note in the log. The fallback itself is not
        // checked against min and max, so callers must pass one that fits.
        const auto v = value(key);
        return v ? read_integer_in(v->text, min, max, false, v->line, log_).value_or(fallback) : fallback;
    }

    template <typename T> T whole(const char *key, T fallback) const
    {
        // The limits of T bound the number before the cast, so nothing wraps: "idp=70000" gives
        // the fallback, not 4464.
        return T(integer(key, fallback, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }

    uint8_t flag(const char *key, bool fallback) const
    {
        // The full integer range is let through, so 2 or -1 also counts as set; the result is 0 or
        // 1.
        const long long n = integer(key, fallback ? 1 : 0, std::numeric_limits<long long>::min(),
                                    std::numeric_limits<long long>::max());
        return n != 0 ? 1 : 0;
    }

    double real(const char *key) const
    {
        const auto v = value(key);
        if (!v)
            return 0.0;
        const auto n = read_real(v->text);
        if (!n)
            log_.warn(v->line, malformed_text(v->text));
        // Malformed text goes on as 0 after its warning, while a number that parsed must still
        // pass the limits of computation.
        double value = n.value_or(0.0);
        hold_to_computation(value, v->text, v->line, log_);
        return value;
    }

    QChar network_letter() const
    {
        const auto v = value("networktype");
        if (!v || v->text.isEmpty())
            return QChar(default_network_letter);
        // Only the first character counts. "x" and "0" are accepted even where network_index does
        // not know them; another unknown letter is noted and replaced by the default.
        const QChar letter = v->text.front();
        if (network_index(letter) != unknown_network || letter == u'x' || letter == u'0')
            return letter;
        log_.warn(v->line, out_of_range_text(v->text));
        return QChar(default_network_letter);
    }

private:
    const ProjectFileText &file_;
    const QString &section_;
    ProjectReadLog &log_;
};

// "main_typosz_id" of a profile; older files keep one project-wide key in [inne].
int8_t main_pipe_system(const ProjectFileText &file, const ScalarReader &s, ProjectReadLog &log)
{
    // Three levels: -1, then the project-wide key, then the profile's own. With 3 project-wide, a
    // section without "main_typosz_id" gets 3 and one that says 5 gets 5. The project-wide key is
    // read again for each profile, so a bad value there is noted each time.
    int8_t fallback = -1;
    if (const auto v = file.value(old_main_pipe_system_section, main_pipe_system_key)) {
        const auto n = read_integer(v->text, false);
        if (n && *n >= std::numeric_limits<int8_t>::min() && *n <= std::numeric_limits<int8_t>::max())
            fallback = int8_t(*n);
        else
            log.warn(v->line, out_of_range_text(v->text));
    }
    return s.whole<int8_t>("main_typosz_id", fallback);
}

void read_scalars(const ProjectFileText &file, const ScalarReader &s, int n, odcinek &o, bool czytaj_idp,
                  ProjectReadLog &log)
{
    // Without the key, section p0 gets idp 1, p1 gets 2 and so on.
    if (czytaj_idp)
        o.idp = s.whole<uint16_t>("idp", uint16_t(n + 1));
    const auto nazwa = s.value("nazwa");
    // Only a missing key gives the made-up name, "profil3" for p2; a name present but empty stays
    // empty.
    o.nazwa = nazwa ? nazwa->text : QStringLiteral("profil") + QString::number(n + 1);
    o.rownol = s.flag("rownol", false);
    o.rysuj = s.flag("rysuj", true);
    o.poziom = s.flag("poziom", false);
    o.poziom_wart = s.real("poziom_wart");
    o.pskala = s.flag("pskala", false);
    o.pskalax = s.whole<int32_t>("pskalax", 0);
    o.pl2r = s.flag("pl2r", false);
    o.pl2r_wart = s.flag("pl2r_wart", true);
    o.rzedna = uint8_t(s.integer("rzedna", 0, 0, 2));
    o.stala = uint8_t(s.integer("stala", 0, 0, 3));
    o.stala_odleglosci = uint8_t(s.integer("stala_odleglosci", 0, 0, 1));
    o.networktype = s.network_letter();
    o.main_typosz_id = main_pipe_system(file, s, log);
    o.startX = s.real("startX");
    o.startY = s.real("startY");
    o.startAngle = s.real("startAngle");
    // The upper bound is the last index of the hatching list, so a number past its end falls back
    // to 0.
    o.domysl_typ_kresk = uint8_t(s.integer("domysl_typ_kresk", 0, 0, qsizetype(rodzaje_kreskowania.size()) - 1));
}

void read_node_columns(const ProjectFileText &file, int n, odcinek &o, ProjectReadLog &log)
{
    const QString section = profile_section_name(n);
    // Looked up in p0 whatever profile is being read, because the writer announces the end line
    // only there; the answer holds for the whole file.
    const bool older_comments = !file.has_key(profile_section_name(0), end_announcement_key);
    bool have_id = false;
    for (const NodeColumn &column : node_columns) {
        const auto line = file.column_bytes(section, QLatin1String(column.key), column_key_window);
        // An empty line counts as a missing one, so an empty id line still leads to the numbering
        // below.
        if (!line || line->utf8.empty())
            continue;
        have_id = have_id || column.form == CellForm::id;
        odczytaj_kolumne(QLatin1String(column.key), o, line->utf8, line->line, log, older_comments);
    }
    // Without an id column the nodes are numbered by position from 1: three nodes get 1, 2, 3.
    if (!have_id)
        for (size_t i = 0; i < o.wezly.size(); ++i)
            o.wezly[i].id = uint16_t(i + 1);
}

} // namespace

bool node_names_marked(const ProjectFileText &file, int sekcja_nr)
{
    // Searching the raw bytes is exact, since in UTF-8 the byte of "*" never occurs inside a
    // longer character.
    const auto line = file.column_bytes(profile_section_name(sekcja_nr), QStringLiteral("wez"), column_key_window);
    return line && line->utf8.find('*') != std::string_view::npos;
}

long long declared_nodes(const ProjectFileText &file, int sekcja_nr)
{
    const auto v = file.value(profile_section_name(sekcja_nr), QStringLiteral("wiersze"));
    // "wiersze=12" means 10 nodes, and 0, which the writer stores for a profile without nodes, is
    // held at 0 instead of -2. A missing or malformed count is taken as 3 rows.
    const auto rows = v ? read_integer(v->text, false) : std::nullopt;
    return std::max(rows.value_or(3) - 2, 0LL);
}

void odczytaj_tabele(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log, bool czytaj_idp)
{
    const long long nodes = declared_nodes(file, sekcja_nr);
    // The body resizes the node list to this number from the file, so the limit has to be checked
    // first.
    if (nodes > max_profile_nodes) {
        fail_too_many_nodes(file, sekcja_nr, nodes, log);
        return;
    }
    read_profile_head(file, sekcja_nr, odc, log, czytaj_idp);
    read_profile_body(file, sekcja_nr, odc, log);
}

void read_profile_head(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log, bool czytaj_idp)
{
    const QString section = profile_section_name(sekcja_nr);
    const ScalarReader scalars(file, section, log);
    // Noted here because declared_nodes has no log; the body then goes on with one node.
    if (const auto v = file.value(section, QStringLiteral("wiersze")); v && !read_integer(v->text, false))
        log.warn(v->line, malformed_text(v->text));
    read_scalars(file, scalars, sekcja_nr, odc, czytaj_idp, log);
    odc.przed_importem = 1;
    odc.zmieniony = 0;
}

void read_profile_body(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log)
{
    const QString section = profile_section_name(sekcja_nr);
    // Clearing before resizing gives fresh nodes, so a column missing from the file leaves
    // defaults and not cells of an earlier reading. The nodes must exist before the columns are
    // spread over them.
    odc.wezly.clear();
    odc.wezly.resize(size_t(declared_nodes(file, sekcja_nr)));
    read_node_columns(file, sekcja_nr, odc, log);
    read_profile_lists(file, section, odc, log);
    odc.osadniki = read_tank_lines(file, section, log);
}

void move_profile_body(odcinek &&from, odcinek &to)
{
    // This list has to match what read_profile_body fills: a member read there but not moved here
    // would be lost. The scalar keys of `to` stay as they are.
    to.wezly = std::move(from.wezly);
    to.kolizje = std::move(from.kolizje);
    to.oslonowe = std::move(from.oslonowe);
    to.przekroje = std::move(from.przekroje);
    to.opisy_terenu = std::move(from.opisy_terenu);
    to.granice = std::move(from.granice);
    to.rzedne = std::move(from.rzedne);
    to.osadniki = std::move(from.osadniki);
}

void fail_too_many_nodes(const ProjectFileText &file, int sekcja_nr, long long nodes, ProjectReadLog &log)
{
    const auto v = file.value(profile_section_name(sekcja_nr), QStringLiteral("wiersze"));
    log.fail(v ? v->line : 0,
             read_lang_msg(QStringLiteral("msg_ProjectTooManyNodes"), QStringLiteral("Zbyt wiele węzłów w profilu:"))
                 + QLatin1Char(' ') + QString::number(nodes));
}

QString odczytaj_kolumne_dlugi_tekst(const ProjectFileText &file, const QString &ktora, int sekcja_nr)
{
    const auto line = file.column_line(profile_section_name(sekcja_nr), ktora, column_key_window);
    return line ? line->text : QString();
}

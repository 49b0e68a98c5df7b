/*
 * Converts catalogue object files between key=value text and the records for manholes, pipe
 * systems, tanks and variable lists. A typed reader gets its file through read_object_file, which
 * checks the bytes and drops an unterminated last line, then pulls keys through a KeyReader that
 * supplies defaults. Static field tables serve both directions, so a number key listed there has
 * one definition for reading and writing. SaveObject loads the old file before write_object_keys
 * changes it. The damage check runs that same writer on an empty file to learn a kind's last key,
 * so the order of writing matters to reading too.
 */
#include "objects/object_file.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/manholes.h"
#include "core/objects/object_kinds.h"
#include "core/state/sg1_state.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "objects/object_apply.h"
#include "objects/variable_lists.h"
#include "platform/colour_text.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Follows each item in a list value, the last one included; join_object_list and split_object_list
// must agree on it.
const QChar list_separator(0x00A4);

// A flag key: set when its value is a whole number other than zero.
uint8_t flag_value(const std::optional<QString> &value)
{
    if (!value)
        return 0;
    // The digits are inspected as text and not converted, so a number of any length works without
    // overflow. "+01" and "-5" give 1; "-0", "1.5", "yes" and a lone sign give 0.
    QStringView digits(*value);
    if (digits.startsWith(QChar('+')) || digits.startsWith(QChar('-')))
        digits = digits.mid(1);
    const auto is_digit = [](QChar c) { return c >= QChar('0') && c <= QChar('9'); };
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), is_digit))
        return 0;
    return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != QChar('0'); }) ? 1 : 0;
}

// Reads the keys of one file, noting out-of-range values.
class KeyReader {
public:
    // Keeps a reference to the file, not a copy, so the ProfileFile must outlive the reader; the
    // callers here hold both as locals, file first. A null `problems` means out-of-range values
    // still fall back but are not recorded.
    KeyReader(const platform::ProfileFile &file, QString path, ObjectFileProblems *problems)
        : file_(file), path_(std::move(path)), problems_(problems)
    {
    }

    QString text(const QString &key, const QString &fallback = QString()) const
    {
        return file_.read(object_section, key, fallback);
    }

    // The whole number of the key within [min, max]; the default when the key is absent
    // or no whole number, and when out of range (noted).
    qlonglong whole(const QString &key, qlonglong fallback, qlonglong min, qlonglong max) const
    {
        // Separates text that is no number from a number that is too big. "12.5" fails the pattern
        // and falls back silently, while "99999999999999999999" passes it, fails toLongLong and is
        // noted.
        static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
        const auto value = file_.read(object_section, key);
        if (!value || !pattern.match(*value).hasMatch())
            return fallback;
        bool ok = false;
        const qlonglong n = value->toLongLong(&ok);
        // The fallback is returned without a range check of its own, so a caller must pass one
        // that fits the target field.
        if (!ok || n < min || n > max) {
            if (problems_)
                problems_->note(path_, key);
            return fallback;
        }
        return n;
    }

    uint8_t flag(const QString &key) const { return flag_value(file_.read(object_section, key)); }

private:
    const platform::ProfileFile &file_;
    QString path_;
    ObjectFileProblems *problems_;
};

// One row of a field table: a key bound to an integer member of R. The accessors are plain
// function pointers working in qlonglong, so members of different integer types can share one
// list.
template <typename R>
struct IntField {
    const char *key;
    qlonglong (*get)(const R &);
    void (*set)(R &, qlonglong);
    qlonglong min;
    qlonglong max;
    qlonglong fallback;
};

// Builds a row from a member pointer and takes the range from the member's own type, so the
// narrowing T(v) in the setter only receives values that fit. For a uint16_t member 70000 is above
// 65535 and the fallback is used. The member type's limits must themselves fit in qlonglong, and a
// narrower minimum can be passed as the third argument.
template <typename R, auto M>
IntField<R> int_field(const char *key, qlonglong fallback = 0,
                      qlonglong min = std::numeric_limits<std::remove_cvref_t<decltype(std::declval<R &>().*M)>>::min())
{
    using T = std::remove_cvref_t<decltype(std::declval<R &>().*M)>;
    return {key, [](const R &r) { return qlonglong(r.*M); }, [](R &r, qlonglong v) { r.*M = T(v); }, min,
            qlonglong(std::numeric_limits<T>::max()), fallback};
}

// Sets each listed member, to the key's value or to the row's fallback, so nothing listed keeps
// what the record held before. The prefix goes in front of the key, which lets one table serve
// several numbered parts.
template <typename R>
void read_fields(const KeyReader &in, R &record, std::initializer_list<IntField<R>> fields,
                 const QString &prefix = QString())
{
    for (const IntField<R> &f : fields)
        f.set(record, in.whole(prefix + QLatin1String(f.key), f.fallback, f.min, f.max));
}

// Writes the rows in list order. That order reaches the file, and last_written_key depends on it.
template <typename R>
void write_fields(platform::ProfileFile &out, const R &record, std::initializer_list<IntField<R>> fields,
                  const QString &prefix = QString())
{
    for (const IntField<R> &f : fields)
        out.write(object_section, prefix + QLatin1String(f.key), QString::number(f.get(record)));
}

using O = mat_osadnik;
using W = mat_osadnik_wlaz;

std::initializer_list<IntField<O>> tank_head()
{
    // An initializer_list is only a view of its array. Being static keeps that array alive after
    // the return; a local list would leave the caller with a dangling view.
    static const std::initializer_list<IntField<O>> fields = {
        int_field<O, &O::volume>("volume", 0, 0),
        int_field<O, &O::length>("length"),
        int_field<O, &O::width>("width"),
        int_field<O, &O::height>("height"),
        int_field<O, &O::height_inlet_bottom>("height_inlet_bottom"),
        int_field<O, &O::height_outlet_bottom>("height_outlet_bottom"),
        int_field<O, &O::inlet_diameter>("inlet_diameter"),
    };
    return fields;
}

// The keys begin with an underscore because they are joined to cover_prefix: "cover1" and
// "_length" make "cover1_length".
std::initializer_list<IntField<W>> cover_fields()
{
    static const std::initializer_list<IntField<W>> fields = {
        int_field<W, &W::length>("_length"),
        int_field<W, &W::width>("_width"),
        int_field<W, &W::distance_from_left>("_distance_from_left"),
        int_field<W, &W::height>("_height"),
        int_field<W, &W::extension_height>("_extension_height"),
        int_field<W, &W::max_extension_count>("_max_extension_count"),
        int_field<W, &W::filter_diameter>("_filter_diameter"),
        int_field<W, &W::filter_top_to_pipe_bottom_distance>("_filter_top_to_pipe_bottom_distance"),
    };
    return fields;
}

// Written after "r_top", "r_bottom" and "file_next". Its last row, "partition2_height", is the key
// that marks a tank file as whole, so a new row added at the end would make existing tank files
// without it count as cut short.
std::initializer_list<IntField<O>> tank_tail()
{
    static const std::initializer_list<IntField<O>> fields = {
        int_field<O, &O::distance_to_next>("distance_to_next", 500),
        int_field<O, &O::base1_distance_from_left>("base1_distance_from_left"),
        int_field<O, &O::base1_width>("base1_width"),
        int_field<O, &O::base1_height>("base1_height"),
        int_field<O, &O::base2_distance_from_right>("base2_distance_from_right"),
        int_field<O, &O::base2_width>("base2_width"),
        int_field<O, &O::basement_width>("basement_width"),
        int_field<O, &O::basement_length>("basement_length"),
        int_field<O, &O::basement_height>("basement_height"),
        int_field<O, &O::thickness>("thickness"),
        int_field<O, &O::partition1_left>("partition1_left"),
        int_field<O, &O::partition2_left>("partition2_left"),
        int_field<O, &O::partition1_height>("partition1_height"),
        int_field<O, &O::partition2_height>("partition2_height"),
    };
    return fields;
}

// Covers are indexed from 0 in the record and numbered from 1 in the file, so index 2 is "cover3".
QString cover_prefix(int i) { return QStringLiteral("cover") + QString::number(i + 1); }

using S = mat_studzienka;

// The manhole's number keys up to "height_above_terrain", in the order of writing.
std::initializer_list<IntField<S>> manhole_head()
{
    // A missing "diameter" reads as 200; the other rows default to 0.
    static const std::initializer_list<IntField<S>> fields = {
        int_field<S, &S::height_all>("height_all"),
        int_field<S, &S::height_bottom2inlet>("height_bottom2inlet"),
        int_field<S, &S::height_ordinate>("height_ordinate"),
        int_field<S, &S::diameter>("diameter", 200),
        int_field<S, &S::cover_diameter>("cover_diameter"),
        int_field<S, &S::extension_height>("extension_height"),
        int_field<S, &S::max_extension_count>("max_extension_count"),
        int_field<S, &S::cover_height>("cover_height"),
        int_field<S, &S::cone_height>("cone_height"),
        int_field<S, &S::cover_distance_from_border>("cover_distance_from_border"),
        int_field<S, &S::height_above_terrain>("height_above_terrain"),
    };
    return fields;
}

// Kept apart from the head because these two keys are written between the flags and "fittings".
std::initializer_list<IntField<S>> manhole_drop()
{
    static const std::initializer_list<IntField<S>> fields = {
        int_field<S, &S::drop_corr_y>("drop_corr_y"),
        int_field<S, &S::drop_diameter>("drop_diameter"),
    };
    return fields;
}

// The last manhole keys written. "filter_top_to_pipe_bottom_distance" closes the list and so is
// the key object_file_damage looks for in a "sump" file.
std::initializer_list<IntField<S>> manhole_filter()
{
    static const std::initializer_list<IntField<S>> fields = {
        int_field<S, &S::filter_diameter>("filter_diameter"),
        int_field<S, &S::filter_top_to_pipe_bottom_distance>("filter_top_to_pipe_bottom_distance"),
    };
    return fields;
}

// Ties a flag key to its member, so the reader and the writer walk the same table and a new flag
// needs only a new row.
struct ManholeFlag {
    const char *key;
    uint8_t S::*member;
};
constexpr ManholeFlag manhole_flags[] = {{"anchor2ground", &S::anchor2ground},
                                         {"without_bottom", &S::without_bottom},
                                         {"drop", &S::drop},
                                         {"drop_inside", &S::drop_inside}};

// Ties a single-text pipe key to its member for both directions. The table is written last for a
// pipe system, so its final row, "medium", is the key that marks such a file as whole.
struct PipeText {
    const char *key;
    QString mat_rura_typosz::*member;
};
constexpr PipeText pipe_texts[] = {{"class", &mat_rura_typosz::klasa}, {"sdr", &mat_rura_typosz::sdr},
                                   {"sn", &mat_rura_typosz::sn},       {"pn", &mat_rura_typosz::pn},
                                   {"mop", &mat_rura_typosz::mop},     {"roughness", &mat_rura_typosz::chropowatosc},
                                   {"medium", &mat_rura_typosz::medium}};

// Relies on R having the members dane_glowne and dane_dodatkowe. The second is also stamped from
// the node table's current row, so the result depends on more than the file.
template <typename R>
void read_common(const platform::ProfileFile &file, R &record)
{
    record.dane_glowne = czytaj_dane_obiekt_main(file);
    record.dane_dodatkowe = czytaj_dane_obiekt_adds(file);
}

QString key(const char *k) { return QString::fromLatin1(k); }

// The value pair of "r_top" as whole millimetres; out of range keeps 0 (noted).
void read_r_top(const KeyReader &in, mat_osadnik &o, const QString &path, ObjectFileProblems *problems)
{
    const dwie_wart pair = parse_pair(in.text(QStringLiteral("r_top"), QStringLiteral("0")));
    const double s1 = std::round(pair.s1), s2 = std::round(pair.s2);
    // The limit is symmetric, so both halves must lie within ±2147483647 after rounding; 12.6
    // becomes 13. The isfinite tests are needed because NaN compares false with the limit, and
    // converting such a value to int32_t is undefined.
    constexpr double limit = std::numeric_limits<int32_t>::max();
    if (!std::isfinite(s1) || !std::isfinite(s2) || std::fabs(s1) > limit || std::fabs(s2) > limit) {
        if (problems)
            problems->note(path, QStringLiteral("r_top"));
        // Leaves before either half is stored, so one bad half also discards the good one and the
        // pair is never mixed.
        return;
    }
    o.r_top_s1 = int32_t(s1);
    o.r_top_s2 = int32_t(s2);
}

// The type comes from `kind`, not from adds.typ. "hide" is left out on purpose of the format:
// write_object_hidden is what changes it, and saving an object keeps the stored state. "date"
// comes last and so ends the common keys.
void write_common(platform::ProfileFile &out, const ObjectToWrite &o)
{
    const auto put = [&](const char *k, const QString &v) { out.write(object_section, key(k), v); };
    put("type", o.kind);
    put("name", o.main.nazwa);
    put("description", o.adds.opis);
    put("producer", o.adds.producent);
    put("index", o.adds.indeks_kat);
    put("color", platform::colour_to_text(o.adds.kolor));
    put("material", o.adds.material);
    put("date", o.adds.data);
}

void write_manhole(platform::ProfileFile &out, const mat_studzienka &s)
{
    write_fields(out, s, manhole_head());
    // A null character is stored as "0", the same value the reader assumes for an empty "kind".
    out.write(object_section, key("kind"), s.kind.isNull() ? QStringLiteral("0") : QString(s.kind));
    out.write(object_section, key("thickness"), QString::number(s.thickness));
    out.write(object_section, key("bottom_thickness"), QString::number(s.bottom_thickness));
    // Flags are normalised on writing: a file value such as "5" is read as 1 and goes back as "1".
    for (const ManholeFlag &f : manhole_flags)
        out.write(object_section, key(f.key), s.*f.member ? QStringLiteral("1") : QStringLiteral("0"));
    write_fields(out, s, manhole_drop());
    out.write(object_section, key("fittings"), s.fittings);
    write_fields(out, s, manhole_filter());
}

// The four lists go out in joined form, and an empty list becomes an empty value, which
// split_object_list turns back into an empty list.
void write_pipe_system(platform::ProfileFile &out, const mat_rura_typosz &t)
{
    out.write(object_section, key("diameter"), join_object_list(t.srednice));
    out.write(object_section, key("thickness"), join_object_list(t.grubosci));
    out.write(object_section, key("indexes"), join_object_list(t.indeksy));
    out.write(object_section, key("length"), join_object_list(t.dlugosci));
    for (const PipeText &p : pipe_texts)
        out.write(object_section, key(p.key), t.*p.member);
}

void write_tank(platform::ProfileFile &out, const mat_osadnik &o)
{
    write_fields(out, o, tank_head());
    for (int i = 0; i < 3; ++i)
        write_fields(out, o.pokrywy[size_t(i)], cover_fields(), cover_prefix(i));
    out.write(object_section, key("r_top"), zlacz(o.r_top_s1, o.r_top_s2, 0));
    out.write(object_section, key("r_bottom"), QString::number(o.r_bottom));
    // Only the bare file name is stored, and the reader puts the folder of the tank's own file in
    // front, so the next file is looked for beside this one. "C:\kat\next.tso" is written as
    // "next.tso". Backslashes are turned first because QFileInfo does not treat them as separators
    // on every platform.
    QString next = o.file_next;
    next.replace(QChar('\\'), QChar('/'));
    // Read values lose their outer blanks, so the name is written without them.
    out.write(object_section, key("file_next"), next.isEmpty() ? QString() : QFileInfo(next).fileName().trimmed());
    write_fields(out, o, tank_tail());
}

void write_variables(platform::ProfileFile &out, const ObjectToWrite &o)
{
    const auto vars = object_variables(o.kind);
    // Cells are matched to variables by position, so variable_cells must follow the order of
    // object_variables; a variable beyond the last cell gets an empty value. For type 'b' an empty
    // cell stores an empty value and other text, the two automatic marks aside, stores "1".
    for (size_t i = 0; i < vars.size(); ++i) {
        const QString cell = int(i) < o.variable_cells.size() ? o.variable_cells.at(int(i)) : QString();
        QString value;
        if (cell == u"auto" || cell == QChar(0x00A8) || cell.isEmpty())
            value.clear();
        else if (vars[i].type == u'b')
            value = QStringLiteral("1");
        else
            value = cell;
        out.write(object_section, vars[i].key, value);
    }
}

QString lang(const char *key, const char *fallback)
{
    // The fallback is decoded as UTF-8 because it holds Polish letters; the key is plain ASCII.
    return read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The key a whole file of the kind ends with: the last one its writer writes. Only the
// kinds whose keys are fixed have one beyond the common keys; the variable lists of the
// other kinds have grown over versions.
QString last_written_key(const QString &kind)
{
    // Runs the real writer on an empty in-memory file and reads the result back, so the answer
    // follows the field tables without a second list to maintain.
    ObjectToWrite o;
    o.kind = kind;
    const QString lower = kind.toLower();
    // This test must stay in step with the branches of write_object_keys. For another kind the
    // name is replaced by "?"; as long as that belongs to no group, only the common keys are
    // written and the answer is "date".
    if (kind != u"sump" && kind != u"pipe" && !jest_obiekt2(lower, QStringLiteral("osadnikopodobne")))
        o.kind = QStringLiteral("?");
    platform::ProfileFile file = platform::ProfileFile::from_bytes(QByteArray());
    write_object_keys(file, o);
    const QStringList lines = platform::split_lines(QString::fromUtf8(file.to_bytes()));
    // Searches from the end for a line with text before "=", which passes over blank lines and the
    // section header.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (const qsizetype eq = lines.at(i).indexOf(QLatin1Char('=')); eq > 0)
            return lines.at(i).left(eq);
    return {};
}

// The file at `path` as the readers take it: a damaged file is noted, and a last line
// without its line break is left out. A missing file reads empty and is not noted.
platform::ProfileFile read_object_file(const QString &path, ObjectFileProblems *problems)
{
    const std::optional<QByteArray> bytes = platform::read_file_bytes(path);
    if (!bytes)
        return platform::ProfileFile{};
    // The damage check gets the untouched bytes. After the trimming below, a missing final line
    // break could no longer be seen.
    const QString damage = object_file_damage(*bytes);
    if (!damage.isEmpty() && problems)
        problems->note_damage(path, damage);
    // With "[object]", a newline and then "length=12", the last break is at index 8 of 18 bytes,
    // so the first 9 are kept and "length" takes its default. When there is no break at all,
    // last_break is -1 and nothing is kept.
    const qsizetype last_break = std::max(bytes->lastIndexOf('\n'), bytes->lastIndexOf('\r'));
    const bool cut_line = !bytes->isEmpty() && last_break < bytes->size() - 1;
    return platform::ProfileFile::from_bytes(cut_line ? bytes->left(last_break + 1) : *bytes);
}

// Shows the error box itself, so a caller that gets false has nothing more to report.
bool save_file(const QString &path, const platform::ProfileFile &file)
{
    QString error;
    if (file.save(path, &error))
        return true;
    platform::ui().error(read_lang_msg(QStringLiteral("msg_ObjectSaveError"),
                                       QStringLiteral("Nie można zapisać pliku obiektu: %1"))
                             .arg(path + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QChar(')'))));
    return false;
}

} // namespace

void ObjectFileProblems::note(const QString &path, const QString &key)
{
    const QString line = path + QStringLiteral(": ") + key;
    // The search through the list keeps entries unique even when one ObjectFileProblems collects
    // from several reads of the same file.
    if (!out_of_range.contains(line))
        out_of_range << line;
}

void ObjectFileProblems::note_damage(const QString &path, const QString &problem)
{
    const QString line = path + QStringLiteral(": ") + problem;
    if (!damaged.contains(line))
        damaged << line;
}

void report_object_problems(const ObjectFileProblems &problems)
{
    // Without this return a caller with nothing to report would raise an empty warning box.
    if (problems.empty())
        return;
    QStringList parts;
    if (!problems.damaged.isEmpty())
        parts << lang("msg_ObjectFileDamaged",
                      "Plik obiektu jest uszkodzony; wartości, których w nim brakuje, przyjęto domyślne:")
                     + QChar('\n') + problems.damaged.join(QChar('\n'));
    if (!problems.out_of_range.isEmpty())
        parts << lang("msg_ObjectValueOutOfRange", "Wartości spoza zakresu w pliku obiektu zastąpiono domyślnymi:")
                     + QChar('\n') + problems.out_of_range.join(QChar('\n'));
    platform::ui().warning(parts.join(QStringLiteral("\n\n")));
}

QString object_file_damage(const QByteArray &bytes)
{
    // The tests run from the broadest fault to the narrowest and the first match is returned, so a
    // file with several faults reports one.
    const platform::ProfileFile file = platform::ProfileFile::from_bytes(bytes);
    const QStringList lines = platform::split_lines(platform::decode_with_bom(bytes, platform::TextEncoding::Ansi).text);
    // all_of is true for an empty list, so a file of zero bytes counts as empty just like one of
    // blank lines.
    if (std::all_of(lines.begin(), lines.end(), [](const QString &l) { return l.trimmed().isEmpty(); }))
        return lang("msg_ObjectFileEmpty", "plik jest pusty");
    if (!file.has_section(object_section))
        return lang("msg_ObjectFileForeign", "plik nie jest plikiem obiektu (brak sekcji [object])");
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
        return fill_placeholders(lang("msg_ObjectFileCutLine",
                                      "plik urywa się w wierszu %s bez końca wiersza; tego wiersza nie wczytano"),
                                 {QString::number(lines.size())});
    // The length is measured after trimming, so outer blanks do not count towards the limit. The
    // message counts lines from 1.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines.at(i).indexOf(QLatin1Char('='));
        if (eq >= 0 && lines.at(i).mid(eq + 1).trimmed().size() > platform::profile_value_limit)
            return fill_placeholders(lang("msg_ObjectFileLongValue",
                                          "wiersz %s: wartość dłuższa niż 2047 znaków; wczytano jej początek"),
                                     {QString::number(i + 1)});
    }
    // A file cut exactly at a line end passes the tests above, and only the absence of its final
    // key shows it. The kind is taken from the file's own "type". The test is for a missing key,
    // not an empty value; a key missing further up simply takes its default on reading.
    const QString last = last_written_key(file.read(object_section, QStringLiteral("type"), QString()));
    if (!file.read(object_section, last))
        return fill_placeholders(lang("msg_ObjectFileCutShort",
                                      "plik urywa się przed kluczem „%s”, którym kończy się cały plik"),
                                 {last});
    return {};
}

QStringList split_object_list(const QString &value)
{
    // The closing separator leaves one empty piece, and only that one is dropped: "20¤25¤" and
    // "20¤25" both give two items, while "20¤¤" gives "20" and an empty item. An empty value gives
    // no items.
    QStringList items = value.split(list_separator);
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}

QString join_object_list(const QStringList &items)
{
    // The separator after the last item is what preserves an empty final item through
    // split_object_list.
    QString text;
    for (const QString &item : items)
        text += item + list_separator;
    return text;
}

namespace {

// These two overloads give a whole file and a lone section the same interface, so the templates
// below are written once for both sources.
std::optional<QString> object_value(const platform::ProfileFile &file, const QString &key)
{
    return file.read(object_section, key);
}

std::optional<QString> object_value(const platform::ProfileSection &object, const QString &key)
{
    return object.read(key);
}

template <typename Source>
mat_main main_keys(const Source &source)
{
    mat_main m;
    m.nazwa = object_value(source, QStringLiteral("name")).value_or(QString());
    return m;
}

template <typename Source>
mat_adds common_keys(const Source &source)
{
    const auto text = [&source](const QString &key) { return object_value(source, key).value_or(QString()); };
    mat_adds a;
    a.typ = text(QStringLiteral("type"));
    a.opis = text(QStringLiteral("description"));
    a.producent = text(QStringLiteral("producer"));
    a.indeks_kat = text(QStringLiteral("index"));
    a.ukryty = flag_value(object_value(source, QStringLiteral("hide")));
    // Two fallbacks are at work: a missing key is replaced by the text "clWhite" before parsing,
    // and text that cannot be parsed gives colour_white. The CAD colour is derived from the
    // result, so it has to follow.
    a.kolor = platform::colour_from_text(object_value(source, QStringLiteral("color")).value_or(QStringLiteral("clWhite")))
                  .value_or(colour_white);
    a.kolor_cad = nearest_cad_colour(a.kolor);
    a.material = text(QStringLiteral("material"));
    a.data = text(QStringLiteral("date"));
    // The node name and id come from the table's current row at the moment of the call, so reading
    // the same file with another row selected gives a different record. With no current node both
    // fields keep their initial values.
    if (const wezel *w = current_table_node()) {
        a.nazwa_wezla = w->wez;
        a.nr = w->id;
    }
    return a;
}

} // namespace

mat_main czytaj_dane_obiekt_main(const platform::ProfileFile &file) { return main_keys(file); }
mat_main czytaj_dane_obiekt_main(const platform::ProfileSection &object) { return main_keys(object); }
mat_adds czytaj_dane_obiekt_adds(const platform::ProfileFile &file) { return common_keys(file); }
mat_adds czytaj_dane_obiekt_adds(const platform::ProfileSection &object) { return common_keys(object); }

mat_studzienka czytaj_dane_studzienka(const QString &path, ObjectFileProblems *problems)
{
    const auto file = read_object_file(path, problems);
    const KeyReader in(file, path, problems);
    mat_studzienka s;
    read_common(file, s);
    read_fields(in, s, manhole_head());
    const QString kind = in.text(QStringLiteral("kind"));
    // Only the first character counts, so "12" reads as '1'.
    s.kind = kind.isEmpty() ? QChar(u'0') : kind.front();
    s.thickness = uint16_t(in.whole(QStringLiteral("thickness"), 0, 0, 65535));
    // The wall thickness serves as the default, so "thickness" must be read first. With thickness
    // 90, both a missing "bottom_thickness" and one of 70000 give 90, the latter also being noted.
    s.bottom_thickness = uint16_t(in.whole(QStringLiteral("bottom_thickness"), s.thickness, 0, 65535));
    for (const ManholeFlag &f : manhole_flags)
        s.*f.member = in.flag(key(f.key));
    read_fields(in, s, manhole_drop());
    s.fittings = in.text(QStringLiteral("fittings"));
    // Derived from the fittings text, so it has to come after that text is read.
    s.liczba_armatury = fittings_count(s.fittings);
    read_fields(in, s, manhole_filter());
    // write_manhole does not write "inlets"; saving over an existing file leaves the stored value
    // in place.
    s.inlets = in.text(QStringLiteral("inlets"));
    return s;
}

mat_rura_typosz czytaj_dane_typosz(const QString &path, ObjectFileProblems *problems)
{
    const auto file = read_object_file(path, problems);
    // Only texts are read here, so there are no range problems to collect. Damage to the file
    // still reaches `problems` through read_object_file.
    const KeyReader in(file, path, nullptr);
    mat_rura_typosz t;
    read_common(file, t);
    t.srednice = split_object_list(in.text(QStringLiteral("diameter")));
    t.grubosci = split_object_list(popraw_separator(in.text(QStringLiteral("thickness"))));
    t.indeksy = split_object_list(in.text(QStringLiteral("indexes")));
    t.dlugosci = split_object_list(in.text(QStringLiteral("length")));
    for (const PipeText &p : pipe_texts)
        t.*p.member = in.text(key(p.key));
    return t;
}

mat_osadnik czytaj_dane_osadnik(const QString &path, ObjectFileProblems *problems)
{
    const auto file = read_object_file(path, problems);
    const KeyReader in(file, path, problems);
    mat_osadnik o;
    read_common(file, o);
    read_fields(in, o, tank_head());
    for (int i = 0; i < 3; ++i)
        read_fields(in, o.pokrywy[size_t(i)], cover_fields(), cover_prefix(i));
    read_r_top(in, o, path, problems);
    o.r_bottom = uint16_t(in.whole(QStringLiteral("r_bottom"), 0, 0, 65535));
    QString next = in.text(QStringLiteral("file_next"));
    next.replace(QChar('\\'), QChar('/'));
    // The empty case is kept apart because otherwise the result would be a folder path ending in
    // "/", which looks like a next file. For "D:/lib/a.tso" the value "next.tso" becomes
    // "D:/lib/next.tso".
    o.file_next = next.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QChar('/') + next;
    read_fields(in, o, tank_tail());
    return o;
}

VariableObject czytaj_dane_vars(const QString &path, const QString &kind, ObjectFileProblems *problems)
{
    const auto file = read_object_file(path, problems);
    const KeyReader in(file, path, nullptr);
    VariableObject v;
    v.main = czytaj_dane_obiekt_main(file);
    v.adds = czytaj_dane_obiekt_adds(file);
    // Builds one text in which position identifies the variable, with "|" after each value. A
    // missing key still takes its place: an absent 'b' variable followed by a text "PE" gives
    // "0|PE|". The list comes from the caller's `kind`, not from the file's "type".
    for (const ObjectVariable &var : object_variables(kind)) {
        if (var.type == u'b')
            v.vars += in.text(var.key, QStringLiteral("0"));
        else if (var.type == u'f')
            v.vars += popraw_separator(in.text(var.key));
        else
            v.vars += in.text(var.key);
        v.vars += QChar('|');
    }
    return v;
}

void write_object_keys(platform::ProfileFile &file, const ObjectToWrite &object)
{
    // The common keys go first and the kind's own keys after them, an order last_written_key
    // relies on. Only the record that matches `kind` is used, so the others may stay at their
    // defaults. "sump" and "pipe" are compared exactly, while the groups are looked up in lower
    // case.
    write_common(file, object);
    const QString lower = object.kind.toLower();
    if (object.kind == u"sump")
        write_manhole(file, object.studzienka);
    else if (object.kind == u"pipe")
        write_pipe_system(file, object.typosz);
    else if (jest_obiekt2(lower, QStringLiteral("osadnikopodobne")))
        write_tank(file, object.osadnik);
    else if (jest_obiekt2(lower, QStringLiteral("vars")))
        write_variables(file, object);
}

bool SaveObject(const QString &path, const ObjectToWrite &object)
{
    QString error;
    // A file that exists but cannot be read is refused before anything is written. The load below
    // returns no error to test, so going on could replace contents that were never seen.
    if (QFileInfo::exists(path) && !platform::read_file_bytes(path, &error)) {
        platform::ui().error(read_lang_msg(QStringLiteral("msg_ObjectSaveError"),
                                           QStringLiteral("Nie można zapisać pliku obiektu: %1"))
                                 .arg(path));
        return false;
    }
    // Starting from the stored file is what carries over keys the writer does not touch, such as
    // "hide" and "inlets".
    auto file = platform::ProfileFile::load(path);
    write_object_keys(file, object);
    return save_file(path, file);
}

bool write_object_hidden(const QString &path, bool hidden)
{
    // Loads the file and saves it again with this one key changed, so the object's other keys need
    // not be known here.
    auto file = platform::ProfileFile::load(path);
    file.write(object_section, QStringLiteral("hide"), hidden ? QStringLiteral("1") : QStringLiteral("0"));
    return save_file(path, file);
}

#include "fuzz/checks/fuzz_checks.h"

#include "fuzz/checks/fuzz_check_support.h"
#include "objects/object_file.h"
#include "platform/text_file.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

namespace {

std::optional<QByteArray> bytes_of(const QString &path)
{
    return platform::read_file_bytes(path);
}

// Writes an object read from the input into a fresh file, reads that back and writes it
// again: both files must be the same bytes (nothing read is lost or changed on the way).
template <typename Read, typename Fill>
FuzzViolation object_round_trip(const QTemporaryDir &dir, const QString &kind, Read read, Fill fill,
                                const QString &input)
{
    ObjectToWrite first;
    first.kind = kind;
    fill(first, read(input));
    const QString a = dir.filePath(kind + "_a.tso");
    const QString b = dir.filePath(kind + "_b.tso");
    if (!SaveObject(a, first))
        return QStringLiteral("a %1 object could not be written").arg(kind);
    ObjectToWrite second;
    second.kind = kind;
    fill(second, read(a));
    if (!SaveObject(b, second))
        return QStringLiteral("a %1 object could not be written again").arg(kind);
    if (bytes_of(a) != bytes_of(b))
        return QStringLiteral("a %1 object written, read and written again changed").arg(kind);
    return std::nullopt;
}

// A whole number within its field's range must be read as it stands, not replaced.
FuzzViolation whole_kept(const platform::ProfileFile &file, const char *key, long long read, long long max)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,12}$"));
    const auto raw = file.read(object_section, QString::fromLatin1(key));
    if (!raw || !whole.match(*raw).hasMatch())
        return std::nullopt;
    const long long value = raw->toLongLong();
    if (value >= 0 && value <= max && value != read)
        return QStringLiteral("\"%1\" of %2 was read as %3").arg(*raw, QString::fromLatin1(key)).arg(read);
    return std::nullopt;
}

// The keys a manhole read gives, as a fresh file holds them.
QByteArray manhole_bytes(const mat_studzienka &s)
{
    ObjectToWrite o;
    o.kind = QStringLiteral("sump");
    o.main = s.dane_glowne;
    o.adds = s.dane_dodatkowe;
    o.studzienka = s;
    platform::ProfileFile file = platform::ProfileFile::from_bytes(QByteArray());
    write_object_keys(file, o);
    return file.to_bytes();
}

// A whole manhole file written from the input, cut at a place the input chooses: the cut
// file is either noted as damaged or reads as the same manhole (a cut of the last line
// break alone). A cut that reads a different manhole without a note is silent truncation.
FuzzViolation cut_manhole_is_noted(const QTemporaryDir &dir, const mat_studzienka &read)
{
    const QString whole_path = dir.filePath(QStringLiteral("whole.tso"));
    ObjectToWrite o;
    o.kind = QStringLiteral("sump");
    o.main = read.dane_glowne;
    o.adds = read.dane_dodatkowe;
    o.studzienka = read;
    if (!SaveObject(whole_path, o))
        return QStringLiteral("a manhole could not be written");
    const QByteArray whole = bytes_of(whole_path).value_or(QByteArray());
    if (whole.isEmpty())
        return QStringLiteral("a manhole was written empty");
    const QByteArray expected = manhole_bytes(czytaj_dane_studzienka(whole_path));
    const QString cut_path = dir.filePath(QStringLiteral("cut.tso"));
    const qsizetype at = qsizetype(qHash(whole) % size_t(whole.size()));
    if (!platform::write_file_bytes(cut_path, whole.left(at)))
        return QStringLiteral("the cut file could not be written");
    ObjectFileProblems problems;
    const mat_studzienka cut = czytaj_dane_studzienka(cut_path, &problems);
    if (problems.damaged.isEmpty() && manhole_bytes(cut) != expected)
        return QStringLiteral("a manhole file cut after %1 of %2 bytes reads another manhole without a note")
            .arg(at)
            .arg(whole.size());
    return std::nullopt;
}

} // namespace

// The object-file readers: any bytes read without a crash; a value within its field is
// read whole; a value out of range is noted (never silently replaced); a damaged file
// (empty, no "[object]", a last line without its line break) is noted and its cut last
// line is not read; a whole manhole file cut anywhere is noted or reads the same; every
// object read is written back and read again unchanged; a save into the original file
// keeps its lines that the writer does not own.
FuzzViolation check_object(const QByteArray &input)
{
    FreshProgramState state;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.tso"));
    if (!platform::write_file_bytes(path, input))
        return QStringLiteral("the input could not be written");
    const auto file = platform::ProfileFile::from_bytes(whole_lines(input));

    ObjectFileProblems problems;
    const mat_studzienka s = czytaj_dane_studzienka(path, &problems);
    const mat_osadnik t = czytaj_dane_osadnik(path, &problems);
    const bool blank = input.trimmed().isEmpty();
    if ((blank || whole_lines(input) != input || !file.has_section(object_section)) && problems.damaged.isEmpty())
        return blank ? QStringLiteral("an empty file was read without a note")
                     : QStringLiteral("a cut or foreign file was read without a note");
    if (auto v = cut_manhole_is_noted(dir, s))
        return v;
    if (auto v = whole_kept(file, "diameter", s.diameter, 65535))
        return v;
    if (auto v = whole_kept(file, "volume", t.volume, std::numeric_limits<int32_t>::max()))
        return v;
    if (auto v = whole_kept(file, "cover2_height", t.pokrywy[1].height, 65535))
        return v;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (const auto raw = file.read(object_section, QStringLiteral("diameter"));
        raw && whole.match(*raw).hasMatch() && s.diameter != raw->toLongLong() && s.diameter == 200 &&
        !problems.out_of_range.contains(path + QStringLiteral(": diameter")))
        return QStringLiteral("an out-of-range diameter was replaced without a note");

    if (auto v = object_round_trip(
            dir, QStringLiteral("sump"), [](const QString &p) { return czytaj_dane_studzienka(p); },
            [](ObjectToWrite &o, const mat_studzienka &r) {
                o.main = r.dane_glowne;
                o.adds = r.dane_dodatkowe;
                o.studzienka = r;
            },
            path))
        return v;
    if (auto v = object_round_trip(
            dir, QStringLiteral("osadnik"), [](const QString &p) { return czytaj_dane_osadnik(p); },
            [](ObjectToWrite &o, const mat_osadnik &r) {
                o.main = r.dane_glowne;
                o.adds = r.dane_dodatkowe;
                o.osadnik = r;
            },
            path))
        return v;
    if (auto v = object_round_trip(
            dir, QStringLiteral("pipe"), [](const QString &p) { return czytaj_dane_typosz(p); },
            [](ObjectToWrite &o, const mat_rura_typosz &r) {
                o.main = r.dane_glowne;
                o.adds = r.dane_dodatkowe;
                o.typosz = r;
            },
            path))
        return v;

    // Saving into the input keeps every comment line where it was, in order.
    const QStringList before = platform::split_lines(platform::decode_with_bom(input, platform::TextEncoding::Ansi).text);
    ObjectToWrite o;
    o.kind = QStringLiteral("sump");
    o.studzienka = s;
    if (!SaveObject(path, o))
        return QStringLiteral("an object could not be saved into the input");
    const auto after_bytes = bytes_of(path);
    const QStringList after =
        platform::split_lines(platform::decode_with_bom(after_bytes.value_or(QByteArray()), platform::TextEncoding::Ansi).text);
    qsizetype at = 0;
    for (const QString &line : before) {
        if (!line.trimmed().startsWith(QChar(';')) || line.contains(QChar(0xFFFD)))
            continue;
        const qsizetype found = after.indexOf(line, at);
        if (found < 0)
            return QStringLiteral("a save lost the comment line '%1'").arg(shown(line));
        at = found + 1;
    }
    return std::nullopt;
}

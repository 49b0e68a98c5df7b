#pragma once
#include "core/model/value_pair_codec.h"
#include "core/records/granica_opis.h"
#include "core/records/kolizja.h"
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"
#include "core/records/oslonowa.h"
#include "core/records/przekroj.h"
#include "core/records/rzedne_npm.h"
#include "core/records/teren_opis.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

// The field order of every list line of the project file, one table per line kind: the
// writer writes the fields in table order, the reader reads them by their position in
// the table, and the tests compare records field by field through it.

// How a field is written and read. Integers are written in decimal; an integer, real,
// text or colour field that is absent, or whose value is no number or out of the
// member's range (noted in the log), keeps the blank record's value.
enum class ListFieldForm : uint8_t {
    whole,           // integer; read with "." and "," normalised first
    raw_whole,       // integer, read as it stands
    whole_pair,      // two integers: one value when both are equal, else "s1/s2"; read as
                     // a value pair, each side rounded
    real,            // general format, 15 significant digits; a present empty field is 0
    flag,            // "1" or "0"; read true only for the exact text "1"
    text,            // list_text(); absent: `absent_text` when given
    normalised_text, // text of numbers whose "." and "," become the system separator
                     // when written and when read, as every number of the file
    soil,            // soil column of a cross section (soil_text()), read as it stands
    colour,          // colour text ("clRed", "$00BBGGRR"); empty or absent: white
    letter,          // one letter, "0" for none; an empty or absent field reads as '0'
    fixed_zero,      // always "0"; stores nothing
    empty,           // always empty; stores nothing
    // Forms of the keys of a pipe-system section, one value per key:
    value,                 // a whole value (value_text()), read as it stands; an empty or
                           // absent value reads as `absent_text` when given
    value_list,            // list entries, each followed by "¤" (list_text())
    normalised_value_list, // the same, "." and "," becoming the system separator when
                           // written and when read
};

// A field's value as the tables pass it: integers and colours as long long, reals as
// double, texts and letters as QString, a whole pair as two long longs, a list as
// QStringList.
using ListFieldValue = std::variant<long long, double, QString, std::pair<long long, long long>, QStringList>;

template <typename R>
struct ListField {
    const char *name; // member path in the record ("dane_dodatkowe.nr", "pokrywy[1].width")
    ListFieldForm form;
    // The member's value and its setter; null for a field that stores nothing.
    ListFieldValue (*get)(const R &) = nullptr;
    void (*set)(R &, const ListFieldValue &) = nullptr;
    long long min = 0; // range of an integer member
    long long max = 0;
    const char16_t *absent_text = nullptr;
    // A field with a reading rule of its own (older forms, values that depend on other
    // fields) reads through this instead of by its form; `index` is the field's position.
    void (*read)(const FieldReader &f, int index, R &record) = nullptr;
    // The same for writing.
    QString (*write)(const R &) = nullptr;
};

template <typename R>
struct ListLine {
    const char *prefix; // key prefix; the entry's index from 0 follows
    std::span<const ListField<R>> fields;
    bool each_field_ends = false; // every field followed by "¤" (else only between fields)
};

// Lines of a profile section.
extern const ListLine<kolizja> crossing_line;      // "ko"
extern const ListLine<oslonowa> tube_line;         // "ro"
extern const ListLine<przekroj> section_line;      // "pr"
extern const ListLine<teren_opis> terrain_line;    // "te"
extern const ListLine<granica_opis> boundary_line; // "gr"
extern const ListLine<rzedne_npm> ordinate_line;   // "rz"
extern const ListLine<mat_osadnik> tank_line;      // "m_os", after the lists
// Lines of section "[sumps]".
extern const ListLine<mat_studzienka> manhole_line; // "m_st"

// The keys of a pipe-system section ("pipe1", "pipe2", ...) in the order they are
// written; a field's name is its key. The CAD colour is not stored: it is the palette
// colour nearest to the colour.
extern const std::span<const ListField<mat_rura_typosz>> pipe_section_keys;

// The text of one field of form `form` holding `value`.
QString list_field_text(ListFieldForm form, const ListFieldValue &value);
// The value field `index` of `f` gives a field of form `form` whose member now holds
// `current`; none when the member keeps its value.
std::optional<ListFieldValue> read_list_field(const FieldReader &f, int index, ListFieldForm form,
                                              const ListFieldValue &current, long long min, long long max,
                                              const char16_t *absent_text);

// The value of a line of `line`'s kind for `record` (without its key).
template <typename R>
QString list_line_value(const ListLine<R> &line, const R &record)
{
    QString value;
    for (std::size_t i = 0; i < line.fields.size(); ++i) {
        const ListField<R> &field = line.fields[i];
        if (i > 0 && !line.each_field_ends)
            value += list_separator;
        value += field.write ? field.write(record) : list_field_text(field.form, field.get ? field.get(record) : 0LL);
        if (line.each_field_ends)
            value += list_separator;
    }
    return value;
}

// One line per entry: the line's prefix and the entry's index from 0, "=", the value.
template <typename R>
void write_list_lines(const ListLine<R> &line, const std::vector<R> &entries, QStringList &lines)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        lines << QLatin1String(line.prefix) + QString::number(i) + QLatin1Char('=') + list_line_value(line, entries[i]);
}

// A real field of a list entry beyond the rule of the file (beyond_computation).
struct ListFieldBeyond {
    std::size_t entry = 0;
    const char *field = nullptr; // its name in the table
    double value = 0.0;
};

// The first real field of `entries`, entry by entry in table order, that lies beyond the
// rule of the file; none when every one passes.
template <typename R>
std::optional<ListFieldBeyond> first_field_beyond_file(const ListLine<R> &line, const std::vector<R> &entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const ListField<R> &field : line.fields)
            if (field.form == ListFieldForm::real && field.get)
                if (const double value = std::get<double>(field.get(entries[i])); beyond_computation(value))
                    return ListFieldBeyond{i, field.name, value};
    return std::nullopt;
}

// Fills `record` from the fields of `f` (not blank) by `line`'s table.
template <typename R>
void read_list_line(const ListLine<R> &line, const FieldReader &f, R &record)
{
    for (std::size_t i = 0; i < line.fields.size(); ++i) {
        const ListField<R> &field = line.fields[i];
        if (field.read) {
            field.read(f, int(i), record);
        } else if (field.set) {
            const auto value = read_list_field(f, int(i), field.form, field.get(record), field.min, field.max,
                                               field.absent_text);
            if (value)
                field.set(record, *value);
        }
    }
}

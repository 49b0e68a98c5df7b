#pragma once
#include "core/records/dwie_wart.h"
#include "core/records/mat_adds.h"
#include "files/project/project_reader_log.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <string_view>

// Conversions of the project reader. "Normalised" means "." and "," are first turned
// into the system's decimal separator.

// A number; nullopt for a text that is none (an empty text included).
std::optional<double> read_real(QStringView text);
// The same of UTF-8 bytes (a node-column cell as it stands in the file).
std::optional<double> read_real(std::string_view utf8);
// The writer's form of a number at p: "-" and digits with an optional point ("." or ",")
// and digits, when they make an integer of at most 19 digits up to 2^53. That integer and
// the power of ten are exact, so one division rounds as from_chars rounds. Returns the
// position after the number, or nullptr (nothing stored) for anything else, which then
// goes the general way.
const char *scan_plain_decimal(const char *p, const char *end, double *out);
// The writer's form of an integer: digits, at most 18, with an optional minus before
// them; nullopt for any other text, which then goes the general way.
std::optional<long long> read_plain_integer(std::string_view utf8);
std::optional<long long> read_plain_integer(QStringView text);
// An integer, normalised first when `normalise`; nullopt for a text that is none.
std::optional<long long> read_integer(const QString &text, bool normalise = true);

// An integer in [min, max]; nullopt, noted in the log at `line`, for a text that is no
// integer (an empty text included) or out of the range.
std::optional<long long> read_integer_in(const QString &text, long long min, long long max, bool normalise, int line,
                                         ProjectReadLog &log);

// A cell read by the value-pair codec's rules, quietly: one number gives both sides; with
// a "/" an empty half is 0. `ok` is false (and both sides 0) for a text that is no number.
struct CellPair {
    dwie_wart value;
    bool ok = true;
};
CellPair read_cell_pair(QStringView text);
CellPair read_cell_pair(std::string_view utf8);

// A colour name or "$" number; a blank text is white, and so (noted in the log at `line`)
// is a text that is no colour.
colour_value read_colour(const QString &text, int line, ProjectReadLog &log);

// Messages of the reader.
QString out_of_range_text(const QString &value);
QString malformed_text(const QString &value);

// A number read from `text` at `line` (a node's, a list field's or a profile's) that lies
// beyond the rule of a number in the file (beyond_computation; either side of a pair):
// noted with the out-of-range message, and the side beyond reads 0, so that the
// recomputation of the opening computes with numbers. What the program worked out from
// measures and saved reads as it stands.
void hold_to_computation(dwie_wart &value, const QString &text, int line, ProjectReadLog &log);
void hold_to_computation(double &value, const QString &text, int line, ProjectReadLog &log);

// The fields of one list value ("ko0", "m_os3", "m_st0", ...). A field that is absent
// takes the default the caller names; a present empty number field is 0; a field that is
// no number, or out of its type's range, is noted in the log and takes the default; a real
// one beyond what the file may hold reads as hold_to_computation() reads it.
class FieldReader {
public:
    // `each_field_ends`: every field is followed by "¤" (the last one too); else "¤" stands
    // only between fields, and a value ending in "¤" ends with an empty field.
    FieldReader(const QString &value, int line, ProjectReadLog &log, bool each_field_ends = true);

    // The value held no "¤": the entry stays blank.
    bool blank() const { return fields_.isEmpty(); }
    int count() const { return int(fields_.size()); }
    bool has(int i) const { return i >= 0 && i < fields_.size(); }

    QString text(int i, const QString &absent = {}) const { return has(i) ? fields_.at(i).toString() : absent; }
    // True only for the exact text "1".
    bool flag(int i, bool absent = false) const { return has(i) ? fields_.at(i) == u"1" : absent; }
    double real(int i, double absent = 0.0) const;
    template <typename T> T integer(int i, T absent, bool normalise = true) const
    {
        const auto v = whole(i, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), normalise);
        return v ? static_cast<T>(*v) : absent;
    }
    // A colour name or "$" number; an empty or absent field is white.
    colour_value colour(int i) const;
    // Both sides by the pair codec.
    dwie_wart pair(int i) const;
    // Notes a problem of this value.
    void warn(const QString &text) const { log_.warn(line_, text); }
    // Field i as an integer in [min, max], normalised first when `normalise`; none when
    // absent, and (noted) when no integer or out of range. A present empty field is 0.
    std::optional<long long> whole(int i, long long min, long long max, bool normalise) const;

private:
    // Numbers are read from the fields as they stand in the value: only a text field is
    // copied out.
    QString value_;
    QList<QStringView> fields_; // views into value_
    int line_;
    ProjectReadLog &log_;
};

#pragma once
#include <QChar>
#include <QString>

#include <functional>
#include <vector>

// The rows of the object editor beyond the eight common ones, by kind: title, type letter,
// marker, how the value is shown from the working records and how an edited text is taken
// back (null: the row is not taken back). A take-back returns false, after the program's
// message, when the text is no number or lies outside the field's range.
struct EditorRow {
    QString title;
    QChar type;
    QString marker;
    std::function<QString()> show;
    std::function<bool(const QString &)> take;
};

// The rows of a tank-like kind, of "sump" and of "pipe"; an empty list for other kinds.
std::vector<EditorRow> record_rows(const QString &kind);

// The language key whose "¤"-separated value may replace the titles of the kind's own
// rows ("muv_TitlesTanks", "muv_TitlesSumps", ...); empty for none.
QString kind_titles_key(const QString &kind);

// The word of a manhole kind letter or a pipe system's medium letter (from the language
// file's MostUsedValues), or the letter itself when it has none.
QString manhole_kind_word(QChar kind);
QString medium_word(const QString &medium);
// -1 "brak", 0 "auto", others the number.
QString extension_count_text(int value);
// The letter of a manhole kind's pick-list key ("muv_standard" 's' ... "muv_pump" 'p'),
// QChar() for another key.
QChar manhole_kind_letter(const QString &key);

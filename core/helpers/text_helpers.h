#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Text helpers used by every part of the program.

// Replaces the first occurrence of the pattern and searches again from the start until
// none is left, so runs collapse ("  " -> " " turns any run of blanks into one blank).
// An empty pattern or text gives the text. A replacement that holds its pattern would
// never end; it is replaced in one pass instead.
QString zamien_wszystko(const QString &pattern, const QString &replacement, const QString &text);

// One left-to-right pass replacing every occurrence, optionally ignoring letter case.
QString zamien_tekst(const QString &pattern, const QString &replacement, const QString &text,
                     bool ignore_case);

// count 0: deletes occurrences until none is left; else deletes the first occurrence
// `count` times.
QString usun_tekst(const QString &text, const QString &pattern, int count);

// A key that two texts share exactly when QString::compare with Qt::CaseInsensitive finds
// them equal (each code point case-folded; an unpaired surrogate kept as it is): a hash
// key for names compared regardless of letter case.
QString case_insensitive_key(const QString &text);

// "ąćęłńóśżźĄĆĘŁŃÓŚŻŹ" -> "acelnoszzACELNOSZZ".
QString bez_polskich_znakow(const QString &text);

// Replaces every occurrence of a DXF special code (any letter case): "%%p" by "±", any
// other code (the callers pass "%%d") by "°".
QString kod_dxf_na_znak(const QString &text, const QString &code);

// a when the flag is set, else b, as a one-character text ("1" and "0" of stored switches).
QString znak_jesli(bool flag, QChar a, QChar b);

// The text without the characters \ / ? : * " > < | and "." that a file name cannot hold.
QString bezpieczna_nazwa_pliku(const QString &text);

// The lower-cased name that follows the first occurrence of a two-character tag prefix
// ("@_", "<_", "</"); empty when the prefix is missing. Outside quotes the name ends at
// tab, CR, LF, 0x0E, 0x0F, blank, the double quote, ( ) * + , - . / ; < > @ [ ] ^ ~ and the
// Polish quotes „ and ” (also in their old one-byte codes 0x84 and 0x94). After a "|" has
// been taken, each apostrophe switches quote mode, in which only "|" ends the name.
// `taken`, when given, receives how many characters of the text after the prefix the name
// took (lower-casing may change the length of the name itself).
QString wartosc_parametru(QStringView text, const QString &prefix, qsizetype *taken = nullptr);

// Splits the lines of a document template so that each block "<_name>...</name>" stands on
// its own line with its "<" turned into 0x0E and its closing ">" into 0x0F; a closing tag
// of a block opened earlier in the line is marked the same way and ends a line. Returns
// the new lines joined by CR LF; for the extension "htm" a blank remainder of a line is
// dropped.
QString podziel_znaczniki(const QString &text, const QString &extension);

// A table as tab-separated text: the cells of each row joined by tabs, every row ended by
// CR LF. A tab or line break inside a cell becomes a blank, so that each row stays one
// line with its cells in their columns. No rows give the empty text.
QString tab_separated_text(const QList<QStringList> &rows);

// A text as a field of a project-file list keeps it: without the list separator "¤", which
// the writer drops. What an edit stores in the project is what the file will give back.
// The rule of every annotation text as it comes in (ListText, core/records/entered_text.h).
QString bez_separatora_listy(const QString &text);

// A node's name as it comes into the project, however it comes (typed, pasted, set in bulk,
// imported, replaced, inserted): without "¤" (above) and without "*", which a saved name
// holds only as the older mark that has the opening clear the node's terrain and then
// drop the mark. A name kept with either would not open as it was. The class of a node's
// name applies it to every name written (core/model/node_name.h); only the readers of a
// saved file take a name as the file holds it.
QString entered_node_name(const QString &text);

// A profile's name as it comes into the project: without "¤" and without the blanks
// around it, which the project file does not give back (ProfileName,
// core/records/entered_text.h).
QString entered_profile_name(const QString &text);

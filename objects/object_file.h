#pragma once
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"
#include "platform/profile_file.h"

#include <QString>
#include <QStringList>

// Object files (".tso"): one catalogue object a file, section "[object]", read and written
// key by key (platform/profile_file.h). Lengths are whole millimetres, wall thicknesses
// tenths of a millimetre, booleans "1"/"0" (any non-zero whole number reads true), lists
// inside one value separated by "¤".
//
// Reading never stops half-way: a key that is absent, or whose value is no whole number,
// takes its default; a whole number that does not fit its field also keeps the default
// and is noted in the problems (each file and key once), which the caller reports, as is
// a damaged file (object_file_damage).

inline const QString object_section = QStringLiteral("object");
inline const QString object_extension = QStringLiteral("tso");

// Keys whose values were out of range, "file: key" each once, and files read damaged,
// "file: what is wrong" each once.
struct ObjectFileProblems {
    QStringList out_of_range;
    QStringList damaged;
    void note(const QString &path, const QString &key);
    void note_damage(const QString &path, const QString &problem);
    bool empty() const { return out_of_range.isEmpty() && damaged.isEmpty(); }
};

// Shows the problems in one warning ("msg_ObjectFileDamaged" over the damaged files,
// "msg_ObjectValueOutOfRange" over the values); nothing when none.
void report_object_problems(const ObjectFileProblems &problems);

// What is wrong with an object file's bytes as a whole, as the program's text; empty for a
// sound file. An empty file and one without "[object]" (binary, some other file) hold no
// object; a last line without its line break was cut off (the readers leave it out, so a
// cut number is not read as a smaller one); a file of a kind whose keys are fixed (a
// manhole, a pipe system, a tank) that lacks the key its writer writes last was cut at a
// line end. The readers note such a file in the problems and read what it holds.
QString object_file_damage(const QByteArray &bytes);

// The key "name".
mat_main czytaj_dane_obiekt_main(const platform::ProfileFile &file);
// The same from the section "object" alone (platform::ProfileSection), as the library scan reads it.
mat_main czytaj_dane_obiekt_main(const platform::ProfileSection &object);
// The other common keys ("type", "description", "producer", "index", "hide", "color",
// "material", "date"; colour white when missing or unreadable, with its nearest CAD
// colour), stamped with the node of the node table's current row (its name and id) when
// the profile shown has nodes.
mat_adds czytaj_dane_obiekt_adds(const platform::ProfileFile &file);
mat_adds czytaj_dane_obiekt_adds(const platform::ProfileSection &object);

// The typed readers: the common part (both readers above) and the keys of the kind.
mat_studzienka czytaj_dane_studzienka(const QString &path, ObjectFileProblems *problems = nullptr);
mat_rura_typosz czytaj_dane_typosz(const QString &path, ObjectFileProblems *problems = nullptr);
// `file_next` becomes the folder of `path`, "/" and the value (empty stays empty).
mat_osadnik czytaj_dane_osadnik(const QString &path, ObjectFileProblems *problems = nullptr);

// A variable-list object: its common part and the variable text of `kind`'s variables
// (objects/variable_lists.h), both parts in one text.
struct VariableObject {
    mat_main main;
    mat_adds adds;
    QString vars;
};
VariableObject czytaj_dane_vars(const QString &path, const QString &kind, ObjectFileProblems *problems = nullptr);

// What an object file holds for one object being written.
struct ObjectToWrite {
    QString kind;
    mat_main main;
    mat_adds adds;
    mat_studzienka studzienka;
    mat_rura_typosz typosz;
    mat_osadnik osadnik;
    // Variable-list kinds: the value cells of the editor rows from row 9, in list order.
    QStringList variable_cells;
};

// Writes the common keys ("hide" excepted) and the keys of the kind into the file, in the
// file's own order of writing; keys the writer does not write stay as they were.
void write_object_keys(platform::ProfileFile &file, const ObjectToWrite &object);
// Loads `path` (a missing file is made), writes the keys and saves it at once. False
// after the error box ("msg_ObjectSaveError", naming the file) when it cannot be written;
// the file is then as it was.
bool SaveObject(const QString &path, const ObjectToWrite &object);

// Flips "hide" in the file; false (after the error box) when it cannot be written.
bool write_object_hidden(const QString &path, bool hidden);

// The list form of a pipe-system value: items separated by "¤", a trailing one adds no
// item. And back: each item followed by "¤".
QStringList split_object_list(const QString &value);
QString join_object_list(const QStringList &items);

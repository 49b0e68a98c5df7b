#pragma once
#include <QString>
#include <QStringList>

// Where a document made from a template may go. A template may come from anyone, so its
// header must not be able to name a file of the program: the document is written only
// into `folder` (beside the project or the projects folder), under a plain file name, and
// never as a file of a type the program reads or keeps.

// Why `file_name` (name and type, as the header fills them) must not be written into
// `folder`, as the program's message naming the template `szablon`; empty when it may.
// Refused: a name with a folder part, "..", a leading dot or control characters; the types
// the program reads (".ini", ".lng", ".trs", ".~tr", ".kst", ".rms", ".tso", ".wzr",
// ".~zr", ".dxf") and the project's ".bak" and ".err" copies; a folder that is the
// configuration folder or lies in its "objects" or "templates" folder. A link in the
// document's place is judged by the file the write replaces, the end of its whole chain.
QString document_output_refusal(const QString &folder, const QString &file_name, const QString &szablon);

// Whether the document may be written to `path`: true when no file is there (or a folder,
// which the write then refuses with its message), else the user is asked whether to
// replace it; through a link, the question names the file the write replaces.
bool document_may_replace(const QString &path);

// The program's message `key` of the documents (the language file's text, else `fallback`)
// with its "%s" filled from `values` in order.
QString document_message(const char *key, const char *fallback, const QStringList &values);

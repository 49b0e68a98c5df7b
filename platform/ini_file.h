#pragma once
#include "platform/ini_document.h"
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// INI files on disk: the settings, project, estimate and language files of the program.
namespace platform {

// The encoding of an INI file's bytes, found as the program's readers find it: the file
// is read as ANSI (Windows-1250) to take the key `utf` of section `format`; "1" means
// UTF-8, anything else ANSI. A byte-order mark settles it beforehand (a UTF-8 mark means
// UTF-8 even without the key). *bom tells whether a mark is present.
TextEncoding ini_encoding(const QByteArray &bytes, bool *bom = nullptr);

// The text of an INI file's bytes, decoded in the encoding ini_encoding() finds, its
// byte-order mark skipped. Every reader of the program's INI files (settings, project,
// language) decodes through here.
DecodedText decode_ini_bytes(const QByteArray &bytes);

struct IniFile {
    IniDocument document;
    TextEncoding encoding = TextEncoding::Ansi;
    bool bom = false;
    bool exists = false; // false: missing or unreadable, the document is empty
};

// Decodes by ini_encoding() and parses.
IniFile parse_ini_bytes(const QByteArray &bytes);
// A missing or unreadable file gives an empty document (every key then takes its default).
IniFile read_ini_file(const QString &path);

// Writes the whole document as UTF-8 with a byte-order mark and CR LF line ends, with
// [format] utf=1 set, through write_file_bytes.
bool write_ini_file(const QString &path, const IniDocument &document, QString *error = nullptr);

struct IniKeyUpdate {
    QString section;
    QString key;
    QString value; // line breaks in it become blanks
};

// Updates single keys of a file in place and keeps everything else: the order of the
// lines, other keys and comments, the file's encoding (as ini_encoding() finds it), its
// byte-order mark and its line breaks. An existing key gets the new value on its (last)
// line; a missing key is added after the last entry of its section; a missing section is
// appended at the end. A missing file is created in `new_file_encoding` (UTF-8 files get
// a mark and [format] utf=1). Characters an ANSI file cannot hold become "?".
// An unreadable file is left alone and false returned. `last_step`, when given, then shapes
// the lines before they are written (a file's own closing lines).
bool update_ini_keys(const QString &path, const std::vector<IniKeyUpdate> &updates,
                     QString *error = nullptr, TextEncoding new_file_encoding = TextEncoding::Ansi,
                     const std::function<void(QStringList &)> &last_step = {});

// The same on lines in memory.
void update_ini_lines(QStringList &lines, const IniKeyUpdate &update);

} // namespace platform

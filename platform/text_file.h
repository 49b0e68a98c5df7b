#pragma once
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file reading and writing. On failure *error (when given) receives the system's
// reason.
namespace platform {

std::optional<QByteArray> read_file_bytes(const QString &path, QString *error = nullptr);
// The rest of an open file (a descriptor the caller opened and closes), to its end.
// `short_read_is_end`: the file lies on a file system that reads a regular file whole up to
// what is asked (see OpenFolder), so a read that gives less has met the end and no further
// read is made to see it.
std::optional<QByteArray> read_open_file(int fd, bool short_read_is_end = false);
// Whether the file at `path` now holds exactly `bytes`: compared block by block, so that a
// large file is never held twice. False when it cannot be read.
bool file_holds_bytes(const QString &path, const QByteArray &bytes);

// Every whole-file write of the program goes through here. The bytes go into a new file
// beside the target (through file_write_layer()), block by block, each block written and
// flushed and checked; the new file is synced to disk and its size compared with the bytes
// meant; only then does it replace the target (the target of a symbolic link), keeping the
// target's permissions. True only when all of that succeeded; on any failure the target
// is as it was and the new file is gone. A target that exists but cannot be written fails.
// New files that a killed write of the same target left beside it (its name, ".~" and a
// base-36 number; unchanged for a minute and locked by no running write) are removed first.
bool write_file_bytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The file a write to `path` replaces: the end of a chain of symbolic links (however many
// links it has), else `path` itself; for a chain that leads nowhere, its first link's
// target.
QString replaced_file(const QString &path);

// Reads a text file: a byte-order mark decides the encoding, else `fallback`.
std::optional<DecodedText> read_text_file(const QString &path, TextEncoding fallback,
                                          QString *error = nullptr);
bool write_text_file(const QString &path, const QString &text, TextEncoding encoding, bool bom,
                     QString *error = nullptr);

} // namespace platform

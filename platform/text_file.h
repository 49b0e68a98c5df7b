#pragma once
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file reading and writing. Every whole-file write goes through QSaveFile: the new
// content is written beside the file and renamed over it, so a failed save leaves the
// previous file intact. On failure *error (when given) receives the system's reason.
namespace platform {

std::optional<QByteArray> read_file_bytes(const QString &path, QString *error = nullptr);
bool write_file_bytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Reads a text file: a byte-order mark decides the encoding, else `fallback`.
std::optional<DecodedText> read_text_file(const QString &path, TextEncoding fallback,
                                          QString *error = nullptr);
bool write_text_file(const QString &path, const QString &text, TextEncoding encoding, bool bom,
                     QString *error = nullptr);

} // namespace platform

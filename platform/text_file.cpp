#include "platform/text_file.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

std::optional<QByteArray> read_file_bytes(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool write_file_bytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<DecodedText> read_text_file(const QString &path, TextEncoding fallback, QString *error)
{
    const auto bytes = read_file_bytes(path, error);
    if (!bytes)
        return std::nullopt;
    return decode_with_bom(*bytes, fallback);
}

bool write_text_file(const QString &path, const QString &text, TextEncoding encoding, bool bom,
                     QString *error)
{
    return write_file_bytes(path, encode_with_bom(text, encoding, bom), error);
}

} // namespace platform

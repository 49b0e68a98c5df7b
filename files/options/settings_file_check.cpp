/*
 * Decides whether a settings file is whole and puts the finding to the user. settings_file_damage
 * reads the file and settings_bytes_damage checks it, from the raw bytes through the end line to
 * the blocks present; the first check that fails gives the reason, and nullopt means no damage was
 * found. The warning and the exit question both build their message from that reason.
 */
#include "files/options/settings_file_check.h"

#include "core/helpers/lang_texts.h"
#include "files/options/settings_end_mark.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <initializer_list>

namespace {

// The blocks of `group` the document lacks when it has some of them but not all.
QStringList missing_from_group(const platform::IniDocument &document, std::initializer_list<const char *> group)
{
    QStringList missing;
    for (const char *section : group)
        if (!document.has_section(QLatin1String(section)))
            missing << QLatin1Char('[') + QLatin1String(section) + QLatin1Char(']');
    // A group missing as a whole is no damage, only a partial one is: with warstwy and linie there
    // but not font the result is "[font]", with none of the three it is empty.
    return missing.size() == qsizetype(group.size()) ? QStringList() : missing;
}

QStringList missing_blocks(const platform::IniDocument &document)
{
    QStringList missing;
    if (!document.has_section(QStringLiteral("inne")))
        missing << QStringLiteral("[inne]");
    missing << missing_from_group(document, {"warstwy", "linie", "font"});
    return missing;
}

QString damaged_file_text(const QString &plik, const QString &why)
{
    return read_lang_msg(QStringLiteral("msg_SettingsFileCut"), QStringLiteral("Plik ustawień jest niekompletny lub uszkodzony:"))
           + QLatin1Char('\n') + QDir::toNativeSeparators(plik) + QLatin1Char('\n') + why;
}

} // namespace

std::optional<QString> settings_bytes_damage(const QByteArray &bytes)
{
    // Comes before decoding, on the bytes themselves, so UTF-16 text with Latin letters is refused
    // here too, as it holds zero bytes.
    if (bytes.contains('\0'))
        return read_lang_msg(QStringLiteral("msg_SettingsFileNotText"), QStringLiteral("Plik nie jest plikiem tekstowym."));
    // Whatever the last line holds, a missing line break after it counts as a cut. An empty file
    // passes this check and is caught below by its lack of [inne].
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        return read_lang_msg(QStringLiteral("msg_SettingsFileEndsInBlock"),
                             QStringLiteral("Plik kończy się w środku bloku: ostatni wiersz jest ucięty."));
    const QString text = platform::decode_ini_bytes(bytes).text;
    const platform::IniDocument document = platform::IniDocument::parse(text);
    // Asked before the blocks, so that a file cut at a line end is reported as cut and not merely
    // as lacking blocks. A file without the announcement goes on to the block check.
    if (settings_end_missing(document, text))
        return settings_end_present(document)
                   ? read_lang_msg(QStringLiteral("msg_SettingsFileLinesAfterEnd"),
                                   QStringLiteral("Po wierszu końca [koniec] stoją dalsze bloki, które mogły zostać "
                                                  "ucięte."))
                   : read_lang_msg(QStringLiteral("msg_SettingsFileCutAtLineEnd"),
                                   QStringLiteral("Plik urywa się przed wierszem końca [koniec]: dalsza część jest "
                                                  "ucięta."));
    if (const QStringList missing = missing_blocks(document); !missing.isEmpty())
        return read_lang_msg(QStringLiteral("msg_SettingsFileLacksBlocks"), QStringLiteral("Brak bloków:"))
               + QLatin1Char(' ') + missing.join(QStringLiteral(", "));
    return std::nullopt;
}

std::optional<QString> settings_file_damage(const QString &plik)
{
    // A file that does not exist is not damaged, whereas one that exists but cannot be read is,
    // with the system's reason added when there is one.
    if (!QFileInfo::exists(plik))
        return std::nullopt;
    QString error;
    const auto bytes = platform::read_file_bytes(plik, &error);
    if (!bytes)
        return read_lang_msg(QStringLiteral("msg_SettingsFileUnreadable"), QStringLiteral("Nie można odczytać pliku."))
               + (error.isEmpty() ? QString() : QLatin1Char(' ') + error);
    return settings_bytes_damage(*bytes);
}

// True when the warning was shown. The function changes no setting itself, though its message says
// that the defaults were taken.
bool warn_if_settings_damaged(const QString &plik)
{
    const auto damage = settings_file_damage(plik);
    if (!damage)
        return false;
    platform::ui().warning(damaged_file_text(plik, *damage) + QLatin1Char('\n')
                           + read_lang_msg(QStringLiteral("msg_SettingsDefaultsTaken"),
                                           QStringLiteral("Przyjęto wartości domyślne.")));
    return true;
}

bool exit_settings_confirmed(const QString &plik)
{
    // The file is checked afresh at each call, and a whole or missing one is confirmed without a
    // question. For a damaged one, any answer but Yes counts as a refusal.
    const auto damage = settings_file_damage(plik);
    if (!damage)
        return true;
    const QString question = damaged_file_text(plik, *damage) + QLatin1Char('\n')
                             + read_lang_msg(QStringLiteral("msg_SettingsDamagedWriteQuestion"),
                                             QStringLiteral("Zapisać w nim mimo to stan okna i listy ostatnich plików?"));
    return platform::ui().ask(question, platform::Buttons::YesNo) == platform::Answer::Yes;
}

#include "fuzz/checks/fuzz_checks.h"

#include "files/options/settings_end_mark.h"
#include "files/options/settings_file_check.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// The settings files of the check, in a folder that lives as long as the process.
QString scratch_file(const char *name)
{
    static QTemporaryDir dir;
    return dir.filePath(QLatin1String(name));
}

QStringList settings_lines(const QString &plik, const QString &mode)
{
    QStringList lines;
    zapisz_opcje_ll(plik, mode, lines);
    return lines;
}

// The file read in `mode`, written, read again and written again.
FuzzViolation settings_round_trip(const QString &input_file, const QString &mode, FreshProgramState &state)
{
    state.reset();
    czytaj_opcje(input_file, mode);
    const QString written_file = scratch_file("written.ini");
    const QStringList first = settings_lines(written_file, mode);
    const QString text = first.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!platform::write_text_file(written_file, text, platform::TextEncoding::Utf8, true))
        return QStringLiteral("the scratch file cannot be written");
    // A file the program judged sound is written back sound; a damaged one (a NUL in a
    // value, say) was named when it was read, and its values go back as they were read.
    if (mode == QLatin1String("opcje") && !settings_file_damage(input_file))
        if (const auto damage = settings_file_damage(written_file))
            return QStringLiteral("the written settings are called damaged: ") + *damage;
    // The options dialog's save of a sound file is sound, and cut before its end line any
    // save is damaged.
    if (mode == QLatin1String("opcje")) {
        const QString saved_file = scratch_file("saved.ini");
        QFile::remove(saved_file);
        if (!zapisz_opcje_do_pliku(saved_file, mode))
            return QStringLiteral("the options dialog's save failed");
        const QByteArray saved = platform::read_file_bytes(saved_file).value_or(QByteArray());
        if (!settings_file_damage(input_file))
            if (const auto damage = settings_bytes_damage(saved))
                return QStringLiteral("the options dialog's save is called damaged: ") + *damage;
        if (!settings_bytes_damage(saved.left(saved.lastIndexOf("[koniec]"))))
            return QStringLiteral("the options dialog's save cut before its end line is called sound");
    }
    state.reset();
    czytaj_opcje(written_file, mode);
    const QStringList warnings = state.messages({"warning", "error"});
    if (!warnings.isEmpty())
        return QStringLiteral("mode %1: the written settings read with a message: %2").arg(mode, warnings.first());
    const QStringList second = settings_lines(written_file, mode);
    if (first != second)
        return lines_differ(QStringLiteral("mode %1: written twice, the settings differ").arg(mode), first,
                            second);
    return std::nullopt;
}
// The last line of `bytes` that holds anything, trimmed.
QByteArray last_line(const QByteArray &bytes)
{
    QByteArray text = bytes;
    QList<QByteArray> lines = text.replace('\r', '\n').split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QByteArray() : lines.last().trimmed();
}

// The key the check writes and the writer's own announcement of the end line.
bool writers_own(const QString &section, const QString &key)
{
    const QString s = platform::ini_fold(section);
    const QString k = platform::ini_fold(key);
    return s == QLatin1String("fuzz_block") || (s == QLatin1String("format") && k == QLatin1String("ends_with"));
}

// A sound file that announces its end line ends with it; a key written into a sound file
// key by key, as the drawing unit and the print settings are, in a block the file may
// lack, keeps it sound with the end line last, leaves its other keys as they read, and
// cut before its end line the file is damaged. Written into a damaged file, it leaves
// the file damaged.
FuzzViolation end_line_kept(const QString &input_file, const QByteArray &input)
{
    const QString updated_file = scratch_file("updated.ini");
    if (!platform::write_file_bytes(updated_file, input))
        return QStringLiteral("the scratch file cannot be written");
    const std::vector<platform::IniKeyUpdate> key{{QStringLiteral("fuzz_block"), QStringLiteral("fuzz_key"),
                                                   QStringLiteral("1")}};
    if (settings_file_damage(input_file)) {
        // A key written unasked leaves a damaged file damaged, to be told and asked about.
        if (update_settings_keys(updated_file, key, DamagedSettingsEnd::kept) && !settings_file_damage(updated_file))
            return QStringLiteral("a key written unasked into a damaged file made it sound");
        return std::nullopt;
    }
    const platform::IniDocument before = platform::parse_ini_bytes(input).document;
    if (settings_end_announced(before) && last_line(input).toLower() != "[koniec]")
        return QStringLiteral("a file that announces its end line and does not end with it is called sound");
    if (!update_settings_keys(updated_file, key, DamagedSettingsEnd::kept))
        return std::nullopt; // an unreadable file: the writer says so
    const QByteArray updated = platform::read_file_bytes(updated_file).value_or(QByteArray());
    if (const auto damage = settings_bytes_damage(updated))
        return QStringLiteral("a key written into a sound file made it damaged: ") + *damage;
    if (last_line(updated).toLower() != "[koniec]")
        return QStringLiteral("a key written into a sound file left it without its end line last");
    const platform::IniDocument after = platform::parse_ini_bytes(updated).document;
    if (after.value(QStringLiteral("fuzz_block"), QStringLiteral("fuzz_key")) != QStringLiteral("1"))
        return QStringLiteral("the key written does not read back");
    for (const platform::IniDocument::Section &section : before.sections())
        for (const platform::IniDocument::Entry &entry : section.entries)
            if (!writers_own(section.name, entry.key) &&
                after.value(section.name, entry.key) != before.value(section.name, entry.key))
                return QStringLiteral("a key written changed [%1] %2").arg(section.name, entry.key);
    if (!settings_bytes_damage(updated.left(updated.lastIndexOf("[koniec]"))))
        return QStringLiteral("a file a key was written into, cut before its end line, is called sound");
    return std::nullopt;
}
} // namespace

// The settings reader, in the modes of the settings file and of a project file's block,
// and the end line under a key-by-key writer.
FuzzViolation check_settings(const QByteArray &input)
{
    FreshProgramState state;
    const QString input_file = scratch_file("input.ini");
    if (!platform::write_file_bytes(input_file, input))
        return QStringLiteral("the scratch file cannot be written");
    for (const char *mode : {"opcje", "plik"})
        if (auto violation = settings_round_trip(input_file, QLatin1String(mode), state))
            return violation;
    return end_line_kept(input_file, input);
}

#include "fuzz/checks/fuzz_checks.h"

#include "fuzz/checks/fuzz_check_support.h"
#include "platform/ini_file.h"

// The INI text model every settings, project and language reading goes through: the
// document written as the program writes INI files (UTF-8 with a mark) reads back as the
// same document, and updating a key in place keeps every other entry.
FuzzViolation check_ini(const QByteArray &input)
{
    const platform::IniFile file = platform::parse_ini_bytes(input);
    const QStringList written = file.document.to_lines();
    const QByteArray bytes = platform::encode_with_bom(file.document.to_text(), platform::TextEncoding::Utf8, true);
    const platform::IniFile again = platform::parse_ini_bytes(bytes);
    if (!(again.document == file.document))
        return lines_differ(QStringLiteral("written and read again, the INI documents differ"), written,
                            again.document.to_lines());
    if (again.encoding != platform::TextEncoding::Utf8 || !again.bom)
        return QStringLiteral("a UTF-8 file with a mark is not read as UTF-8");

    QStringList lines = platform::split_lines(platform::decode_ini_bytes(input).text);
    const platform::IniKeyUpdate update{QStringLiteral("fuzz"), QStringLiteral("key"), QStringLiteral("value")};
    platform::update_ini_lines(lines, update);
    platform::IniDocument expected = file.document;
    expected.set_value(update.section, update.key, update.value);
    const platform::IniDocument updated = platform::IniDocument::parse_lines(lines);
    if (!(updated == expected))
        return lines_differ(QStringLiteral("a key updated in place changes other entries"), expected.to_lines(),
                            updated.to_lines());
    return std::nullopt;
}

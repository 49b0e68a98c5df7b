#include "fuzz/checks/fuzz_checks.h"

#include "core/state/info_table_state.h"
#include "files/open_save/info_table_file.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/cp1250.h"
#include "platform/ini_document.h"
#include "platform/text_file.h"

#include <QTemporaryDir>

namespace {

// The title block loaded before a template is read.
std::map<int, InfoTableBox> loaded_boxes()
{
    std::map<int, InfoTableBox> boxes;
    boxes[1] = pole_memo(5, 5, 185, 38, {QStringLiteral("Inwestor:"), QStringLiteral("Gmina")});
    boxes[2] = pole_memo(190, 5, 120, 19, {QStringLiteral("Skala 1:500")});
    return boxes;
}

// Why the bytes of a template the reader took are no whole template: a template ends
// with a line break and with [rozne] `last` and `tytuly`, and one that announces its end
// line in [format] ends with "[koniec]".
std::optional<QString> not_whole(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return QStringLiteral("a file with a NUL byte was read as a template");
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
        return QStringLiteral("a file whose last line has no line break was read as a template");
    // The keys are ASCII: the code page shows them whatever the file's encoding.
    const QString text = platform::decode_cp1250(bytes);
    const platform::IniDocument ini = platform::IniDocument::parse(text);
    if (!ini.has_key(QStringLiteral("rozne"), QStringLiteral("last")) ||
        !ini.has_key(QStringLiteral("rozne"), QStringLiteral("tytuly")))
        return QStringLiteral("a file without [rozne] last and tytuly was read as a template");
    if (ini.has_key(QStringLiteral("format"), QStringLiteral("ends_with"))) {
        QStringList lines = QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        if (lines.isEmpty() || lines.last().trimmed().compare(QLatin1String("[koniec]"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("a file that announces its end line and does not end with it was read as a template");
    }
    return std::nullopt;
}

// Reads `file` over the loaded boxes: nullopt when it was read; when it was refused, the
// boxes must be those loaded before.
std::optional<bool> refused_keeping_the_boxes(const QString &file, QString *violation)
{
    pola_metryki = loaded_boxes();
    lista_tytulow = false;
    if (otworz_tabele(file))
        return std::nullopt;
    if (pola_metryki != loaded_boxes() || lista_tytulow)
        *violation = QStringLiteral("a refused file changed the loaded boxes");
    return true;
}

} // namespace

// The info table's template file (".tsm"): any file reads without crashing into at most
// 255 memo boxes and the title list, no box with more lines than a box can hold; a file
// the reader refuses leaves the loaded boxes as they were, and one it takes is a whole
// template (see not_whole). The boxes written as a template and read again are the same
// boxes, and written once more the same bytes; the written template ends with its end
// line, and cut before it, or at a line end halfway, it is refused.
FuzzViolation check_info_table(const QByteArray &input)
{
    FreshProgramState state;
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString source = dir.filePath(QStringLiteral("input.tsm"));
    if (!platform::write_file_bytes(source, input))
        return std::nullopt;
    QString violation;
    if (refused_keeping_the_boxes(source, &violation))
        return violation.isEmpty() ? FuzzViolation() : FuzzViolation(violation);
    if (const auto why = not_whole(input))
        return why;
    if (!pola_metryki.empty() && (pola_metryki.begin()->first < 0 || pola_metryki.rbegin()->first > max_info_table_box))
        return QStringLiteral("a box number outside 0..255");
    for (const auto &[numer, pole] : pola_metryki) {
        if (pole.linie.size() > 256)
            return QStringLiteral("a box with more than 256 lines");
        if (pole.lista != (numer == 0))
            return QStringLiteral("the title list is not box 0");
    }

    const std::map<int, InfoTableBox> first = pola_metryki;
    const bool first_list = lista_tytulow;
    const QString a = dir.filePath(QStringLiteral("a.tsm"));
    const QString b = dir.filePath(QStringLiteral("b.tsm"));
    if (!zapisz_tabele(a))
        return QStringLiteral("the boxes could not be written");
    const QStringList written = zapisz_tabele_ll();
    if (!otworz_tabele(a))
        return QStringLiteral("a written template could not be read");
    if (lista_tytulow != first_list || pola_metryki.size() != first.size())
        return lines_differ(QStringLiteral("written and read again, other boxes"), written, zapisz_tabele_ll());
    for (const auto &[numer, pole] : first) {
        const auto it = pola_metryki.find(numer);
        if (it == pola_metryki.end())
            return QStringLiteral("written and read again, box %1 is missing").arg(numer);
        const InfoTableBox &p = it->second;
        if (p.lista != pole.lista || p.Left != pole.Left || p.Top != pole.Top ||
            p.Width != pole.Width || p.Height != pole.Height || p.linie != pole.linie || p.tekst != pole.tekst)
            return lines_differ(QStringLiteral("written and read again, box %1 differs").arg(numer), written,
                                zapisz_tabele_ll());
    }
    if (!zapisz_tabele(b) || platform::read_file_bytes(a) != platform::read_file_bytes(b))
        return QStringLiteral("written, read and written again, the template changed");

    const QByteArray saved = platform::read_file_bytes(a).value_or(QByteArray());
    if (!saved.endsWith("\r\n[koniec]\r\n"))
        return QStringLiteral("the written template does not end with its end line");
    const qsizetype end = saved.lastIndexOf("[koniec]");
    const qsizetype half = saved.indexOf('\n', saved.size() / 2);
    for (const qsizetype cut : {end, half + 1}) {
        if (cut <= 0 || cut >= saved.size())
            continue;
        if (!platform::write_file_bytes(b, saved.left(cut)))
            return std::nullopt;
        if (!refused_keeping_the_boxes(b, &violation))
            return QStringLiteral("the written template cut after byte %1 was read").arg(cut);
        if (!violation.isEmpty())
            return violation;
    }
    return std::nullopt;
}

#include "fuzz/checks/fuzz_checks.h"

#include "core/state/info_table_state.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "files/open_save/info_table_file.h"
#include "platform/text_file.h"

#include <QTemporaryDir>

// The info table's template file (".tsm"): any file reads without crashing into at most
// 255 memo boxes and the title list, no box with more lines than a box can hold; the boxes
// written as a template and read again are the same boxes, and written once more the same
// bytes.
FuzzViolation check_info_table(const QByteArray &input)
{
    FreshProgramState state;
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString source = dir.filePath(QStringLiteral("input.tsm"));
    if (!platform::write_file_bytes(source, input))
        return std::nullopt;
    if (!otworz_tabele(source))
        return QStringLiteral("an existing template could not be read");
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
    return std::nullopt;
}

#include "fuzz/checks/fuzz_checks.h"

#include "core/model/error_list.h"
#include "core/records/kosztorysy.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/kosztorys_plik.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/ini_file.h"

#include <QHash>

#include <algorithm>

namespace {
// The numbered keys prefix1, prefix2, ... of a section up to the first missing one, and
// how many of them are not empty.
int filled_keys(const platform::IniDocument &doc, const QString &section, const QString &prefix)
{
    int filled = 0;
    for (int n = 1;; ++n) {
        const std::optional<QString> v = doc.value(section, prefix + QString::number(n));
        if (!v)
            return filled;
        filled += v->isEmpty() ? 0 : 1;
    }
}
// A whole written estimate cut at a place the bytes choose: it is refused, read with a
// warning, or read as the same estimate (a cut of the last line break alone).
FuzzViolation cut_estimate_is_noted(FreshProgramState &state, const QByteArray &written, const QString &name)
{
    const qsizetype at = qsizetype(qHash(written) % size_t(written.size()));
    state.reset();
    kosztorysy_projektu.parametry_w_projekcie = true;
    if (!koszt_otworz_bajty(written.left(at), name) || !state.messages({"warning"}).isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> again = koszt_plik_bytes(0, name);
    if (!again || *again != written)
        return QStringLiteral("the written estimate cut after %1 of %2 bytes reads another estimate without a word")
            .arg(at)
            .arg(written.size());
    return std::nullopt;
}

} // namespace

// The estimate file: a refused file adds no estimate and says why; an accepted one holds
// every element, position and component line of its whole lines (none dropped in
// silence), and a file cut inside its last line or before the end line it announces is
// read with a warning; written and read again it gives the same bytes, and the written
// file cut anywhere is refused, read with a warning, or reads the same.
FuzzViolation check_kosztorys(const QByteArray &input)
{
    FreshProgramState state;
    kosztorysy_projektu.parametry_w_projekcie = true;
    const QString name = QStringLiteral("fuzz.kst");
    if (!koszt_otworz_bajty(input, name)) {
        if (!kosztorysy_projektu.otwarte_kosztorysy.empty())
            return QStringLiteral("a refused file left an estimate");
        if (state.messages({"error"}).size() != 1)
            return QStringLiteral("a refused file gave %1 error messages").arg(state.messages({"error"}).size());
        return std::nullopt;
    }
    if (kosztorysy_projektu.otwarte_kosztorysy.size() != 1)
        return QStringLiteral("an accepted file made %1 estimates").arg(kosztorysy_projektu.otwarte_kosztorysy.size());
    const platform::IniDocument doc = platform::parse_ini_bytes(whole_lines(input)).document;
    const bool cut = whole_lines(input) != input ||
                     (doc.has_key(QStringLiteral("format"), QStringLiteral("ends_with")) &&
                      !doc.has_section(QStringLiteral("koniec")));
    if (cut && state.messages({"warning"}).size() != 1)
        return QStringLiteral("a cut file was read with %1 warnings").arg(state.messages({"warning"}).size());
    std::size_t elements = 0, positions = 0, components = 0;
    for (const auto &s : doc.sections()) {
        // A cut file's last position, cut before its element number, is not read.
        if (cut && &s == &doc.sections().back() && s.name.startsWith(u'p') &&
            !doc.has_key(s.name, QStringLiteral("el_idx")))
            break;
        if (s.name.startsWith(u'e'))
            ++elements;
        else if (s.name.startsWith(u'p')) {
            ++positions;
            components += std::size_t(filled_keys(doc, s.name, QStringLiteral("m")));
        }
    }
    const kosztorys &k = kosztorysy_projektu.otwarte_kosztorysy[0];
    std::size_t read_positions = 0, read_components = 0;
    for (const koszt_element &e : k.elementy)
        for (const koszt_pozycja &p : e.pozycje) {
            ++read_positions;
            read_components += p.materialy.size();
        }
    if (k.elementy.size() != elements || read_positions != positions || read_components != components)
        return QStringLiteral("read %1/%2/%3 of %4 elements, %5 positions, %6 components")
            .arg(k.elementy.size()).arg(read_positions).arg(read_components).arg(elements).arg(positions).arg(components);
    if (k.elementy.empty())
        return std::nullopt;
    const std::optional<QByteArray> written = koszt_plik_bytes(0, name);
    if (!written)
        return QStringLiteral("the estimate read is not written");
    // The reset below frees the estimate `k` stands for.
    const std::size_t read_elements = k.elementy.size();
    state.reset();
    kosztorysy_projektu.parametry_w_projekcie = true;
    if (!koszt_otworz_bajty(*written, name))
        return QStringLiteral("the written estimate is refused: %1").arg(shown(state.messages({"error"}).join(' ')));
    kosztorys &again = kosztorysy_projektu.otwarte_kosztorysy[0];
    for (std::size_t e = 0; e < again.elementy.size() && e < read_elements; ++e)
        again.elementy[e].stawki = {};
    const std::optional<QByteArray> twice = koszt_plik_bytes(0, name);
    if (!twice || *twice != *written)
        return QStringLiteral("the estimate read back is written with other bytes");
    return cut_estimate_is_noted(state, *written, name);
}

// The position library: inserting any section reads every numbered component key either
// as a component or as a named warning, and nothing else.
FuzzViolation check_biblioteka(const QByteArray &input)
{
    FreshProgramState state;
    const platform::IniDocument doc = platform::parse_ini_bytes(input).document;
    koszt_init();
    koszt_wstaw_element(0, koszt_element{});
    int inserted = 0;
    for (const auto &s : doc.sections()) {
        if (inserted >= 50)
            break;
        koszt_pozycja p;
        p.klucz = s.name;
        QStringList warnings;
        const uint16_t at = koszt_wstaw_pozycje(0, uint16_t(inserted), p, QString(), true, &doc, &warnings);
        ++inserted;
        if (s.name.isEmpty())
            continue;
        QString used = s.name;
        if (const auto alias = doc.value(s.name, QStringLiteral("alias")))
            used = *alias;
        if (used.isEmpty() || !doc.has_section(used))
            continue;
        const auto &pos = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje[at];
        const int expected = filled_keys(doc, used, QString());
        if (int(pos.materialy.size()) + warnings.size() != expected)
            return QStringLiteral("section %1: %2 components and %3 warnings of %4 component keys")
                .arg(shown(used)).arg(pos.materialy.size()).arg(warnings.size()).arg(expected);
    }
    return std::nullopt;
}

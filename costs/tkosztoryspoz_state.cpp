/*
 * Holds an edited position, estimate element or library entry in one working copy and writes it
 * back only on OK. Opening resets the copy, fills it from the chosen source and calls PozRefresh,
 * which recomputes the estimate with the editor's preview and then formats the grid rows. The
 * editing methods check the typed text, change the copy and mostly end in the same refresh, so the
 * rows follow each accepted change. Library entries are sections of an ini-style file, with
 * components under numbered keys. OK either stores into the current estimate or writes such a
 * section, while Cancel recomputes without the preview.
 */
#include "costs/tkosztoryspoz_state.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/records/koszt_jednostki.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/cost_messages.h"
#include "costs/cost_rounding.h"
#include "costs/cost_window_values.h"
#include "costs/katalog_rms.h"
#include "costs/tkosztorys_state.h"
#include "platform/colour_text.h"
#include "platform/number_format.h"
#include "platform/profile_file.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

// The one shared editor state. The text and percent fields below are rebuilt from the working
// copy, so a change made to them directly is lost at the next PozRefresh.
TtKosztorysPozState tKosztorysPoz;

namespace {

// Separates the three fields of a stored component. Writing and reading must use the same
// character, or existing library files stop splitting correctly.
const QChar component_separator(0x00A4);

// Dimension group and power of ten of the unit codes that convert into each other.
struct UnitScale {
    // 0 marks a code outside the table. Two such codes compare equal, so a caller has to rule out
    // 0 before it matches groups.
    char group = 0;
    int power = 0;
};

// A norm moves between two codes of one group by the factor 10^(old power - new power). From code
// 34 to 33 that is 10^(3-0), so 0.5 becomes 500; from 50 to 52 it is 10^(0-4), so 2000 becomes
// 0.2. Codes sharing the first case have the factor 1.
UnitScale unit_scale(int code)
{
    switch (code) {
    case 20: case 21: case 90: case 101: case 107: case 108: case 110: case 123: case 125: case 148: case 149:
    case 172: case 178: case 190:
        return {'i', 0};
    case 33: return {'c', 0};
    case 34: return {'c', 3};
    case 40: return {'d', 0};
    case 43: return {'d', 3};
    case 45: return {'d', -1};
    case 46: return {'d', -2};
    case 50: return {'p', 0};
    case 52: return {'p', 4};
    case 60: return {'o', 0};
    case 66: return {'o', -3};
    default: return {};
    }
}



// Reports the bad text itself, so callers just return false without a second message. Infinite and
// NaN values are refused too, since the callers go on to round and range-check the result.
std::optional<double> typed_position_number(const QString &text)
{
    double value = 0;
    if (!parse_number_any_separator(text, &value) || !std::isfinite(value)) {
        report_bad_number(text);
        return std::nullopt;
    }
    return value;
}

// Blank text counts as 0 and is accepted. The limit `max` lets the caller narrow the result to its
// field type without losing digits.
std::optional<long long> typed_whole_number(const QString &text, long long max)
{
    long long value = 0;
    if (text.trimmed().isEmpty())
        return 0;
    if (!platform::parse_int(text, &value)) {
        report_bad_number(text);
        return std::nullopt;
    }
    if (value < 0 || value > max) {
        report_out_of_range(text);
        return std::nullopt;
    }
    return value;
}

// Amounts are kept as whole hundredths and divided only for display: 12345 is formatted as 123.45.
QString money(long double hundredths) { return platform::format_f(double(hundredths / 100.0L)); }



} // namespace

// The key becomes a section name of the library file, where brackets, "=" and line breaks have a
// meaning of their own. Blanks at either end are refused rather than trimmed, so the caller keeps
// the text exactly as typed.
bool library_key_valid(const QString &key)
{
    if (key.trimmed().isEmpty() || key.trimmed() != key)
        return false;
    for (const QChar c : key)
        if (c == QChar('[') || c == QChar(']') || c == QChar('=') || c == QChar('\r') || c == QChar('\n'))
            return false;
    return true;
}

// A formula text takes precedence over the numeric norm. For kind "m" the unit is appended to the
// index in a field three wide, because read_library_components cuts exactly three characters off
// again.
QString library_component_text(const koszt_material &m)
{
    const QString norm = m.tekst2.isEmpty() ? platform::format_fixed(m.naklad, 5) : m.tekst2;
    QString index = QString::number(uint32_t(m.mat.indeks));
    if (m.rodzaj == QChar('m'))
        index += platform::format_padded(m.mat.jednostka, 3);
    return QString(m.rodzaj) + component_separator + norm + component_separator + index;
}

// Only the kind, the index and the norm are taken from the file; the rest of each component comes
// from the catalogue lookup. The numbering may not have gaps: with keys 1, 2 and 4 the reading
// ends after 2. An empty value under an existing key is skipped and does not end the list.
std::vector<koszt_material> read_library_components(const QString &plik, const QString &klucz)
{
    std::vector<koszt_material> out;
    const platform::ProfileFile file = platform::ProfileFile::load(plik);
    if (!file.has_section(klucz))
        return out;
    for (int n = 1;; ++n) {
        const std::optional<QString> value = file.read(klucz, QString::number(n));
        if (!value)
            break;
        if (value->isEmpty())
            continue;
        const QStringList f = value->split(component_separator);
        const QChar kind = f.value(0).isEmpty() ? QChar(' ') : f.value(0).at(0);
        QString index = f.value(2);
        // Drops the unit that library_component_text appended. Without this the unit digits would
        // be read as part of the index.
        if (kind == QChar('m'))
            index.chop(3);
        long long idx = 0;
        // An index that does not parse or exceeds 32 bits becomes 0, and the lookup still runs, so
        // the line keeps its place in the list.
        if (!platform::parse_int(index, &idx) || idx < 0 || idx > 0xFFFFFFFFLL)
            idx = 0;
        koszt_material m = koszt_wyszukaj_rms(kind, uint32_t(idx));
        QString norm = f.value(1);
        if (norm.isEmpty())
            norm = QStringLiteral("0");
        // The "@" tells a formula from a number. A formula is kept as text with the norm at 0,
        // which MatRefresh shows in blue.
        if (norm.contains(QLatin1Char('@'))) {
            m.naklad = 0;
            m.tekst2 = norm;
        } else {
            double value_n = 0;
            parse_number_any_separator(norm, &value_n);
            m.naklad = value_n;
            m.tekst2.clear();
        }
        out.push_back(std::move(m));
    }
    return out;
}

// Starts from the file as it is on disk and replaces single keys, so other sections survive the
// save. If the entry had five components and now has three, keys 1 to 3 are written, `n` stands at
// 4, and keys 4 and 5 are removed before the missing 6 ends the loop. The quantity is not written;
// open_library sets it to 0 for an entry it loads.
bool write_library_position(const QString &plik, const koszt_pozycja &poz)
{
    platform::ProfileFile file = platform::ProfileFile::load(plik);
    const QString &s = poz.klucz;
    file.write(s, QStringLiteral("opis"), poz.opis);
    file.write(s, QStringLiteral("spec"), poz.spec);
    file.write(s, QStringLiteral("par1"), poz.par1);
    if (poz.knr_nr.isEmpty())
        file.remove_key(s, QStringLiteral("knr_nr"));
    else
        file.write(s, QStringLiteral("knr_nr"), poz.knr_nr);
    file.write(s, QStringLiteral("kat_nr"), poz.kat_nr);
    file.write(s, QStringLiteral("kat_jedn"), QString::number(poz.kat_jedn));
    file.write(s, QStringLiteral("kat_nazwa"), poz.kat_nazwa);
    file.write(s, QStringLiteral("kat_tab"), QString::number(poz.kat_tab));
    file.write(s, QStringLiteral("kat_kol"), QString::number(poz.kat_kol));
    file.write(s, QStringLiteral("kat_wer"), QString::number(poz.kat_wer));
    file.write(s, QStringLiteral("kolor"), platform::colour_to_text(poz.kolor));
    file.write(s, QStringLiteral("pomR"), QString::number(poz.pomR));
    file.write(s, QStringLiteral("pomM"), QString::number(poz.pomM));
    file.write(s, QStringLiteral("pomS"), QString::number(poz.pomS));
    int n = 1;
    for (const koszt_material &m : poz.materialy)
        file.write(s, QString::number(n++), library_component_text(m));
    // The keys of components removed since: a reader would take them back.
    while (file.read(s, QString::number(n))) {
        file.remove_key(s, QString::number(n));
        ++n;
    }
    return save_library_file(file, plik);
}

bool save_library_file(const platform::ProfileFile &file, const QString &plik)
{
    QString reason;
    if (file.save(plik, &reason))
        return true;
    platform::ui().error(file_reason_text(
        read_lang_msg(QStringLiteral("msg_LibrarySaveError"), QStringLiteral("Nie można zapisać katalogu nakładów:")),
        plik, reason));
    return false;
}

// The order is fixed: row_editable, take_row and PozRefresh address these rows by number, and the
// count must equal `poz_rows`.
QStringList TtKosztorysPozState::row_captions()
{
    return {read_lang_msg(QStringLiteral("msg_PozRowKnr"), QStringLiteral("KNR")),
            read_lang_msg(QStringLiteral("msg_PozRowKey"), QStringLiteral("Klucz")),
            read_lang_msg(QStringLiteral("msg_PozRowDescription"), QStringLiteral("Opis")),
            read_lang_msg(QStringLiteral("msg_PozRowQuantity"), QStringLiteral("Ilość")),
            read_lang_msg(QStringLiteral("msg_PozRowUnit"), QStringLiteral("Jednostka")),
            read_lang_msg(QStringLiteral("msg_PozRowSpec"), QStringLiteral("Specyfikacja")),
            read_lang_msg(QStringLiteral("msg_PozRowNet"), QStringLiteral("Wartość netto")),
            read_lang_msg(QStringLiteral("msg_PozRowVatRate"), QStringLiteral("VAT [%]")),
            read_lang_msg(QStringLiteral("msg_PozRowVat"), QStringLiteral("Kwota VAT")),
            read_lang_msg(QStringLiteral("msg_PozRowGross"), QStringLiteral("Wartość brutto"))};
}

// Rows 0, 7 and 8 are never editable: the reference is changed through take_reference, while the
// VAT rate and amount are derived. The quantity is closed for library entries, and the unit for
// elements.
bool TtKosztorysPozState::row_editable(int row) const
{
    switch (row) {
    case 1: return mode == PozEditorMode::Library;
    case 2: case 5: return true;
    case 3: return calc_show();
    case 4: return poz_show();
    // The fixed values of a position; an element has none of its own.
    case 6: case 9: return mode == PozEditorMode::Position && kosztorysy_projektu.metoda_obliczen == 0;
    default: return false;
    }
}

// Clears the copy but carries over the extra number and parameter fields from the previous edit. A
// key starting with "!" is a handed-over one and loses the mark, so "!A12" becomes "A12"; any
// other key, such as "A12", becomes "?". The old values have to be read before the copy is
// overwritten. The mode and the indices are left to the caller.
void TtKosztorysPozState::reset_working()
{
    koszt_pozycja &w = edytowana_pozycja;
    const QString knr_nr = w.knr_nr, par1 = w.par1;
    const double par1_wart = w.par1_wart;
    QString klucz = w.klucz.size() > 1 && w.klucz.startsWith(QLatin1Char('!')) ? w.klucz.mid(1) : QStringLiteral("?");
    w = koszt_pozycja{};
    w.klucz = klucz;
    w.knr_nr = knr_nr;
    w.par1 = par1;
    w.par1_wart = par1_wart;
    w.kat_jedn = 20;
    w.kolor = 0xFFFFFF;
    kolor = 0xFFFFFF;
    component_row = 0;
    cancelled = false;
}

// Looks the position up again on each call, as the indices may no longer fit the current estimate;
// null then means there is nothing to read or store. The pointer goes into the vector of
// positions, so it must not be kept across a change of that list.
koszt_pozycja *TtKosztorysPozState::stored()
{
    kosztorys *e = tKosztorys.current();
    if (!e || element < 0 || element >= int(e->elementy.size()))
        return nullptr;
    auto &list = e->elementy[std::size_t(element)].pozycje;
    if (position < 0 || position >= int(list.size()))
        return nullptr;
    return &list[std::size_t(position)];
}

// A position is copied whole, an element only by description, quantity and specification, the same
// three fields that b_OKClick writes back. `shown` and the copy must be set before PozRefresh,
// because the preview passed to the computation depends on them.
void TtKosztorysPozState::open_estimate(int element_, int position_)
{
    reset_working();
    mode = position_ >= 0 ? PozEditorMode::Position : PozEditorMode::Element;
    element = element_;
    position = position_;
    library_entry = -1;
    nowa_pozycja = false;
    shown = true;
    if (mode == PozEditorMode::Position) {
        if (koszt_pozycja *p = stored())
            edytowana_pozycja = *p;
    } else if (kosztorys *e = tKosztorys.current(); e && element >= 0 && element < int(e->elementy.size())) {
        const koszt_element &el = e->elementy[std::size_t(element)];
        edytowana_pozycja.opis = el.opis;
        edytowana_pozycja.ilosc = el.ilosc;
        edytowana_pozycja.spec = el.spec;
    }
    PozRefresh();
}

// Without a valid entry the copy stays at the reset values. The mode has to be set before the
// refresh, so that the preview reports nothing shown and the estimate is computed without this
// entry.
void TtKosztorysPozState::open_library(int entry, bool duplicate, const QString &key)
{
    // Has to come before reset_working, which recognises the "!" and turns it into the real key.
    if (!key.isEmpty())
        edytowana_pozycja.klucz = QLatin1Char('!') + key;
    reset_working();
    mode = PozEditorMode::Library;
    element = position = -1;
    library_entry = entry;
    nowa_pozycja = entry < 0;
    shown = true;
    if (!nowa_pozycja && entry < int(biblioteka_knr.size())) {
        const koszt_pozycja &lib = biblioteka_knr[std::size_t(entry)];
        if (!lib.klucz.isEmpty()) {
            // An existing library file is read again for this entry, so the edit starts from what
            // is stored there; otherwise the entry in memory serves as the source.
            const QString &library_file = kosztorysy_projektu.plik_biblioteki;
            edytowana_pozycja = QFileInfo::exists(library_file)
                                    ? koszt_czytaj_poz_from_ini(library_file, lib.klucz, lib)
                                    : lib;
            edytowana_pozycja.ilosc = 0;
            edytowana_pozycja.materialy = read_library_components(library_file, lib.klucz);
            kolor = lib.kolor;
            if (duplicate) {
                const platform::ProfileFile file = platform::ProfileFile::load(library_file);
                int n = 1;
                // Counts up until the section name is free: with "A1" and "A2" present, a copy of
                // "A" is named "A3". The first number tried is 1, so gaps left by deleted copies
                // are filled.
                while (file.has_section(lib.klucz + QString::number(n)))
                    ++n;
                edytowana_pozycja.klucz = lib.klucz + QString::number(n);
                nowa_pozycja = true;
            }
        }
    }
    PozRefresh();
}

// A library entry is never reported as shown, since it belongs to no estimate. Position -1 tells
// the computation that the element itself is being edited.
EditorPreview TtKosztorysPozState::preview() const
{
    EditorPreview p;
    p.shown = shown && calc_show();
    p.cancelled = cancelled;
    p.element = element;
    p.position = mode == PozEditorMode::Position ? position : -1;
    return p;
}

// The recalculation comes first, because the rows and the shares below read its results from the
// current estimate. All rows are then cleared, so a row without a source, such as the VAT rate
// with no element, stays empty instead of keeping old text.
void TtKosztorysPozState::PozRefresh()
{
    tKosztorys.przelicz(preview());
    const koszt_pozycja &w = edytowana_pozycja;
    const kosztorys *e = tKosztorys.current();
    const koszt_element *el =
        e && element >= 0 && element < int(e->elementy.size()) ? &e->elementy[std::size_t(element)] : nullptr;
    rows.fill(QString());
    if (mode == PozEditorMode::Element) {
        rows[0] = QStringLiteral(" - ");
        rows[2] = w.opis;
        rows[3] = platform::format_f(w.ilosc);
        rows[4] = QStringLiteral(" - ");
        rows[5] = w.spec;
        if (el) {
            rows[6] = money(el->wartosc.netto);
            rows[7] = QString::number(el->stawki.n_vat);
            rows[8] = money(el->wartosc.vat);
            rows[9] = money(el->wartosc.brutto);
        }
    } else {
        rows[0] = koszt_zwroc_knr(w);
        rows[1] = w.klucz;
        rows[2] = w.opis;
        rows[3] = platform::format_fixed(w.ilosc, 2);
        rows[4] = koszt_jedn2txt(uint8_t(w.kat_jedn));
        rows[5] = w.spec;
        rows[6] = money(w.wartosc.netto);
        if (el)
            rows[7] = QString::number(el->stawki.n_vat);
        // The VAT row is the difference of the two amounts shown, so the three rows add up: gross
        // 12300 less net 10000 gives 23.00.
        const int32_t vat = w.wartosc.brutto - w.wartosc.netto;
        rows[8] = money(vat);
        rows[9] = money(w.wartosc.brutto);
    }
    // The extra percents are stored in hundredths of a percent, so 1250 is shown as 12.5.
    e_rp = platform::format_f(w.pomR / 100.0);
    e_mp = platform::format_f(w.pomM / 100.0);
    e_sp = platform::format_f(w.pomS / 100.0);
    l_PercentCalcValue.clear();
    l_PercentElementValue.clear();
    g_c = g_e = 0;
    // A position gets two shares, of its element and of the whole estimate; an element gets only
    // the second. The labels and numbers were cleared above, so library mode shows none.
    if (calc_show() && e && el) {
        if (mode == PozEditorMode::Position) {
            const koszt_pozycja *p = position < int(el->pozycje.size()) ? &el->pozycje[std::size_t(position)] : nullptr;
            const long double net = p ? p->wartosc.netto : 0;
            l_PercentElementValue = share_percent(net, el->wartosc.netto, &g_e);
            l_PercentCalcValue = share_percent(net, e->wartosc.netto, &g_c);
        } else {
            l_PercentCalcValue = share_percent(el->wartosc.netto, e->wartosc.netto, &g_c);
        }
    }
}

// Builds the component grid from the working copy without recomputing anything. With a price of
// 2500, a norm of 0.4, a quantity of 10 and a factor of 1, the limit is 4 and the value 25.00 *
// 0.4 * 10 = 100.00.
std::vector<PozComponentRow> TtKosztorysPozState::MatRefresh() const
{
    std::vector<PozComponentRow> out;
    const koszt_pozycja &w = edytowana_pozycja;
    out.reserve(w.materialy.size());
    for (const koszt_material &m : w.materialy) {
        PozComponentRow r;
        r.typ = QString(m.rodzaj);
        r.indeks = QString::number(uint32_t(m.mat.indeks));
        r.nazwa = m.mat.nazwa;
        r.jedn = koszt_jedn2txt(m.mat.jednostka);
        r.naklad = m.tekst2.isEmpty() ? platform::format_fixed(m.naklad, 5) : m.tekst2;
        r.limit = platform::format_fixed(m.naklad * w.ilosc, 4);
        r.wartosc = platform::format_fixed(m.cena / 100.0 * m.naklad * w.ilosc * cost_price_factor(m.rodzaj), 2);
        // Red marks a missing norm, blue a norm given by a formula text that stands at 0.
        if (m.naklad == 0)
            r.naklad_colour = m.tekst2.isEmpty() ? QColor(Qt::red) : QColor(Qt::blue);
        out.push_back(std::move(r));
    }
    return out;
}

// Takes one row; it does not consult row_editable, so the caller decides what may be typed. Rows
// 0, 7 and 8 are accepted without effect, as they are derived. Text that fails returns before the
// copy is changed.
bool TtKosztorysPozState::take_row(int row, const QString &text_in)
{
    if (row < 0 || row >= poz_rows)
        return false;
    QString text = text_in;
    if ((row == 3 || row == 6) && text.trimmed().isEmpty())
        text = QStringLiteral("0");
    koszt_pozycja &w = edytowana_pozycja;
    if (row == 3 || row == 6 || row == 9) {
        if (text.trimmed().isEmpty() && row == 9)
            text = QStringLiteral("0");
        const std::optional<double> value = typed_position_number(text);
        if (!value)
            return false;
        if (row == 3) {
            w.ilosc = *value;
        } else if (mode == PozEditorMode::Position) {
            // Amounts are compared and stored as hundredths, so the typed number is rounded to
            // them first, and a result beyond 32 bits is refused.
            const std::optional<int32_t> entered = to_int32(Round(static_cast<long double>(*value) * 100));
            if (!entered) {
                report_out_of_range(text);
                return false;
            }
            // Only a different amount fixes the value. Since the whole grid is taken again after
            // an edit, an untouched computed net or gross would otherwise turn into a fixed one.
            const bool changed = row == 6 ? *entered != w.wartosc.netto : *entered != w.wartosc.brutto;
            if (changed) {
                const kosztorys *e = tKosztorys.current();
                const int n_vat = e && element >= 0 && element < int(e->elementy.size())
                                      ? e->elementy[std::size_t(element)].stawki.n_vat
                                      : 0;
                if (*value != 0) {
                    // What is kept is always the net. A typed gross of 123.00 at 23% gives 12300 /
                    // 1.23 = 10000, from which the VAT of 2300 and the gross of 12300 are worked
                    // out below.
                    if (row == 6)
                        w.wartosc.wart_netto = *entered;
                    else
                        w.wartosc.wart_netto =
                            int32_t(Round(static_cast<long double>(*entered) / (n_vat / 100.0L + 1)));
                } else {
                    // 0 removes the fixed value, from the working copy alone.
                    w.wartosc.wart_netto = 0;
                    tKosztorys.przelicz(preview());
                    // The computed amounts come back from the stored position, which can still
                    // carry its own fixed value until OK; zeroing the field again keeps that value
                    // out of the copy.
                    if (const koszt_pozycja *p = stored()) {
                        w.wartosc = p->wartosc;
                        w.wartosc.wart_netto = 0;
                    }
                }
                if (w.wartosc.wart_netto != 0) {
                    w.wartosc.netto = w.wartosc.wart_netto;
                    w.wartosc.vat = int32_t(Round(static_cast<long double>(n_vat) * w.wartosc.netto / 100));
                    w.wartosc.brutto = w.wartosc.netto + w.wartosc.vat;
                }
            }
        }
    } else if (row == 1) {
        // A changed key makes write_library ask before it overwrites an existing section. Taking
        // the same text again leaves the flag alone, and typing the old key back does not clear
        // it.
        if (text != w.klucz)
            nowa_pozycja = true;
        w.klucz = text;
    } else if (row == 2) {
        w.opis = text;
    } else if (row == 4) {
        w.kat_jedn = koszt_txt2jedn(text);
    } else if (row == 5) {
        w.spec = text;
    }
    PozRefresh();
    return true;
}

// Blank text means 0. Any letter other than "r" and "m" sets the third percent.
bool TtKosztorysPozState::take_percent(QChar which, const QString &text)
{
    double value = 0;
    if (!text.trimmed().isEmpty()) {
        const std::optional<double> parsed = typed_position_number(text);
        if (!parsed)
            return false;
        value = *parsed;
    }
    // The field is an unsigned 16-bit number of hundredths, so 12.5 is stored as 1250 and the
    // largest percent is 655.35. The check has to precede the cast, which would wrap larger
    // values.
    const long double hundredths = Round(static_cast<long double>(value) * 100);
    if (hundredths < 0 || hundredths > 65535) {
        report_out_of_range(text);
        return false;
    }
    koszt_pozycja &w = edytowana_pozycja;
    (which == QChar('r') ? w.pomR : which == QChar('m') ? w.pomM : w.pomS) = uint16_t(hundredths);
    PozRefresh();
    return true;
}

// All three numbers are checked before the first field is written, so a refused one leaves the
// whole reference as it was. The limits 65535 and 255 match the casts below. Only row 0 is
// rebuilt; nothing is recalculated.
bool TtKosztorysPozState::take_reference(const QString &name, const QString &nr, const QString &tab,
                                         const QString &kol, const QString &wer)
{
    const std::optional<long long> t = typed_whole_number(tab, 65535);
    if (!t)
        return false;
    const std::optional<long long> c = typed_whole_number(kol, 255);
    if (!c)
        return false;
    const std::optional<long long> r = typed_whole_number(wer, 255);
    if (!r)
        return false;
    koszt_pozycja &w = edytowana_pozycja;
    w.kat_nazwa = name;
    w.kat_nr = nr;
    w.kat_tab = uint16_t(*t);
    w.kat_kol = uint8_t(*c);
    w.kat_wer = uint8_t(*r);
    rows[0] = koszt_zwroc_knr(w);
    return true;
}

void TtKosztorysPozState::take_extra_parameter(const QString &text) { edytowana_pozycja.par1 = text; }

// Inserting puts the item in with norm 0, at the end or before the current row: with A, B, C and
// row 1 current it lands between A and B. Replacing keeps the norm and formula of the old
// component and changes the rest. In each case the current row ends up on the item placed.
void TtKosztorysPozState::MatInsert(const koszt_material &mat_, bool na_koncu, bool wstaw)
{
    auto &list = edytowana_pozycja.materialy;
    if (wstaw) {
        koszt_material m = mat_;
        m.naklad = 0;
        const int place = na_koncu ? int(list.size()) : std::clamp(component_row, 0, int(list.size()));
        list.insert(list.begin() + place, m);
        component_row = place;
    } else if (component_row >= 0 && component_row < int(list.size())) {
        koszt_material &old = list[std::size_t(component_row)];
        koszt_material m = mat_;
        m.naklad = old.naklad;
        m.tekst2 = old.tekst2;
        const int from = old.mat.jednostka, to = m.mat.jednostka;
        // Codes outside 20 to 190 are exchanged silently, with neither the question nor the
        // warning, and the norm stays as it is.
        if (from != to && from >= 20 && from <= 190 && to >= 20 && to <= 190) {
            const UnitScale a = unit_scale(from), b = unit_scale(to);
            // The test for 0 matters, because two codes missing from the table share that group
            // without being convertible.
            if (a.group != 0 && a.group == b.group) {
                const QString q = with_line_breaks(read_lang_msg(
                    QStringLiteral("msg_Recalculate"),
                    QStringLiteral("Wybrany składnik posiada inną jednostkę niż zastępowany.%sPrzeliczyć nakład?")));
                if (platform::ui().ask(q, platform::Buttons::YesNo) == platform::Answer::Yes)
                    m.naklad = old.naklad * std::pow(10.0, a.power - b.power);
            } else {
                platform::ui().warning(with_line_breaks(read_lang_msg(
                    QStringLiteral("msg_RecalculateInfo"),
                    QStringLiteral("Wybrany składnik posiada inną jednostkę niż zastępowany.%sNależy wykonać ew. "
                                   "korektę nakładu."))));
            }
        }
        old = m;
    } else {
        // The empty grid has no component to replace: the item goes in.
        koszt_material m = mat_;
        m.naklad = 0;
        list.push_back(m);
        component_row = int(list.size()) - 1;
    }
    PozRefresh();
}

// Replaces the component whole, including its norm and formula, unlike the replacing branch of
// MatInsert, which keeps them.
void TtKosztorysPozState::replace_component(const koszt_material &mat_)
{
    auto &list = edytowana_pozycja.materialy;
    if (component_row < 0 || component_row >= int(list.size()))
        return;
    list[std::size_t(component_row)] = mat_;
    PozRefresh();
}

// The current row keeps its number and so moves on to the following component. Only when it falls
// off the end is it pulled back: deleting the last of three moves it from 2 to 1, and an emptied
// list leaves 0.
void TtKosztorysPozState::mat_delete(int mat_idx)
{
    auto &list = edytowana_pozycja.materialy;
    if (mat_idx < 0 || mat_idx >= int(list.size()))
        return;
    list.erase(list.begin() + mat_idx);
    if (component_row >= int(list.size()))
        component_row = std::max(0, int(list.size()) - 1);
    PozRefresh();
}

// `to` is the place in the finished list, as the item is taken out first: moving 0 to 2 in A, B,
// C, D gives B, C, A, D. The last index remains valid after the removal, where it means the end.
void TtKosztorysPozState::mat_move(int from, int to)
{
    auto &list = edytowana_pozycja.materialy;
    if (from < 0 || from >= int(list.size()) || to < 0 || to >= int(list.size()) || from == to)
        return;
    koszt_material m = list[std::size_t(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, m);
    component_row = to;
    PozRefresh();
}

// True means the editor may close, not that something was written: an empty key and the answer No
// both return true without touching the file. The overwrite question appears only for a new,
// duplicated or renamed entry; an entry saved under its own key replaces its section directly.
bool TtKosztorysPozState::write_library()
{
    koszt_pozycja &w = edytowana_pozycja;
    if (w.klucz.isEmpty())
        return true;
    if (!library_key_valid(w.klucz)) {
        platform::ui().error(read_lang_msg(QStringLiteral("msg_LibraryKeyInvalid"),
                                           QStringLiteral("Klucz pozycji nie może być pusty ani zawierać znaków "
                                                          "\"[\", \"]\", \"=\" ani końca linii: "))
                             + QLatin1Char('"') + w.klucz + QLatin1Char('"'));
        return false;
    }
    const QString &plik = kosztorysy_projektu.plik_biblioteki;
    const platform::ProfileFile file = platform::ProfileFile::load(plik);
    if (file.has_section(w.klucz) && nowa_pozycja) {
        const QString q = fill_placeholders(
            read_lang_msg(QStringLiteral("msg_ItemExistsQuestion"),
                          QStringLiteral("Pozycja o nazwie: \"%s\" już istnieje.%sCzy obecną zapisać zamiast istniejącej?")),
            {w.klucz, QStringLiteral("\r")});
        const platform::Answer answer = platform::ui().ask(q, platform::Buttons::YesNoCancel);
        if (answer == platform::Answer::Cancel)
            return false;
        if (answer == platform::Answer::No)
            return true;
    }
    // The colour is edited in a field of its own, so it has to be put into the copy before
    // writing.
    w.kolor = kolor;
    return write_library_position(plik, w);
}

// Library mode returns early, so saving an entry neither marks the estimate as changed nor
// recalculates it. In the other modes an index that no longer fits stores nothing, but the editor
// still closes.
bool TtKosztorysPozState::b_OKClick()
{
    if (mode == PozEditorMode::Library) {
        if (!write_library())
            return false;
        shown = false;
        return true;
    }
    kosztorys *e = tKosztorys.current();
    if (mode == PozEditorMode::Position) {
        if (koszt_pozycja *p = stored())
            *p = edytowana_pozycja;
    } else if (e && element >= 0 && element < int(e->elementy.size())) {
        koszt_element &el = e->elementy[std::size_t(element)];
        el.opis = edytowana_pozycja.opis;
        el.ilosc = edytowana_pozycja.ilosc;
        el.spec = edytowana_pozycja.spec;
    }
    // Cleared before the recalculation, so that preview() no longer reports an open editor.
    shown = false;
    if (e)
        e->zmieniony = true;
    tKosztorys.a_CalcRecalc();
    return true;
}

// The stored items were never changed, but the preview went into the computed totals, so they are
// computed again without it. `cancelled` stays set until the next reset_working.
void TtKosztorysPozState::b_CancelClick()
{
    cancelled = true;
    shown = false;
    tKosztorys.przelicz();
}

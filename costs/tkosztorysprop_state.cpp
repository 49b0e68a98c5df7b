/*
 * Moves the calculation parameters between the project record and a plain structure of form
 * fields. FormShow formats the values for display, and b_OKClick parses them back in form order,
 * stores them project-wide and recalculates the estimates. b_SaveClick does the same and then
 * writes the settings file. The grid rows are tied to the rate fields by index, so the captions,
 * the fields and both loops share one order.
 */
#include "costs/tkosztorysprop_state.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/standard_messages.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "costs/cost_window_values.h"
#include "costs/tkosztorys_state.h"
#include "files/options/value_lists.h"
#include "files/settings/settings_writer.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <limits>

namespace {

// The rates the grid shows and takes: rows 1 to 7 (row 0 is VAT, a whole number).
std::array<double *, 8> rate_fields(stawki &s)
{
    // The index is the grid row, in the order of row_captions. Entry 0 is null because VAT is
    // handled apart, so loops have to start at 1. The pointers lead into the argument and are
    // valid only as long as it lives.
    return {nullptr, &s.n_kpR, &s.n_kpS, &s.n_zR, &s.n_zM, &s.n_zS, &s.n_zkpR, &s.n_zkpS};
}

std::optional<double> typed_parameter_number(const QString &text)
{
    double value = 0;
    if (!parse_number_any_separator(text.trimmed(), &value)) {
        report_bad_number(text);
        return std::nullopt;
    }
    return value;
}

// A correction factor: 1 when empty; above 0, as prices are multiplied by it and the
// item editor divides typed prices by it.
std::optional<double> factor_of(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 1.0;
    const auto value = typed_parameter_number(text);
    if (value && *value <= 0) {
        platform::ui().error(read_lang_msg(QStringLiteral("msg_CorrectionFactorError"),
                                           QString::fromUtf8("Współczynnik korygujący musi być większy od zera: ")) +
                             text);
        return std::nullopt;
    }
    return value;
}

// The job rate in hundredths; a text that is no amount of money is refused.
std::optional<int32_t> job_rate_of(const QString &text)
{
    const auto value = typed_parameter_number(text);
    if (!value)
        return std::nullopt;
    long long count = 0;
    if (*value < 0 || !platform::parse_int(kwota_na_grosze(text.trimmed()), &count) ||
        count > std::numeric_limits<int32_t>::max()) {
        report_out_of_range(text);
        return std::nullopt;
    }
    return int32_t(count);
}

} // namespace

QStringList TtKosztorysPropState::row_captions()
{
    const std::array<std::pair<const char *, const char *>, 8> rows = {{
        {"msg_CalcParamVat", "Podatek VAT [%]"},
        {"msg_CalcParamKpR", "Koszty pośrednie od robocizny [%]"},
        {"msg_CalcParamKpS", "Koszty pośrednie od sprzętu [%]"},
        {"msg_CalcParamZR", "Zysk od robocizny [%]"},
        {"msg_CalcParamZM", "Zysk od materiałów [%]"},
        {"msg_CalcParamZS", "Zysk od sprzętu [%]"},
        {"msg_CalcParamZkpR", "Zysk od kosztów pośrednich robocizny [%]"},
        {"msg_CalcParamZkpS", "Zysk od kosztów pośrednich sprzętu [%]"},
    }};
    QStringList captions;
    for (const auto &[key, text] : rows)
        captions << read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(text));
    return captions;
}

QStringList TtKosztorysPropState::cb_CalcKindItems() { return najczestsze_wartosci_items(calc_kind_list); }

// The job rate and the percentages come from the current estimate when there is one, otherwise
// from the project; the other fields always come from the project.
KosztorysPropFields TtKosztorysPropState::FormShow()
{
    KosztorysPropFields f;
    f.cb_SaveCalcParamsInTRS = kosztorysy_projektu.parametry_w_projekcie;
    f.cb_CalcKind = kosztorysy_projektu.typ_kosztorysu;
    f.e_CorM = platform::format_f(kosztorysy_projektu.wsp_m);
    f.e_CorS = platform::format_f(kosztorysy_projektu.wsp_s);
    f.cb_SingleJobRate = kosztorysy_projektu.jednolita_stawka;
    f.rg_CalculationMode = kosztorysy_projektu.metoda_obliczen;
    const kosztorys *shown = tKosztorys.current();
    const int32_t rate = shown ? shown->stawka_rg : kosztorysy_projektu.stawka_rg;
    // A copy, since rate_fields needs a record it could modify and the shown estimate is only read
    // here.
    stawki s = shown ? shown->stawki : kosztorysy_projektu.stawki;
    f.e_JobRate = platform::format_fixed(rate / 100.0, 2);
    f.sag_Params[0] = QString::number(s.n_vat);
    const auto rates = rate_fields(s);
    for (std::size_t row = 1; row < rates.size(); ++row)
        f.sag_Params[row] = platform::format_fixed(*rates[row], 2);
    return f;
}

// Blank fields differ in meaning: a correction factor becomes 1, the job rate becomes 0, while VAT
// and the other rates keep their values. Each value is stored once it parses, and the first one
// refused returns false before the recalculation.
bool TtKosztorysPropState::b_OKClick(const KosztorysPropFields &f)
{
    kosztorysy_projektu.parametry_w_projekcie = f.cb_SaveCalcParamsInTRS;
    kosztorysy_projektu.typ_kosztorysu = f.cb_CalcKind;
    for (auto [text, field] :
         {std::pair{&f.e_CorM, &kosztorysy_projektu.wsp_m}, std::pair{&f.e_CorS, &kosztorysy_projektu.wsp_s}}) {
        const auto value = factor_of(*text);
        if (!value)
            return false;
        *field = *value;
    }
    kosztorysy_projektu.jednolita_stawka = f.cb_SingleJobRate;
    // Clamped before the cast, because -1 would turn into 255 as an unsigned byte; here it becomes
    // 0.
    kosztorysy_projektu.metoda_obliczen = uint8_t(std::clamp(f.rg_CalculationMode, 0, 2));
    if (f.e_JobRate.trimmed().isEmpty()) {
        kosztorysy_projektu.stawka_rg = 0;
    } else {
        const auto rate = job_rate_of(f.e_JobRate);
        if (!rate)
            return false;
        kosztorysy_projektu.stawka_rg = *rate;
        // A single job rate overwrites both prices of each "r" component in all open estimates. A
        // blank rate does not get here, so it leaves the component prices alone.
        if (f.cb_SingleJobRate)
            for (kosztorys &e : kosztorysy_projektu.otwarte_kosztorysy)
                for (koszt_element &l : e.elementy)
                    for (koszt_pozycja &p : l.pozycje)
                        for (koszt_material &m : p.materialy)
                            if (m.rodzaj == QChar('r')) {
                                m.cena = uint32_t(*rate);
                                m.cena2 = *rate;
                            }
    }
    const QString vat = f.sag_Params[0].trimmed();
    if (!vat.isEmpty()) {
        long long value = 0;
        if (!platform::parse_int(vat, &value)) {
            report_bad_number(vat);
            return false;
        }
        // VAT is held in one byte, hence the limit of 255 and whole numbers only.
        if (value < 0 || value > 255) {
            report_out_of_range(vat);
            return false;
        }
        kosztorysy_projektu.stawki.n_vat = uint8_t(value);
    }
    // These pointers lead into the project's own record, so the assignment in the loop stores the
    // rate directly.
    const auto rates = rate_fields(kosztorysy_projektu.stawki);
    for (std::size_t row = 1; row < rates.size(); ++row) {
        if (f.sag_Params[row].trimmed().isEmpty())
            continue;
        const auto value = typed_parameter_number(f.sag_Params[row]);
        if (!value)
            return false;
        *rates[row] = *value;
    }
    tKosztorys.a_CalcRecalc();
    return true;
}

// The order matters: the settings are written only after the fields were accepted. False can
// therefore also mean that the values are applied but the file was not saved.
bool TtKosztorysPropState::b_SaveClick(const KosztorysPropFields &fields)
{
    return b_OKClick(fields) && zapisz_opcje(current_settings_file(), QStringLiteral("opcje"));
}

#include "files/options/settings_cost.h"

#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "platform/rounding.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

using M = SettingsMode;

const QString calc = QStringLiteral("calc");

// The estimate parameters a configuration starts with, those the shipped catalogue's
// prices are set for: one labour rate of 42,00 zł an hour, indirect costs 65 % and profit
// 12 % on labour and equipment, VAT 23 %.
constexpr int32_t shipped_job_rate = 4200; // hundredths of a złoty
constexpr double shipped_indirect_costs = 65.0;
constexpr double shipped_profit = 12.0;
constexpr int shipped_vat = 23;
const QString flag_key = QStringLiteral("SaveCalcParamsInTRS");

std::function<QString()> in_config_folder(const QString &name)
{
    return [name] { return katalog_konfiguracji + name; };
}

// `kind` keeps the value in force when the key is missing.
SettingsKey kind_key()
{
    auto read = [](SettingsKeyValue &found) {
        if (found.text())
            kosztorysy_projektu.typ_kosztorysu = *found.text();
    };
    return settings_key("kind", read, [] { return kosztorysy_projektu.typ_kosztorysu; });
}

SettingsKey job_rate_key()
{
    auto read = [](SettingsKeyValue &found) {
        std::optional<int32_t> rate;
        if (found.text()) {
            rate = job_rate_from_text(*found.text());
            if (!rate)
                found.malformed();
        }
        kosztorysy_projektu.stawka_rg = rate.value_or(shipped_job_rate);
    };
    return settings_key("JobRate", read, [] { return job_rate_text(kosztorysy_projektu.stawka_rg); });
}

// A percentage or factor written with two decimals ("%f").
SettingsKey rate_key(const QString &key, double &member, double default_value)
{
    return settings_decimal_real(key, member, default_value, RealFormat::two_decimals);
}

std::vector<SettingsKey> parameter_keys()
{
    kosztorysy &k = kosztorysy_projektu;
    stawki &s = k.stawki;
    return {
        kind_key(),
        settings_switch("SingleJobRate", k.jednolita_stawka, true),
        job_rate_key(),
        rate_key("CorM", k.wsp_m, 1.0),
        rate_key("CorS", k.wsp_s, 1.0),
        settings_integer("CalculationMode", k.metoda_obliczen, 1, IntRange{0, 2}),
        settings_integer("vat", s.n_vat, shipped_vat),
        rate_key("kpR", s.n_kpR, shipped_indirect_costs),
        rate_key("kpS", s.n_kpS, shipped_indirect_costs),
        rate_key("zR", s.n_zR, shipped_profit),
        rate_key("zM", s.n_zM, 0.0),
        rate_key("zS", s.n_zS, shipped_profit),
        rate_key("zkpR", s.n_zkpR, shipped_profit),
        rate_key("zkpS", s.n_zkpS, shipped_profit),
    };
}

// A summary line: item number, unit code, name and price joined by "¤".
QString summary_line(const koszt_material &item)
{
    const QChar separator(0x00A4);
    return QString::number(item.mat.indeks) + separator + QString::number(item.mat.jednostka) + separator +
           item.mat.nazwa + separator + QString::number(item.cena);
}

// A summary section, rows keyed by their running number from 0; written only when it
// has rows. Either way the section is the writer's alone: what the file held of it goes
// (an update, an options save, the kept lines of a project), so that no row of an earlier
// list remains and the section stands nowhere but at its own place.
void write_summary(SettingsWriteContext &out, const QString &section, const std::vector<koszt_material> &list,
                   bool positive_only)
{
    std::vector<const koszt_material *> rows;
    for (const koszt_material &item : list)
        if (!positive_only || item.mat.ilosc > 0.0)
            rows.push_back(&item);
    if (rows.empty()) {
        out.erase_section(section);
        return;
    }
    out.begin_list_section(section);
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.entry(QString::number(i), summary_line(*rows[i]));
}

} // namespace

bool cost_parameters_in(SettingsMode mode)
{
    switch (mode) {
    case M::opcje:
        return true;
    case M::koszt:
        return !kosztorysy_projektu.parametry_w_projekcie;
    case M::plik:
        return kosztorysy_projektu.parametry_w_projekcie;
    default:
        return false;
    }
}

std::optional<int32_t> job_rate_from_text(const QString &text)
{
    const auto value = parse_settings_decimal_real(text);
    if (!value)
        return std::nullopt;
    const double hundredths = platform::round_in_mode(*value * 100.0);
    if (!std::isfinite(hundredths) || hundredths < std::numeric_limits<int32_t>::min() ||
        hundredths > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(hundredths);
}

QString job_rate_text(int32_t stawka_rg) { return settings_real_text(stawka_rg / 100.0, RealFormat::two_decimals); }

SettingsBlock calc_flag_block()
{
    // Only ever switches the flag on: once parameters travel with a project, a settings
    // or project file read later does not send them back to the estimate files.
    auto read = [](SettingsReadContext &in) {
        if (kosztorysy_projektu.parametry_w_projekcie)
            return;
        const auto text = in.value(calc, flag_key);
        kosztorysy_projektu.parametry_w_projekcie = text && parse_settings_switch(*text).value_or(false);
    };
    return SettingsBlock::custom("calc flag", read, nullptr)
        .reads(ReadStage::flags, {M::opcje, M::plik, M::koszt_opcje});
}

SettingsBlock calc_files_block()
{
    kosztorysy &k = kosztorysy_projektu;
    std::vector<SettingsKey> keys{
        settings_switch("print_OnlyActiveTab", k.tylko_aktywny, false),
        settings_switch("ContinuousPosNumbering", k.numeracja_ciagla, true),
        settings_text("template", access(k.szablon_kosztorysu), in_config_folder("calculation_scheme.ini")),
        settings_text("library", access(k.plik_biblioteki), in_config_folder("knrw.ini")),
        settings_text("catalog", access(k.plik_katalogu), in_config_folder("catalog.rms")),
        settings_switch("IgnoredMessage", k.komunikat_ignorowanych, true),
        settings_switch("AmericanRounding", k.korekta_zaokraglen, true),
    };
    return SettingsBlock::table("calc files", calc, std::move(keys))
        .reads(ReadStage::cost_files, {M::opcje, M::koszt_opcje})
        .writes(WriteGroup::cost_files, {M::opcje_koszt})
        .updates({M::opcje_koszt});
}

SettingsBlock calc_parameters_block()
{
    // The flag may be switched on by the flag block of the same reading, so the mode is
    // judged when the block runs.
    auto table = std::make_shared<SettingsBlock>(SettingsBlock::table("calc parameters", calc, parameter_keys()));
    auto read = [table](SettingsReadContext &in) {
        if (cost_parameters_in(in.mode()))
            read_settings_block(*table, in);
    };
    auto write = [table](SettingsWriteContext &out) {
        if (cost_parameters_in(out.mode()))
            write_settings_block(*table, out);
    };
    return SettingsBlock::custom("calc parameters", read, write)
        .reads(ReadStage::cost_parameters, {M::opcje, M::koszt, M::plik})
        .writes(WriteGroup::cost_parameters, {M::opcje, M::koszt, M::plik})
        .updates({M::opcje});
}

SettingsBlock calc_summaries_block()
{
    auto write = [](SettingsWriteContext &out) {
        if (!cost_parameters_in(out.mode()))
            return;
        const kosztorysy &k = kosztorysy_projektu;
        write_summary(out, QStringLiteral("calc_r"), k.zestawienie_r, false);
        write_summary(out, QStringLiteral("calc_m"), k.lista_m, true);
        write_summary(out, QStringLiteral("calc_s"), k.lista_s, true);
    };
    return SettingsBlock::custom("calc summaries", nullptr, write)
        .writes(WriteGroup::cost_parameters, {M::opcje, M::koszt, M::plik})
        .updates({M::opcje});
}

SettingsBlock calc_project_flag_block()
{
    std::vector<SettingsKey> keys{
        settings_switch(flag_key, kosztorysy_projektu.parametry_w_projekcie, false).not_read(),
    };
    return SettingsBlock::table("calc project flag", calc, std::move(keys)).writes(WriteGroup::project, {M::plik});
}

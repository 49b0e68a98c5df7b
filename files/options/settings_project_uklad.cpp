#include "files/options/settings_project_uklad.h"

#include "core/model/project_notifier.h"
#include "core/state/form1_state.h"

#include <limits>
#include <memory>

namespace {

using M = SettingsMode;

const QString uklad = QStringLiteral("uklad");

// The page of PageControl2 stored in the file, applied once the section is read.
int stored_page = 0;

// A track bar or spin edit: a value outside the control's range is moved into it, as the
// control itself does; a missing or bad value gives the default.
SettingsKey position_key(const QString &key, int &member, int default_value, Form1State::SpinRange range)
{
    SettingsAccess<long long> target{[&member] { return static_cast<long long>(member); },
                                     [&member, range](const long long &value) {
                                         member = range.clamp(static_cast<int>(value));
                                     }};
    return settings_integer(key, std::move(target), default_value, IntRange::of<int>());
}

// The drainage lines, from the line slider's minimum to its maximum (1 to 6).
constexpr Form1State::SpinRange drain_lines = Form1State::tb_DrainageTrenchAmount_range;

// One character per drainage line, "1" for a line whose sump row is marked.
QString sump_marks_text(const std::array<bool, 6> &rows)
{
    QString text;
    for (int line = drain_lines.min; line <= drain_lines.max; ++line)
        text += rows[line - 1] ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

void set_sump_marks(std::array<bool, 6> &rows, const QString &text)
{
    for (int line = drain_lines.min; line <= drain_lines.max; ++line)
        rows[line - 1] = line <= text.size() && text[line - 1] == QLatin1Char('1');
}

// Both mark keys are read only when the first one is present.
SettingsKey sump_marks_key()
{
    auto read = [](SettingsKeyValue &found) {
        if (!found.text())
            return;
        set_sump_marks(Form1.sg_FirstSump, *found.text());
        set_sump_marks(Form1.sg_LastSump, found.context().value(uklad, "u_dr_st_zam").value_or(QString()));
    };
    return settings_key("u_dr_st_roz", read, [] { return sump_marks_text(Form1.sg_FirstSump); });
}

SettingsKey page_key()
{
    auto read = [](SettingsKeyValue &found) {
        const auto value = found.text() ? parse_settings_integer(*found.text()) : std::nullopt;
        stored_page = static_cast<int>(value.value_or(0));
    };
    return settings_key("u_active", read, [] { return QString::number(Form1.PageControl2.ActivePageIndex); });
}

std::vector<SettingsKey> uklad_keys()
{
    Form1State &f = Form1;
    return {
        settings_decimal_text("u_went", f.e_VentLength, "0"),
        settings_decimal_text("u_przyl_elektr", f.e_ElectrLength, "0"),
        page_key(),
        position_key("u_dr_dlug", f.se_DrainageMinLength, 48, Form1State::se_DrainageMinLength_range),
        position_key("u_dr_nitd", f.tb_DrainageTrenchLength, 16, Form1State::tb_DrainageTrenchLength_range),
        position_key("u_dr_niti", f.tb_DrainageTrenchAmount, 3, Form1State::tb_DrainageTrenchAmount_range),
        position_key("u_dr_ilpol", f.se_DrainageBedsAmount, 1, Form1State::se_DrainageBedsAmount_range),
        settings_switch("u_dr_piez", f.cb_DrainagePiezometer, false),
        settings_switch("u_dr_endbar", f.cb_IsEndBar, true),
        settings_switch("u_dr_poprz_dren", f.cb_DrainageEndBar, false),
        sump_marks_key(),
        settings_key("u_dr_st_zam", nullptr, [] { return sump_marks_text(Form1.sg_LastSump); }),
        settings_integer("u_fi_powi", f.se_SandFilterMinArea, 20, IntRange{0, std::numeric_limits<int>::max()}),
        position_key("u_fi_szer", f.tb_SandFilterWidth, 4, Form1State::tb_SandFilterWidth_range),
        position_key("u_fi_dlug", f.tb_SandFilterLength, 5, Form1State::tb_SandFilterLength_range),
        settings_switch("u_fi_kore", f.cb_SandFilterAutoCorrect, true),
    };
}

// Takes the stored page (pages 0 and 1 exist), shown when the treatment-plant page is on,
// then refreshes the figures of that page. With the treatment-plant page off the page is
// taken all the same: the project saves the page it was saved with, not the one another
// project left.
void apply_stored_page()
{
    constexpr int page_count = 2;
    if (stored_page >= 0 && stored_page < page_count)
        Form1.PageControl2.ActivePageIndex = stored_page;
    if (stored_page == 0 || stored_page == 1)
        project_notifier().notify(&ProjectNotifier::treatment_plant_page_read, stored_page);
}

} // namespace

SettingsBlock uklad_project_block()
{
    auto table = std::make_shared<SettingsBlock>(SettingsBlock::table("uklad project", uklad, uklad_keys()));
    auto read = [table](SettingsReadContext &in) {
        read_settings_block(*table, in);
        apply_stored_page();
    };
    auto write = [table](SettingsWriteContext &out) { write_settings_block(*table, out); };
    return SettingsBlock::custom("uklad project", read, write)
        .reads(ReadStage::project, {M::plik})
        .writes(WriteGroup::project, {M::plik});
}

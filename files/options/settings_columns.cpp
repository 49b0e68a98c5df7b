#include "files/options/settings_columns.h"

#include "core/model/project_notifier.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"

#include <bitset>
#include <optional>

namespace {

using M = SettingsMode;

const QString order_section = QStringLiteral("Dane");
const QString width_section = QStringLiteral("Dane_szer");
const QString decimals_section = QStringLiteral("Dane_prec");

QString order_key(GridSlot s) { return QStringLiteral("ind_%1").arg(s.value); }
QString width_key(ColumnCode c) { return QStringLiteral("width_%1").arg(to_index(c)); }
QString decimals_key(ColumnCode c) { return QStringLiteral("prec_%1").arg(to_index(c)); }

// The first slot at which `order` breaks the invariant; -1 when it holds.
int first_bad_slot(const column_order &order)
{
    std::bitset<column_count> seen;
    bool panel_started = false;
    for (GridSlot s : all_of<GridSlot>()) {
        const uint8_t v = order[s];
        const uint8_t code = v % 100;
        if (v >= 200 || code >= column_count || seen.test(code) || (panel_started && v < 100))
            return s.value;
        seen.set(code);
        panel_started = v >= 100;
    }
    return -1;
}

// An integer key of a layout section within `range`; nullopt when missing or bad.
std::optional<long long> layout_value(const SettingsReadContext &in, const QString &section, const QString &key,
                                      IntRange range)
{
    const auto text = in.value(section, key);
    const auto value = text ? parse_settings_integer(*text) : std::nullopt;
    return value && range.contains(*value) ? value : std::nullopt;
}

// The order stored in [Dane]; a slot whose key is missing takes the default order's entry.
// nullopt, with the first slot at fault in `bad_slot`, when an entry is no number, lies
// outside 0..255, or the whole breaks the order's invariant.
std::optional<column_order> column_order_from(const SettingsReadContext &in, int *bad_slot)
{
    column_order order = kolejnosc_kolumn_domyslna;
    int bad = -1;
    for (GridSlot s : all_of<GridSlot>()) {
        const auto text = in.value(order_section, order_key(s));
        if (!text)
            continue;
        const auto value = parse_settings_integer(*text);
        if (!value || *value < 0 || *value > 255) {
            bad = s.value;
            break;
        }
        order[s] = static_cast<uint8_t>(*value);
    }
    if (bad < 0)
        bad = first_bad_slot(order);
    *bad_slot = bad;
    if (bad >= 0)
        return std::nullopt;
    return order;
}

void read_widths(SettingsReadContext &in)
{
    for (ColumnCode c : all_of<ColumnCode>()) {
        const auto width = layout_value(in, width_section, width_key(c), IntRange::of<uint16_t>());
        szerokosci_kolumn_biezace[c] = static_cast<uint16_t>(width.value_or(szerokosci_kolumn[c]));
    }
}

// A missing or bad entry keeps the decimals in force.
void read_decimals(SettingsReadContext &in)
{
    const IntRange range{0, TopcjeState::cb_Precision_items().size() - 1};
    for (ColumnCode c : all_of<ColumnCode>()) {
        if (const auto decimals = layout_value(in, decimals_section, decimals_key(c), range))
            miejsca_kolumn[c] = static_cast<uint8_t>(*decimals);
    }
}

void read_layout(SettingsReadContext &in)
{
    // A layout written for fewer columns (no entry for the last slot) is dropped as a
    // whole: order and widths take their defaults, the decimals stay as they are.
    const bool complete = in.has_key(order_section, order_key(GridSlot(column_count - 1)));
    int bad_slot = -1;
    const auto order = complete ? column_order_from(in, &bad_slot) : std::nullopt;
    if (bad_slot >= 0)
        in.report_malformed(order_section, order_key(GridSlot(static_cast<uint8_t>(bad_slot))));
    kolejnosc_kolumn = order.value_or(kolejnosc_kolumn_domyslna);
    if (complete) {
        read_widths(in);
        read_decimals(in);
    } else {
        szerokosci_kolumn_biezace = szerokosci_kolumn;
    }
    kolumny_ulozone = false;
    rebuild_column_maps();
    project_notifier().notify(&ProjectNotifier::column_layout_changed);
}

void write_layout(SettingsWriteContext &out)
{
    out.begin_section(order_section);
    for (GridSlot s : all_of<GridSlot>())
        out.entry(order_key(s), QString::number(kolejnosc_kolumn[s]));
    out.begin_section(decimals_section);
    for (ColumnCode c : all_of<ColumnCode>())
        out.entry(decimals_key(c), QString::number(miejsca_kolumn[c]));
}

} // namespace

SettingsBlock column_layout_block()
{
    return SettingsBlock::custom("column layout", read_layout, write_layout)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

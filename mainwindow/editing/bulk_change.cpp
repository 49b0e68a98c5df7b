#include "mainwindow/editing/bulk_change.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/column_transfer.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "files/cells/cell_text.h"
#include "files/styles/drawing_styles.h"
#include "platform/locale.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <QSet>
#include <algorithm>
#include <optional>

TtNewValueState tNewValue;

void reset_tnewvalue_state() { tNewValue = TtNewValueState(); }

namespace {

using L = LogicalColumn;

GridSlot dialog_slot() { return GridSlot(uint8_t(std::clamp(tNewValue.Tag, 0, int(column_count) - 1))); }

ColumnCode dialog_code() { return code_in_slot(kolejnosc_kolumn, dialog_slot()); }

std::optional<double> number(const QString &text)
{
    double v = 0.0;
    if (!platform::parse_number(text, &v))
        return std::nullopt;
    return v;
}

// The profiles the change reaches.
std::vector<uint16_t> profiles_changed()
{
    std::vector<uint16_t> out;
    if (aktywny_profil >= odcinki.size())
        return out;
    const int choice = tNewValue.rg_ChangeInSelection_Column == 0 ? 0 : tNewValue.rg_ChangeInCurrent_All;
    const QChar letter = odcinki[aktywny_profil].networktype;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (odcinki[p].wezly.empty())
            continue;
        const bool taken = choice == 0 ? p == aktywny_profil : choice == 1 ? odcinki[p].networktype == letter : true;
        if (taken)
            out.push_back(uint16_t(p));
    }
    return out;
}

// The operation on a number of the column (and of the entered pair of a level column).
struct Operation {
    int kind = 0; // 0 set, 1 multiply, 2 add
    double v = 0.0;
    double apply(double x) const { return kind == 1 ? x * v : kind == 2 ? x + v : v; }
    dwie_wart apply(dwie_wart w) const { return {apply(w.s1), apply(w.s2)}; }
};

// The levels whose column moves the pair in effect: the entered pair changes with it,
// where a value is entered (a value set is entered everywhere), or the recomputation would
// take the change back at once.
dwie_wart *entered_pair(wezel &w, L l)
{
    switch (l) {
    case L::ter: return &w.ter;
    case L::terp: return &w.terp;
    case L::lin: return &w.lin;
    case L::lin2: return &w.lin2;
    default: return nullptr;
    }
}

// For a change of the name column: the profiles outside `profiles` holding a node named
// like a node the change may rename, or like the new name. A rename recomputes them and
// carries the manholes' names along, as a name typed into a cell does.
std::vector<uint16_t> namesake_profiles(const std::vector<uint16_t> &profiles, int first_row, int last_row,
                                        const QString &new_name)
{
    QSet<QString> names{new_name};
    const bool selection = tNewValue.rg_ChangeInSelection_Column == 0;
    for (const uint16_t p : profiles) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        const int first = selection ? std::max(0, first_row - 2) : 0;
        const int last = selection ? std::min(int(nodes.size()) - 1, last_row - 2) : int(nodes.size()) - 1;
        for (int i = first; i <= last; ++i)
            names.insert(nodes[std::size_t(i)].wez);
    }
    names.remove(QString());
    return profiles_bearing(names, profiles);
}

// The profiles outside `profiles` whose first node (of a profile of two nodes or more)
// bears the name of a node the change may reach in `profiles` or of a node beside one: a
// first node takes its angle from the plan points of its namesake and of the node after
// it, which a change of the coordinates there moves.
std::vector<uint16_t> joined_beside_reached(const std::vector<uint16_t> &profiles, int first_row, int last_row)
{
    const bool selection = tNewValue.rg_ChangeInSelection_Column == 0;
    QSet<QString> names;
    for (const uint16_t p : profiles) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        const int n = int(nodes.size());
        const int first = selection ? std::max(0, first_row - 2) : 0;
        const int last = selection ? std::min(n - 1, last_row - 2) : n - 1;
        for (int i = std::max(0, first - 1); i <= std::min(n - 1, last + 1); ++i)
            names.insert(nodes[std::size_t(i)].wez);
    }
    names.remove(QString());
    std::vector<uint16_t> out;
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX && !names.isEmpty(); ++p)
        if (odcinki[p].wezly.size() > 1 && names.contains(odcinki[p].wezly.front().wez) &&
            std::find(profiles.begin(), profiles.end(), uint16_t(p)) == profiles.end())
            out.push_back(uint16_t(p));
    return out;
}

bool number_selected(double t, std::optional<double> c)
{
    if (!c)
        return true;
    return (tNewValue.cb_CondLowerThan && t < *c) || (tNewValue.cb_CondEqual && zaokraglij_do(6, t) == *c) ||
           (tNewValue.cb_CondBiggerThan && t > *c);
}

// The nodes of profile p that the change reaches, its column holding `values` (a text
// column's when `text`): the selected rows (`first_row` and `last_row`, node index + 2) or
// the whole column, those meeting the condition (`c` in a number column).
std::vector<int> rows_reached(uint16_t p, const ColumnValues &values, bool text, int first_row, int last_row,
                              std::optional<double> c)
{
    const bool selection = tNewValue.rg_ChangeInSelection_Column == 0;
    const int n = int(odcinki[p].wezly.size());
    const int first = selection ? std::max(0, first_row - 2) : 0;
    const int last = selection ? std::min(n - 1, last_row - 2) : n - 1;
    const bool conditional = !tNewValue.e_CurrentValue.isEmpty();
    std::vector<int> rows;
    for (int i = first; i <= last; ++i) {
        const bool taken = text ? !conditional || (tNewValue.cb_CondEqual && values.temp_txt[i] == tNewValue.e_CurrentValue)
                                : number_selected(values.temp[std::size_t(i)].s1, c);
        if (taken)
            rows.push_back(i);
    }
    return rows;
}

// Whether the multiply or the add would make a value beyond the measures of a network in
// a node it reaches, in the column or in the entered pair that moves with it. A value set
// is the value typed everywhere.
bool goes_beyond(const Operation &op, L l, const std::vector<uint16_t> &profiles, int first_row, int last_row,
                 std::optional<double> c)
{
    if (op.kind == 0)
        return false;
    const ColumnCode code = dialog_code();
    for (const uint16_t p : profiles) {
        const ColumnValues values = copy2tempSimple(kody_kolumn[code], p);
        if (!values.handled)
            continue;
        for (const int i : rows_reached(p, values, false, first_row, last_row, c)) {
            if (column_refuses(l, op.apply(values.temp[std::size_t(i)])))
                return true;
            const dwie_wart *entered = entered_pair(odcinki[p].wezly[std::size_t(i)], l);
            if (entered && !pusta_para(*entered) && column_refuses(l, op.apply(*entered)))
                return true;
        }
    }
    return false;
}

} // namespace

bool tnewvalue_textual() { return kolumny_tekstowe.contains(dialog_slot()); }

void mi_ChangeValueClick(GridSlot slot, const QString &cell_text)
{
    tNewValue.Tag = slot.value;
    if (tnewvalue_textual())
        tNewValue.rg_NewValue = 0;
    tNewValue.rg_NewValue_Enabled = !tnewvalue_textual();
    if (tNewValue.e_NewValue.isEmpty())
        tNewValue.e_NewValue = cell_text;
}

void TtNewValue_FormShow()
{
    tNewValue.column_item = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_ColumnName"), QStringLiteral("kolumnie: \"%s\"")), {nazwy_kolumn[dialog_code()]});
    QString network;
    if (aktywny_profil < odcinki.size()) {
        const QStringList names = network_names();
        const int k = getflowindex(odcinki[aktywny_profil].networktype);
        network = k < names.size() ? names[k] : QString();
    }
    tNewValue.profiles_item = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_ProfilesType"), QStringLiteral("profilach typu: %s")), {network});
    const bool text = tnewvalue_textual();
    tNewValue.rg_NewValue_Enabled = !text;
    tNewValue.cb_CondLowerThan_Enabled = !text;
    tNewValue.cb_CondBiggerThan_Enabled = !text;
    if (text) {
        tNewValue.rg_NewValue = 0;
        tNewValue.cb_CondLowerThan = false;
        tNewValue.cb_CondBiggerThan = false;
    }
    rg_ChangeInSelection_ColumnClick();
}

void rg_ChangeInSelection_ColumnClick()
{
    tNewValue.rg_ChangeInCurrent_All_Enabled = tNewValue.rg_ChangeInSelection_Column == 1 && odcinki.size() > 1;
}

QChar e_NewValueKeyPress(QChar key)
{
    if (!tnewvalue_textual() && (key == u',' || key == u'.'))
        return platform::decimal_separator();
    return key;
}

bool TtNewValue_OK(int first_row, int last_row)
{
    const GridSlot slot = dialog_slot();
    const QString code = kody_kolumn[dialog_code()];
    const L l = logical_of(dialog_code());
    const bool text = tnewvalue_textual();
    Operation op{tNewValue.rg_NewValue, 0.0};
    if (!text) {
        const std::optional<double> v = number(tNewValue.e_NewValue);
        if (!v) {
            platform::ui().error(number_format_error_text(tNewValue.e_NewValue));
            return false;
        }
        op.v = *v;
    }
    // The condition: none for an empty text or a number column's text that is no number.
    const bool conditional = !tNewValue.e_CurrentValue.isEmpty();
    const std::optional<double> c = conditional && !text ? number(tNewValue.e_CurrentValue) : std::nullopt;
    const std::vector<uint16_t> profiles = profiles_changed();
    // A number beyond the measures of a network, typed or made by the multiply or the add,
    // is refused as a malformed one, before anything changes.
    if (!text && (column_refuses(l, op.v) || goes_beyond(op, l, profiles, first_row, last_row, c))) {
        platform::ui().error(number_format_error_text(tNewValue.e_NewValue));
        return false;
    }
    // An object is stored by its kind, whatever name it is given by; a name as every name
    // comes into a node.
    const QString new_text = l == L::obiekt && !tNewValue.e_NewValue.isEmpty() ? nazwa2obiekt(tNewValue.e_NewValue)
                             : l == L::wez                                     ? entered_node_name(tNewValue.e_NewValue)
                                                                               : tNewValue.e_NewValue;

    const bool selection = tNewValue.rg_ChangeInSelection_Column == 0;
    const uint16_t current = aktywny_profil;
    // The undo step is listed under the first node changed in the current profile.
    const int current_nodes = current < odcinki.size() ? int(odcinki[current].wezly.size()) : 0;
    const int listed = selection ? std::clamp(first_row - 2, 0, std::max(0, current_nodes - 1)) : 0;
    // Names set rename the nodes: the step pictures the namesakes' profiles too and keeps
    // the manholes, so that they follow the new names at once and undo takes them back.
    const bool renaming = l == L::wez;
    std::vector<uint16_t> pictured = profiles;
    if (renaming) {
        const std::vector<uint16_t> namesakes = namesake_profiles(profiles, first_row, last_row, new_text);
        pictured.insert(pictured.end(), namesakes.begin(), namesakes.end());
    }
    // A plan point moved turns the branches whose first node joins beside it: they are
    // pictured and recomputed with the change.
    const std::vector<uint16_t> joined = l == L::wsplx || l == L::wsply
                                             ? joined_beside_reached(profiles, first_row, last_row)
                                             : std::vector<uint16_t>{};
    pictured.insert(pictured.end(), joined.begin(), joined.end());
    UndoStep step(slot, current, uint16_t(listed), pictured);
    if (renaming)
        step.keep_manholes();
    for (const uint16_t p : profiles) {
        ColumnValues values = copy2tempSimple(code, p);
        if (!values.handled)
            continue;
        const std::vector<int> changed = rows_reached(p, values, text, first_row, last_row, c);
        for (const int i : changed) {
            if (text)
                values.temp_txt[i] = new_text;
            else
                values.temp[std::size_t(i)] = op.apply(values.temp[std::size_t(i)]);
        }
        temp2copySimple(code, p, values);
        std::vector<wezel> &nodes = odcinki[p].wezly;
        for (const int i : changed)
            if (dwie_wart *entered = entered_pair(nodes[std::size_t(i)], l); entered && (op.kind == 0 || !pusta_para(*entered)))
                *entered = op.apply(*entered);
    }
    std::vector<uint16_t> recomputed = joined;
    for (const uint16_t p : profiles)
        if (p != current)
            recomputed.push_back(p);
    recomputed.push_back(current);
    recompute_listed_profiles(recomputed);
    step.record();
    return true;
}

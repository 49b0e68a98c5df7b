/*
 * Builds a flat list of candidates, filters it by the search text and goes to the profile or node
 * chosen. FormShow fills candidates_ and ends in e_SearchChange, which keeps the matches in
 * results_ as indices into candidates_, so a change of candidates_ needs a new filtering. The keys
 * move ItemIndex over those results, and b_GoToClick reads it. Candidates hold profiles and nodes
 * by index, so these are checked against odcinki again before use.
 */
#include "mainwindow/search/project_search.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/queries/node_naming.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "files/language/caption_table.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/commands/menu_layout.h"
#include "mainwindow/tabs/profile_tabs.h"

#include <algorithm>
#include <utility>

ProjectSearch tSearch;

void reset_project_search() { tSearch = ProjectSearch(); }

namespace {

// The first letter of a caption without its "&".
QString kind_letter(const QString &caption) { return QString(caption).remove(QChar('&')).left(1); }

// The first letter of a caption of the main window's menus in the language in force.
QString menu_letter(const char *menu, const char *fallback)
{
    // The built-in caption is looked up among the menus, then among the actions; `fallback` stays
    // when neither knows the name.
    const QString name = QString::fromLatin1(menu);
    QString caption = QString::fromUtf8(fallback);
    if (const MenuEntry *m = find_main_window_menu(name))
        caption = m->caption;
    else if (const ActionEntry *a = find_main_window_action(name))
        caption = a->caption;
    return kind_letter(caption_table.caption(QStringLiteral("Form1"), name, caption));
}

// The first letter of the estimate window's "Kosztorys" menu in the language in force.
QString estimate_letter()
{
    return kind_letter(caption_table.caption(QStringLiteral("tKosztorys"), QStringLiteral("mi_Calc"),
                                             QStringLiteral("Kosztorys")));
}

// Takes out every " *", not just one at the end: "A * B *" becomes "A B".
QString without_marks(QString caption) { return caption.remove(QStringLiteral(" *")); }

} // namespace

QString ProjectSearch::Candidate::line() const
{
    return QStringLiteral("%1|%2=%3").arg(a).arg(b).arg(text);
}

void ProjectSearch::FormShow(const std::vector<SearchEstimate> &estimates)
{
    candidates_.clear();
    estimates_ = !estimates.empty();
    estimate_list_ = estimates;
    if (estimates_) {
        for (std::size_t i = 0; i < estimates.size(); ++i)
            candidates_.push_back({int(i), -2, without_marks(estimates[i].caption) + u' ' + estimates[i].place});
    } else {
        // Profile numbers are passed on as uint16_t, so indices past 0xFFFF are left out.
        for (std::size_t p = 0; p < odcinki.size() && p <= 0xFFFF; ++p)
            candidates_.push_back({int(p), -1, odcinki[p].nazwa});
    }
    // Marking the nodes as listed keeps list_nodes from running over estimates or for the profile
    // join, so Tag has to be set before this call.
    nodes_listed_ = estimates_ || Tag != 0;
    e_SearchChange();
}

// Rebuilds candidates_ with each profile followed by its nodes: profiles of 2 and 1 nodes give
// 0|-1, 0|0, 0|1, 1|-1, 1|0. The indices in results_ no longer fit until e_SearchChange refills
// them.
void ProjectSearch::list_nodes()
{
    std::vector<Candidate> profiles = std::exchange(candidates_, {});
    for (Candidate &c : profiles) {
        const std::size_t p = std::size_t(c.a);
        candidates_.push_back(std::move(c));
        // The profile may have gone since FormShow ran, so its index is checked before its nodes
        // are read.
        for (std::size_t n = 0; p < odcinki.size() && n < odcinki[p].wezly.size() && n <= 0xFFFF; ++n)
            candidates_.push_back({int(p), int(n), tworz_nazwe_wezla(uint16_t(p), uint16_t(n))});
    }
    nodes_listed_ = true;
}

void ProjectSearch::e_SearchChange()
{
    if (!e_Search.isEmpty() && !nodes_listed_)
        list_nodes();
    results_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate &c = candidates_[i];
        // Nodes stay in candidates_ once listed, so an empty text picks profiles by b == -1 to
        // hide them again.
        const bool listed = e_Search.isEmpty() ? (estimates_ || c.b == -1) : c.text.contains(e_Search);
        if (listed)
            results_.push_back(int(i));
    }
    ItemIndex = results_.empty() ? -1 : 0;
    TopIndex = 0;
}

QString ProjectSearch::result_display(int row) const
{
    const Candidate &c = result(row);
    const QString letter = c.b == -2   ? estimate_letter()
                           : c.b == -1 ? menu_letter("mi_Profile", "P")
                                       : menu_letter("a_Node", "W");
    return QStringLiteral("[%1] %2").arg(letter, c.text);
}

QString ProjectSearch::status_text() const
{
    if (ItemIndex < 0 || ItemIndex >= result_count())
        return QString();
    const int a = result(ItemIndex).a;
    if (estimates_)
        return a < int(estimate_list_.size()) ? without_marks(estimate_list_[std::size_t(a)].caption) : QString();
    return a < int(odcinki.size()) ? odcinki[std::size_t(a)].nazwa.text() : QString();
}

// Right steps back like Up and Left forward like Down: with 5 results, Up from 0 wraps to 4. The
// key then goes on to l_ResultsKeyDown, which ignores the arrows, so nothing moves twice.
ProjectSearch::Outcome ProjectSearch::e_SearchKeyDown(Key key, bool ctrl, int page)
{
    const int n = result_count();
    if (n > 0) {
        if (key == Key::Up || key == Key::Right)
            ItemIndex = ctrl ? 0 : (ItemIndex <= 0 ? n - 1 : ItemIndex - 1);
        else if (key == Key::Down || key == Key::Left)
            ItemIndex = ctrl ? n - 1 : (ItemIndex >= n - 1 ? 0 : ItemIndex + 1);
    }
    return l_ResultsKeyDown(key, page);
}

ProjectSearch::Outcome ProjectSearch::l_ResultsKeyDown(Key key, int page)
{
    const int n = result_count();
    switch (key) {
    case Key::Escape:
        return Outcome::Close;
    case Key::Enter:
        return ItemIndex >= 0 && ItemIndex < n ? Outcome::GoTo : Outcome::None;
    case Key::End:
        if (n > 0)
            ItemIndex = n - 1;
        break;
    case Key::Home:
        if (n > 0)
            ItemIndex = 0;
        break;
    case Key::PageDown:
    case Key::PageUp:
        if (n > 0) {
            const int step = std::max(page, 0);
            // The new top row is also selected and kept within the results: with 12 results, a
            // page of 10 and TopIndex 5, PageDown gives 11 and PageUp 0.
            TopIndex = std::clamp(TopIndex + (key == Key::PageDown ? step : -step), 0, n - 1);
            ItemIndex = TopIndex;
        }
        break;
    default:
        break;
    }
    return Outcome::None;
}

int ProjectSearch::b_GoToClick()
{
    if (ItemIndex < 0 || ItemIndex >= result_count())
        return -1;
    const Candidate &c = result(ItemIndex);
    if (estimates_)
        return c.a;
    if (c.a >= int(odcinki.size()))
        return -1;
    const auto &tabs = Form1.tab_profile.Profiles;
    const auto it = std::find(tabs.begin(), tabs.end(), uint16_t(c.a));
    if (it == tabs.end())
        return -1; // the tab filter hides the profile: there is no tab to go to
    const int tab = int(it - tabs.begin());
    if (Tag == 1) {
        Form1.tab_profile.TabIndex = tab; // the join reads the chosen profile from the tab
        return c.a;
    }
    if (tab != Form1.tab_profile.TabIndex)
        tab_profile_select(tab);
    else
        tab_profile_newChange();
    // A node removed since the listing leaves its profile shown with no row selected here.
    if (c.b >= 0 && c.b < int(odcinki[std::size_t(c.a)].wezly.size())) {
        const GridSlot slot = pozycje_kolumn[LogicalColumn::wez];
        const int column = slot_in_side_panel(kolejnosc_kolumn, slot) ? 0 : slot.value;
        // Node rows start below the fixed ones: node 3 with one fixed row is row 4.
        sg1.select_cell(column, c.b + sg1.FixedRows);
    }
    return c.a;
}

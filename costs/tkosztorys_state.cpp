/*
 * Carries out the actions of the estimate window on the shared `kosztorysy_projektu` and keeps
 * what the window shows: tabs, tree, labels, caption and the filtered library list. Actions reach
 * their estimate through current(), which follows `biezacy_kosztorys`; tabs_odswiez and select_tab
 * move that number. The selected node is a pair of indexes, so an action that inserts or deletes
 * has to select again afterwards. Changes to positions commonly end in przelicz(), which renews
 * the amounts that the labels read.
 */
#include "costs/tkosztorys_state.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/standard_messages.h"
#include "core/records/koszt_jednostki.h"
#include "core/records/pozycje_bez_ceny.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/zestawienie_rms.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "platform/profile_file.h"
#include "templates/open_project/open_project_tags.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <tuple>

TtKosztorysState tKosztorys;

namespace {

// The caption of the window's "Kosztorys" menu.
QString estimate_menu_caption()
{
    return caption_table.caption(QStringLiteral("tKosztorys"), QStringLiteral("mi_Calc"), QStringLiteral("Kosztorys"));
}

} // namespace

// Null when the current number lies past the list, as it does when no estimate is open. The
// pointer goes stale once an estimate is added or removed.
kosztorys *TtKosztorysState::current()
{
    if (biezacy_kosztorys >= kosztorysy_projektu.otwarte_kosztorysy.size())
        return nullptr;
    return &kosztorysy_projektu.otwarte_kosztorysy[biezacy_kosztorys];
}

const kosztorys *TtKosztorysState::current() const
{
    if (biezacy_kosztorys >= kosztorysy_projektu.otwarte_kosztorysy.size())
        return nullptr;
    return &kosztorysy_projektu.otwarte_kosztorysy[biezacy_kosztorys];
}

QString TtKosztorysState::title() const
{
    return QStringLiteral("___%1___").arg(nazwa_programu.isEmpty() ? QStringLiteral("Trasomat") : nazwa_programu);
}

// Rebuilds the captions from the estimates and makes `active_tab`, brought into range, the current
// estimate. It must run after the list has changed, since the range comes from the new captions.
void TtKosztorysState::tabs_odswiez(int active_tab)
{
    tabs.clear();
    const auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    if (list.empty()) {
        // One blank tab stands in for an empty list, so there is always a tab to be active;
        // current() is still null then.
        tabs << QStringLiteral("   ");
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const kosztorys &e = list[i];
            QString caption = e.dane.inwestor.isEmpty() ? estimate_menu_caption() + QString::number(i + 1) : e.dane.inwestor;
            // The marks go into the caption alone, not into the investor's name. A modified second
            // estimate without investor and with sign -1 reads "[-] Kosztorys2 *" under the
            // default menu caption.
            if (e.zmieniony && !caption.contains(QLatin1Char('*')))
                caption += QStringLiteral(" *");
            if (e.znak == -1 && !caption.contains(QStringLiteral("[-]")))
                caption.prepend(QStringLiteral("[-] "));
            tabs << caption;
        }
    }
    // With three tabs, 5 becomes 2 and -1 becomes 0.
    int tab = active_tab;
    if (tab >= tabs.size())
        tab = int(tabs.size()) - 1;
    if (tab < 0)
        tab = 0;
    biezacy_kosztorys = uint16_t(tab);
}

std::vector<KosztorysTreeItem> TtKosztorysState::drzewo() const
{
    std::vector<KosztorysTreeItem> items;
    const kosztorys *e = current();
    if (!e)
        return items;
    items.reserve(e->elementy.size());
    int running = 0;
    for (std::size_t l = 0; l < e->elementy.size(); ++l) {
        const koszt_element &el = e->elementy[l];
        KosztorysTreeItem item;
        item.text = QStringLiteral("%1. %2.").arg(l + 1).arg(el.opis);
        item.children.reserve(qsizetype(el.pozycje.size()));
        for (std::size_t p = 0; p < el.pozycje.size(); ++p) {
            // Continuous numbering runs on across elements: with 3 and 2 positions the second
            // element's are numbered 4 and 5, otherwise 1 and 2.
            const int number = kosztorysy_projektu.numeracja_ciagla ? ++running : int(p) + 1;
            item.children << QStringLiteral("%1. %2").arg(number).arg(el.pozycje[p].opis);
            // Filled in step with `children`: the flag at an index belongs to the text at that
            // index.
            item.unpriced.push_back(pozycja_bez_ceny(el.pozycje[p]));
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool TtKosztorysState::tree_has_nodes() const
{
    const kosztorys *e = current();
    return e && !e->elementy.empty();
}

QString TtKosztorysState::node_text(const KosztorysNode &node) const
{
    const std::vector<KosztorysTreeItem> items = drzewo();
    if (!node.valid() || node.element >= int(items.size()))
        return {};
    const KosztorysTreeItem &item = items[std::size_t(node.element)];
    if (!node.is_position())
        return item.text;
    // value() gives an empty text for a position past the end, where indexing would not be
    // allowed.
    return item.children.value(node.position);
}

// An invalid node is stored as well, which clears the selection; `wybrany_element` and
// `wybrana_pozycja` then keep their last values.
void TtKosztorysState::select(const KosztorysNode &node)
{
    selected = node;
    if (!node.valid())
        return;
    if (node.is_position()) {
        wybrany_element = node.element;
        wybrana_pozycja = node.position;
    } else {
        wybrana_pozycja = node.element;
    }
}

// All labels stay empty without an estimate or a selection. A selection past the end of the
// elements or positions leaves just the description empty, while the sums are still given.
KosztorysLabels TtKosztorysState::etykiety() const
{
    KosztorysLabels labels;
    const kosztorys *e = current();
    if (!e || !selected.valid() || kosztorysy_projektu.otwarte_kosztorysy.empty())
        return labels;
    labels.l_SumAll = l_SumAll;
    if (!e->elementy.empty() && selected.element < int(e->elementy.size())) {
        const koszt_element &el = e->elementy[std::size_t(selected.element)];
        if (!selected.is_position()) {
            labels.l_Descr = fill_placeholders(read_lang_msg(QStringLiteral("msg_CalcElementValue"),
                                                             QString::fromUtf8("Wartość elementu netto z narz.: %s")),
                                               {money_text(el.wartosc.netto)});
        } else if (selected.position < int(el.pozycje.size())) {
            const koszt_pozycja &p = el.pozycje[std::size_t(selected.position)];
            // The placeholders are filled in order: the "[m] " mark of a fixed net value,
            // quantity, unit, net value and catalogue reference. A translated text has to keep
            // that order.
            labels.l_Descr = fill_placeholders(
                read_lang_msg(QStringLiteral("msg_CalcPositionValue"),
                              QString::fromUtf8("%sObmiar: %s %s, Wartość pozycji netto z narz.: %s [%s]")),
                {p.wartosc.wart_netto != 0 ? QStringLiteral("[m] ") : QString(), QLocale().toString(p.ilosc, 'f', 2),
                 koszt_jedn2txt(uint8_t(p.kat_jedn)), money_text(p.wartosc.netto), koszt_zwroc_knr(p)});
            // Black for a positive quantity, red for zero, blue for a negative one.
            labels.l_Descr_colour = p.ilosc > 0 ? QColor(Qt::black) : p.ilosc == 0 ? QColor(Qt::red) : QColor(Qt::blue);
        }
    }
    labels.l_Sum = sum_values_text(e->wartosc.netto, e->wartosc.brutto);
    labels.l_Unpriced = tekst_pozycji_bez_ceny(liczba_pozycji_bez_ceny(*e));
    return labels;
}

CostComputation TtKosztorysState::przelicz(const EditorPreview &preview)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    CostComputation result = ::przelicz(preview);
    // After a failed computation the text of the last good one stays, matching the amounts, which
    // also stayed as they were.
    if (result.ok)
        l_SumAll = result.l_SumAll;
    // The labour, material and equipment summary follows the estimates it sums, as a
    // drawing would make it, also when their amounts are out of range: a look at the
    // drawing then finds nothing to change.
    koszt_zestawienie_rms();
    return result;
}

// No also means that there was nothing to ask about: no estimate, no change or no elements.
// Callers need to stop on Cancel alone.
platform::Answer TtKosztorysState::czy_zapis_kosztorys()
{
    const kosztorys *e = current();
    if (!e || !e->zmieniony || e->elementy.empty())
        return platform::Answer::No;
    const platform::Answer answer = platform::ui().ask(
        read_lang_msg(QStringLiteral("msg_SaveQuestion"), QStringLiteral("Czy zapisać bieżące dane?")),
        platform::Buttons::YesNoCancel);
    // A save that failed, or whose file dialog was cancelled, counts as Cancel, so that the caller
    // does not go on to drop the unsaved estimate.
    if (answer == platform::Answer::Yes && !a_CalcSave())
        return platform::Answer::Cancel;
    return answer;
}

// The reference holds until the list of estimates next changes.
kosztorys &TtKosztorysState::current_or_new()
{
    if (!current()) {
        kosztorysy_projektu.otwarte_kosztorysy.emplace_back();
        biezacy_kosztorys = uint16_t(kosztorysy_projektu.otwarte_kosztorysy.size() - 1);
        koszt_zestawienie_rms();
    }
    return *current();
}

bool TtKosztorysState::a_CalcNew()
{
    if (czy_zapis_kosztorys() == platform::Answer::Cancel)
        return false;
    koszt_nowy();
    return true;
}

// Drops every open estimate without asking. The list is cleared first because tabs_odswiez builds
// the blank tab from the empty list.
void TtKosztorysState::koszt_nowy()
{
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    biezacy_kosztorys = 0;
    tabs_odswiez(0);
    selected = {};
    l_SumAll.clear();
    Caption = title();
}

bool TtKosztorysState::a_CalcClose()
{
    if (czy_zapis_kosztorys() == platform::Answer::Cancel)
        return false;
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    if (list.empty())
        return true;
    // Kept before the removal, as tabs_odswiez sets the current number anew.
    const int closed = biezacy_kosztorys;
    list.erase(list.begin() + closed);
    if (list.empty()) {
        koszt_nowy();
        return true;
    }
    // The tab that moves into the gap becomes current, or the new last one when the last was
    // closed: of three tabs, closing 1 stays at 1 and closing 2 goes to 1.
    const int tab = closed >= int(list.size()) ? int(list.size()) - 1 : closed;
    tabs_odswiez(tab);
    przelicz();
    selected = tree_has_nodes() ? KosztorysNode{0, -1} : KosztorysNode{};
    Caption = QStringLiteral("%1 - [%2/%3] %4")
                  .arg(title())
                  .arg(biezacy_kosztorys + 1)
                  .arg(list.size())
                  .arg(QFileInfo(current()->plik).fileName());
    return true;
}

// The blank tab of an empty list is accepted too; the selection is then cleared and the caption
// stays.
void TtKosztorysState::select_tab(int tab)
{
    if (tab < 0 || tab >= tabs.size())
        return;
    biezacy_kosztorys = uint16_t(tab);
    selected = tree_has_nodes() ? KosztorysNode{0, -1} : KosztorysNode{};
    if (const kosztorys *e = current())
        Caption = QStringLiteral("%1 - [%2/%3] %4")
                      .arg(title())
                      .arg(tab + 1)
                      .arg(kosztorysy_projektu.otwarte_kosztorysy.size())
                      .arg(QFileInfo(e->plik).fileName());
}

void TtKosztorysState::toggle_negative()
{
    kosztorys *e = current();
    if (!e)
        return;
    // A sign of 0 stays 0, so the estimate made by a_CalcDiff is not affected.
    e->znak = int8_t(-e->znak);
    tabs_odswiez(biezacy_kosztorys);
}

void TtKosztorysState::mark_modified()
{
    if (kosztorys *e = current())
        e->zmieniony = true;
}

void TtKosztorysState::add_element()
{
    if (selected.valid())
        wybrany_element = selected.element;
    // Read before the insertion, after which an estimate is open in either case.
    const bool first = kosztorysy_projektu.otwarte_kosztorysy.empty();
    koszt_element el;
    el.opis = QStringLiteral("ELEMENT");
    el.ilosc = 1.0;
    const int added = koszt_wstaw_element(biezacy_kosztorys, el);
    if (first) {
        // The first estimate made: the summary now sums the estimates open, as a drawing
        // would make it, rather than those closed before.
        koszt_zestawienie_rms();
        tabs_odswiez(biezacy_kosztorys);
    }
    select({added, -1});
    // select() does not set this index for an element node, so it is set here.
    wybrany_element = added;
}

// `poz` is read again after the insertion, so it must not refer to a position inside the estimate,
// which the insertion may move. The callers here pass the clipboard, a local value or a copy.
int TtKosztorysState::insert_position(int el, int place, const koszt_pozycja &poz)
{
    // The position as it is, with its own components: a copy or a move keeps what was
    // edited in it rather than taking its library entry again.
    const int at = koszt_wstaw_pozycje(uint16_t(el), uint16_t(place), poz, QString(), false);
    // Looked up after the insertion and by the returned index, since earlier pointers into the
    // list may no longer hold.
    koszt_pozycja &inserted = current()->elementy[std::size_t(el)].pozycje[std::size_t(at)];
    inserted.materialy = poz.materialy;
    inserted.par1 = poz.par1;
    inserted.kolor = poz.kolor;
    return at;
}

bool TtKosztorysState::add_blank_position()
{
    if (!tree_has_nodes() || !selected.valid())
        return false;
    const kosztorys *e = current();
    const int el = selected.element;
    // Goes in before a selected position, or after the last one when an element is selected.
    const int place = selected.is_position() ? selected.position : int(e->elementy[std::size_t(el)].pozycje.size());
    koszt_pozycja blank;
    blank.kat_jedn = 20;
    select({el, insert_position(el, place, blank)});
    return true;
}

// Does nothing for an index out of range. Recomputing and selecting another node are left to the
// caller, as in poz_delete.
void TtKosztorysState::el_delete(int el_idx)
{
    kosztorys *e = current();
    if (!e || el_idx < 0 || el_idx >= int(e->elementy.size()))
        return;
    e->elementy.erase(e->elementy.begin() + el_idx);
    e->zmieniony = true;
}

void TtKosztorysState::poz_delete(int el_idx, int poz_idx)
{
    kosztorys *e = current();
    if (!e || el_idx < 0 || el_idx >= int(e->elementy.size()))
        return;
    auto &list = e->elementy[std::size_t(el_idx)].pozycje;
    if (poz_idx < 0 || poz_idx >= int(list.size()))
        return;
    list.erase(list.begin() + poz_idx);
    e->zmieniony = true;
}

bool TtKosztorysState::delete_item(bool ask)
{
    if (!tree_has_nodes() || !selected.valid())
        return false;
    if (ask) {
        if (platform::ui().ask(item_delete_question(node_text(selected)), platform::Buttons::YesNo) != platform::Answer::Yes)
            return false;
    }
    // The indexes are kept because the node to select next is worked out from the place that was
    // deleted.
    const KosztorysNode gone = selected;
    if (gone.is_position())
        poz_delete(gone.element, gone.position);
    else
        el_delete(gone.element);
    przelicz();
    // The node before it in display order.
    const kosztorys *e = current();
    // Stays invalid when the last element is gone, which clears the selection.
    KosztorysNode before;
    if (gone.is_position()) {
        // Deleting position 2 selects position 1; deleting position 0 selects its element.
        before = gone.position > 0 ? KosztorysNode{gone.element, gone.position - 1} : KosztorysNode{gone.element, -1};
    } else if (gone.element > 0) {
        // Display order puts the previous element's last position just before the deleted element,
        // or that element itself when it has no positions.
        const int prev = gone.element - 1;
        const int n = int(e->elementy[std::size_t(prev)].pozycje.size());
        before = n > 0 ? KosztorysNode{prev, n - 1} : KosztorysNode{prev, -1};
    } else if (!e->elementy.empty()) {
        // The first element was deleted, so the one that moved up to index 0 is selected.
        before = {0, -1};
    }
    select(before);
    return true;
}

// A position goes to `schowek`, an element to `edytowany_element`. The flag tells which was copied
// last, and paste() refuses when it was an element.
void TtKosztorysState::copy()
{
    const kosztorys *e = current();
    if (!tree_has_nodes() || !selected.valid())
        return;
    const koszt_element &el = e->elementy[std::size_t(selected.element)];
    if (selected.is_position()) {
        schowek = el.pozycje[std::size_t(selected.position)];
        pozycja_w_schowku = true;
    } else {
        edytowany_element = el;
        pozycja_w_schowku = false;
    }
}

bool TtKosztorysState::paste()
{
    if (!pozycja_w_schowku)
        return false;
    return insert_at_selection(schowek, true);
}

bool TtKosztorysState::cut()
{
    // Must come before the deletion, which removes the source. The copy remains even when the
    // deletion is declined.
    copy();
    return delete_item(true);
}

// The result's position is the index to insert at, so it may equal the number of positions. For a
// selected element it is 0, ahead of its first position. Nothing is returned without a valid
// selection.
std::optional<KosztorysNode> TtKosztorysState::insertion_place(bool ask_end)
{
    if (!tree_has_nodes() || !selected.valid())
        return std::nullopt;
    const kosztorys *e = current();
    const int el = selected.element;
    int place = 0;
    if (selected.is_position()) {
        place = selected.position;
        const int count = int(e->elementy[std::size_t(el)].pozycje.size());
        // With three positions and the last one selected, Yes gives 3, behind it, and No gives 2,
        // in front of it. Without the question no selected position could lead to the end.
        if (ask_end && place == count - 1
            && platform::ui().ask(read_lang_msg(QStringLiteral("msg_ItemAddOnEnd"), QStringLiteral("Wstawić na końcu?")),
                                  platform::Buttons::YesNo)
                   == platform::Answer::Yes)
            place = count;
    }
    return KosztorysNode{el, place};
}

bool TtKosztorysState::insert_at_selection(const koszt_pozycja &poz, bool ask_end)
{
    const std::optional<KosztorysNode> at = insertion_place(ask_end);
    if (!at)
        return false;
    select({at->element, insert_position(at->element, at->position, poz)});
    przelicz();
    return true;
}

bool TtKosztorysState::insert_library_entry(int entry, double ilosc, double par1_wart)
{
    if (entry < 0 || entry >= int(biblioteka_knr.size()))
        return false;
    const std::optional<KosztorysNode> at = insertion_place(true);
    if (!at)
        return false;
    koszt_pozycja poz;
    // Key, quantity and parameter value are all that is set here; the final true below has the
    // insertion take the library entry, unlike insert_position.
    poz.klucz = biblioteka_knr[std::size_t(entry)].klucz;
    poz.ilosc = ilosc;
    poz.par1_wart = par1_wart;
    select({at->element, koszt_wstaw_pozycje(uint16_t(at->element), uint16_t(at->position), poz, QString(), true)});
    przelicz();
    return true;
}

bool TtKosztorysState::drop_position(const KosztorysNode &from, const KosztorysNode &onto)
{
    const kosztorys *e = current();
    if (!e || !from.is_position() || !onto.valid() || from.element >= int(e->elementy.size())
        || from.position >= int(e->elementy[std::size_t(from.element)].pozycje.size()))
        return false;
    // A copy, not a reference: the insertion below may move the positions in memory.
    const koszt_pozycja moved = e->elementy[std::size_t(from.element)].pozycje[std::size_t(from.position)];
    select(onto);
    if (!insert_at_selection(moved, true))
        return false;
    // The dragged position itself leaves its old place: one further on when the copy went
    // in before it in the same element.
    KosztorysNode old = from;
    // In A B C, dragging C onto A gives C A B C, so the old C is now at 3, not 2.
    if (selected.element == from.element && selected.position <= from.position)
        ++old.position;
    poz_delete(old.element, old.position);
    // Removing the old place shifts what follows. Dragging A in front of C gives A B A C with 2
    // selected; without the first A the moved one is at 1.
    if (selected.element == old.element && selected.position > old.position)
        --selected.position;
    // Selecting again carries the corrected index into `wybrana_pozycja`.
    select(selected);
    // The insertion already recomputed, but with the position present twice; this brings the sums
    // back to one.
    przelicz();
    return true;
}

bool TtKosztorysState::a_CalcZero()
{
    if (!current())
        return false;
    if (platform::ui().ask(read_lang_msg(QStringLiteral("msg_CalcZeroAll"),
                                         QStringLiteral("Czy wyzerować wszystkie ceny w bieżącym kosztorysie?")),
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return false;
    koszt_zeruj(biezacy_kosztorys);
    return true;
}

void TtKosztorysState::koszt_zeruj(int kos_nr)
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    if (kos_nr < 0 || kos_nr >= int(list.size()))
        return;
    kosztorys &e = list[std::size_t(kos_nr)];
    for (koszt_element &el : e.elementy)
        for (koszt_pozycja &p : el.pozycje) {
            // The fixed net value goes along with the component prices, or the position would keep
            // a price of its own. Quantities are left alone.
            p.wartosc.wart_netto = 0;
            for (koszt_material &m : p.materialy) {
                m.cena = 0;
                m.cena2 = 0;
            }
        }
    e.zmieniony = true;
    przelicz();
}

void TtKosztorysState::a_CalcRecalc()
{
    if (kosztorysy_projektu.metoda_obliczen != 2)
        przelicz();
}

void TtKosztorysState::particulars_closed(const projekt_dane &before)
{
    const auto fields = [](const projekt_dane &d) {
        // std::tie makes tuples of references, so the particulars are compared field by field
        // without being copied. Both records outlive the comparison.
        return std::tie(d.inwestor, d.inor_miejscowosc, d.inor_kod, d.inor_poczta, d.obiekt, d.inwestycja,
                        d.miejscowosc, d.kod, d.poczta, d.gmina, d.dzialka, d.branza, d.nr_zlecenia, d.data, d.wlas1,
                        d.wlas2, d.wlas3);
    };
    if (const kosztorys *e = current(); e && fields(e->dane) != fields(before))
        mark_modified();
    // Needed even without a change of the mark, because the caption is built from the investor's
    // name.
    tabs_odswiez(biezacy_kosztorys);
}

// The list holds indexes into `biblioteka_knr`, not entries, so it has to be rebuilt whenever the
// library is read again.
void TtKosztorysState::RefreshKnrList()
{
    lb_knrs.clear();
    const QString search = e_search.toLower();
    for (int i = 0; i < int(biblioteka_knr.size()); ++i) {
        const koszt_pozycja &entry = biblioteka_knr[std::size_t(i)];
        if (!mi_ShowAliases && entry.opis.toLower() == QStringLiteral("alias"))
            continue;
        // The search ignores case and needs a match in either the description or the catalogue
        // reference; an empty search keeps the entry.
        if (!search.isEmpty() && !entry.opis.toLower().contains(search)
            && !koszt_zwroc_knr(entry).toLower().contains(search))
            continue;
        lb_knrs.push_back(i);
    }
    // The list box sorts its items as texts, "=" before the digits: 0=, 1=, 10=, 11=, 2=, ...
    std::sort(lb_knrs.begin(), lb_knrs.end(), [](int a, int b) { return QString::number(a) < QString::number(b); });
    library_selected = lb_knrs.empty() ? -1 : lb_knrs.front();
}

QString TtKosztorysState::library_item_text(int entry, bool *italic)
{
    const koszt_pozycja &p = biblioteka_knr.at(std::size_t(entry));
    const bool alias = p.opis.toLower() == QStringLiteral("alias");
    if (italic)
        *italic = alias;
    // An alias entry has just the word "alias" as its description, so its key is shown instead.
    if (alias)
        return QStringLiteral("[Alias] ") + p.klucz;
    // Catalogue reference, description and unit of library entry `entry`, as the tags give them.
    return wypelnij_linie(QStringLiteral("[@_ko_position_catalog] @_ko_position_description [@_ko_position_unit_txt]"),
                          QStringLiteral("txt"), 65535, 0, entry, 0);
}

void TtKosztorysState::move_library_selection(int step)
{
    if (lb_knrs.empty())
        return;
    const auto at = std::find(lb_knrs.begin(), lb_knrs.end(), library_selected);
    // A selection that is not in the list counts as row 0, so a step of 1 then leads to row 1.
    // Steps past either end stop at the first or last row.
    const int row = at == lb_knrs.end() ? 0 : int(at - lb_knrs.begin());
    library_selected = lb_knrs[std::size_t(std::clamp(row + step, 0, int(lb_knrs.size()) - 1))];
}

bool TtKosztorysState::delete_library_entry()
{
    if (library_selected < 0 || library_selected >= int(biblioteka_knr.size()))
        return false;
    const koszt_pozycja &entry = biblioteka_knr[std::size_t(library_selected)];
    if (platform::ui().ask(item_delete_question(entry.opis), platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    const auto at = std::find(lb_knrs.begin(), lb_knrs.end(), library_selected);
    // Row and count are taken before the list is rebuilt, while the deleted entry is still in it.
    const int row = at == lb_knrs.end() ? 0 : int(at - lb_knrs.begin());
    const int listed = int(lb_knrs.size());
    const QString &plik = kosztorysy_projektu.plik_biblioteki;
    // The section is removed from the file as it stands on disk, and the library in memory changes
    // by reading it again. When saving fails, library and list stay as they were.
    platform::ProfileFile file = platform::ProfileFile::load(plik);
    file.erase_section(entry.klucz);
    if (!save_library_file(file, plik))
        return false;
    LoadKnrFile(plik);
    RefreshKnrList();
    // The entry that took the deleted one's row is selected: of five, deleting row 4 gives min(4,
    // 3) = 3. With fewer than three listed before, it is the first.
    if (!lb_knrs.empty())
        library_selected = listed < 3 ? lb_knrs.front() : lb_knrs[std::size_t(std::min(row, int(lb_knrs.size()) - 1))];
    return true;
}

void TtKosztorysState::library_clicked()
{
    Caption = QStringLiteral("%1 - %2").arg(title(), QFileInfo(kosztorysy_projektu.plik_biblioteki).fileName());
}

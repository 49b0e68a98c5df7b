/*
 * Builds the filtered, sorted list of priced items and carries edits, copied prices and imports
 * back to the catalogue or the open estimates. Every row holds its item's place in the source
 * list, so RefreshList has to run after that list changes and before a row is used again.
 * Catalogue edits call mark_catalogue_modified, and that mark is what makes czy_zapis_katalog_rms
 * ask before the catalogue is replaced or the window closed. The item editor works on a copy, and
 * its OK picks the destination from which windows are shown. Prices are kept in hundredths and
 * divided by 100 only for display.
 */
#include "costs/tmaterials_state.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/records/koszt_jednostki.h"
#include "core/state/folders.h"
#include "costs/cost_rounding.h"
#include "costs/cost_window_values.h"
#include "costs/import_sekocenbud.h"
#include "costs/katalog_rms.h"
#include "costs/przelicz.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/zestawienie_rms.h"
#include "files/options/window_choices.h"
#include "platform/number_format.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

TtMaterialsState tMaterialsWindow;
TtMaterialPropState tMaterialProp;

namespace {


// A kind other than r, m or s is hidden whatever the check boxes say.
bool kind_shown(const TtMaterialsState &w, QChar kind)
{
    return (kind == QChar('r') && w.cb_r) || (kind == QChar('m') && w.cb_m) || (kind == QChar('s') && w.cb_s);
}

// Returns the live list, not a copy. Every kind except r and s falls through to the materials.
std::vector<koszt_material> &summary_of(QChar kind)
{
    if (kind == QChar('r'))
        return kosztorysy_projektu.zestawienie_r;
    if (kind == QChar('s'))
        return kosztorysy_projektu.zestawienie_s;
    return kosztorysy_projektu.zestawienie_m;
}

// The search of the list: by index or by name, from the start or anywhere.
struct Search {
    // Has to be lower case already, because matches lowers only the item's name.
    QString text;
    bool by_index = false;
    bool from_start = false;

    bool matches(const koszt_material &m) const
    {
        if (text.isEmpty())
            return true;
        // An index is compared as decimal text: "12" found anywhere matches 3120, while from the
        // start it matches 12 and 120 but not 3120.
        const QString hay = by_index ? QString::number(uint32_t(m.mat.indeks)) : m.mat.nazwa.toLower();
        return from_start ? hay.startsWith(text) : hay.contains(text);
    }
};

// Where the catalogue files are: the folder of the catalogue in use (the one loaded last,
// else the one the options name), which is the configuration folder unless the user put
// it elsewhere; the configuration folder when that folder is gone.
QString catalogue_folder()
{
    const QString in_use = plik_rms.isEmpty() ? kosztorysy_projektu.plik_katalogu : plik_rms;
    const QFileInfo file(in_use);
    // Only the folder is tested, so a catalogue file that no longer exists still gives its folder.
    if (!in_use.isEmpty() && file.dir().exists())
        return file.dir().path() + QLatin1Char('/');
    return katalog_konfiguracji;
}

QString rms_filter()
{
    return lang_file_filter(QStringLiteral("d_CalcOpenCatalogFilter"), QStringLiteral("katalog RMS trasomat (.rms)|*.rms"));
}




// While the position editor is open its preview goes into the sums; otherwise an empty preview is
// passed.
void recompute_estimates()
{
    tKosztorys.przelicz(tKosztorysPoz.shown ? tKosztorysPoz.preview() : EditorPreview{});
}

} // namespace

// Counts usage first, then filters the source list of the current tab into rows, sorts them and
// places the current row.
void TtMaterialsState::RefreshList(bool ConstCursor)
{
    const int keep = row;
    // The catalogue quantities are zeroed before the count, so that what is above 0 afterwards
    // means used by the estimates now and not at an earlier refresh.
    for (koszt_material &m : kosztorysy_projektu.katalog_rms)
        m.mat.ilosc = 0;
    koszt_zestawienie_rms();

    Search search;
    search.text = QLocale().toLower(e_search);
    // In Auto mode the first character decides: "12 mm" searches the indexes, "rura 12" the names.
    // An empty text matches everything either way.
    const bool digits = !e_search.isEmpty() && e_search.at(0).isDigit();
    search.by_index = rg_SearchIn == Indeks || (rg_SearchIn == Auto && (e_search.isEmpty() || digits));
    rows.clear();
    if (tab == Katalog) {
        // Only the catalogue tab follows this option; the summary tab leaves from_start false and
        // finds the text anywhere.
        search.from_start = tMaterials.rg_SearchWide == 0;
        const auto &cat = kosztorysy_projektu.katalog_rms;
        rows.reserve(cat.size());
        for (std::size_t i = 0; i < cat.size(); ++i) {
            const koszt_material &m = cat[i];
            if ((cb_OnlyWithZeroPrice && m.cena != 0) || (cb_OnlyUsed && !(m.mat.ilosc > 0)) || !kind_shown(*this, m.rodzaj)
                || !search.matches(m))
                continue;
            MaterialsRow r;
            r.kind = m.rodzaj;
            r.index = uint32_t(m.mat.indeks);
            r.name = m.mat.nazwa;
            r.unit = koszt_jedn2txt(m.mat.jednostka);
            r.price = platform::format_f(m.cena / 100.0);
            // The place is taken before sorting, so it still leads to the catalogue item wherever
            // the row ends up.
            r.idx = int(i);
            r.price_colour = m.cena == 0 ? QColor(Qt::red) : QColor(Qt::black);
            r.bold = m.mat.ilosc > 0;
            rows.push_back(std::move(r));
        }
    } else {
        for (const QChar kind : {QChar('r'), QChar('m'), QChar('s')}) {
            if (!kind_shown(*this, kind))
                continue;
            const auto &list = summary_of(kind);
            // Summary prices are shown multiplied by the factor of their kind, while the catalogue
            // tab shows the stored price.
            const double factor = cost_price_factor(kind);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const koszt_material &m = list[i];
                if ((cb_OnlyWithZeroPrice && m.cena != 0) || (cb_OnlyUsed && !(m.mat.ilosc > 0)) || !search.matches(m))
                    continue;
                MaterialsRow r;
                r.kind = kind;
                r.index = uint32_t(m.mat.indeks);
                r.name = m.mat.nazwa;
                r.unit = koszt_jedn2txt(m.mat.jednostka);
                // Two different prices mean the estimates disagree about the item. With cena2
                // 1000, cena 1250 and factor 1 the row shows 10 to 12.5.
                const bool range = int64_t(m.cena) != int64_t(m.cena2);
                r.price = range ? platform::format_f(m.cena2 / 100.0 * factor) + QLatin1Char('-')
                                      + platform::format_f(m.cena / 100.0 * factor)
                                : platform::format_f(m.cena / 100.0 * factor);
                r.quantity = platform::format_fixed(m.mat.ilosc, 4);
                r.idx = int(i);
                // A range is tested before a missing price: prices 0 and 1250 give blue, and red
                // is left for items whose two prices are both 0.
                r.price_colour = range ? QColor(Qt::blue)
                                 : (m.cena == 0 || m.cena2 == 0) ? QColor(Qt::red)
                                                                 : QColor(Qt::black);
                r.bold = m.mat.ilosc > 0;
                rows.push_back(std::move(r));
            }
        }
    }
    GridIsEmpty = rows.empty();
    l_Found = QStringLiteral("Znaleziono: %1").arg(rows.size());
    l_SumAll = tKosztorys.l_SumAll;
    const auto by = [this](const MaterialsRow &a, const MaterialsRow &b) {
        // Kinds sort by their letter, so the order becomes m, r, s although the summary rows were
        // gathered as r, m, s.
        switch (cb_SortBy) {
        case 1: return a.index < b.index;
        case 2: return QString::localeAwareCompare(a.name, b.name) < 0;
        case 3: return a.unit < b.unit;
        default: return a.kind < b.kind;
        }
    };
    // The stable sort keeps rows with equal keys in the order of their source list.
    std::stable_sort(rows.begin(), rows.end(), by);
    // The position is kept, not the item: row 9 of a list that shrank to 4 rows becomes row 3. The
    // inner max keeps the upper bound at 0 for an empty list, since clamp needs bounds in order.
    row = ConstCursor ? std::clamp(keep, 0, std::max(0, int(rows.size()) - 1)) : 0;
    if (const MaterialsRow *r = current_row())
        Caption = QString::number(r->idx);
}

// The pointer leads into rows, so it must not be used after RefreshList has rebuilt them. An empty
// list gives null.
const MaterialsRow *TtMaterialsState::current_row() const
{
    if (row < 0 || row >= int(rows.size()))
        return nullptr;
    return &rows[std::size_t(row)];
}

// Returns a copy, so changing it does not touch the list. The tab must still be the one the row
// was built for, because idx counts in that tab's list.
koszt_material TtMaterialsState::item_of(const MaterialsRow &r) const
{
    if (tab == Katalog)
        return kosztorysy_projektu.katalog_rms.at(std::size_t(r.idx));
    koszt_material m = summary_of(r.kind).at(std::size_t(r.idx));
    // Unit 0 is how the item editor recognises a new item, so an existing one without a unit gets
    // code 20 before it is handed on.
    if (m.mat.jednostka == 0)
        m.mat.jednostka = 20;
    return m;
}

void TtMaterialsState::delete_rows(std::vector<int> selected_rows)
{
    if (tab != Katalog)
        return;
    // Each selected row names its item by its place in the catalogue: removing the highest
    // place first leaves the places of the others as they are.
    std::vector<int> places;
    // Row numbers outside the list are ignored.
    for (const int r : selected_rows)
        if (r >= 0 && r < int(rows.size()))
            places.push_back(rows[std::size_t(r)].idx);
    std::sort(places.begin(), places.end(), std::greater<>());
    // A repeated place would remove the neighbour that moved into it: 5, 5, 2 has to become 5, 2.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    if (places.empty())
        return;
    for (const int place : places)
        koszt_usun_material_z_katalogu(uint16_t(place));
    mark_catalogue_modified();
    // The places held by the remaining rows are out of date after a removal, so the list is
    // rebuilt at once.
    RefreshList(true);
}

// Changes the components only; the callers recompute the estimates afterwards, which lets a bulk
// copy do it once.
void TtMaterialsState::Kopiuj_cene_z_Katalogu(int b)
{
    const auto &cat = kosztorysy_projektu.katalog_rms;
    if (b < 0 || b >= int(cat.size()))
        return;
    const koszt_material &source = cat[std::size_t(b)];
    // Price 0 counts as not set and must not wipe out prices already in the estimates.
    if (source.cena == 0)
        return;
    for (kosztorys &e : kosztorysy_projektu.otwarte_kosztorysy)
        for (koszt_element &el : e.elementy)
            for (koszt_pozycja &p : el.pozycje)
                for (koszt_material &m : p.materialy)
                    if (m.mat.indeks == source.mat.indeks && m.rodzaj == source.rodzaj) {
                        m.cena = source.cena;
                        // Both prices are set together, since a difference between them is what
                        // marks the price as varied.
                        m.cena2 = int32_t(source.cena);
                        if (m.mat.nazwa.isEmpty())
                            m.mat.nazwa = source.mat.nazwa;
                    }
}

void TtMaterialsState::copy_price_to_estimates()
{
    const MaterialsRow *r = current_row();
    if (!r || tab != Katalog)
        return;
    // The quantity is the one counted by the last refresh. An unused item is skipped, but the
    // recomputation runs all the same.
    if (kosztorysy_projektu.katalog_rms.at(std::size_t(r->idx)).mat.ilosc > 0)
        Kopiuj_cene_z_Katalogu(r->idx);
    recompute_estimates();
}

void TtMaterialsState::load_prices_from_catalogue()
{
    // Usage is counted afresh here, with the same zeroing as in RefreshList, because the estimates
    // may have changed since the list was built.
    for (koszt_material &m : kosztorysy_projektu.katalog_rms)
        m.mat.ilosc = 0;
    koszt_zestawienie_rms();
    const auto &cat = kosztorysy_projektu.katalog_rms;
    // Copying writes to the estimates and not to the catalogue, so the quantities tested here hold
    // through the whole loop.
    for (std::size_t i = 0; i < cat.size(); ++i)
        if (cat[i].mat.ilosc > 0)
            Kopiuj_cene_z_Katalogu(int(i));
    recompute_estimates();
    RefreshList(true);
}

void TtMaterialsState::Kopiuj_cene_Koszt2Kat()
{
    const MaterialsRow *r = current_row();
    if (!r || tab != Kosztorys)
        return;
    // This is the stored price without the factor. For an item with a range it is cena, the second
    // number shown.
    const koszt_material source = summary_of(r->kind).at(std::size_t(r->idx));
    bool changed = false;
    for (koszt_material &m : kosztorysy_projektu.katalog_rms)
        if (m.mat.indeks == source.mat.indeks && m.rodzaj == source.rodzaj) {
            m.cena = source.cena;
            changed = true;
        }
    // Without a matching catalogue item nothing was written, so the catalogue is not marked.
    if (changed)
        mark_catalogue_modified();
    RefreshList(true);
}

// Returns Cancel when the caller must stop. No covers both a catalogue without changes and a user
// who declines to save.
platform::Answer TtMaterialsState::czy_zapis_katalog_rms()
{
    if (!catalogue_marked_modified())
        return platform::Answer::No;
    const platform::Answer answer = platform::ui().ask(
        read_lang_msg(QStringLiteral("msg_CatalogSaveQuestion"), QStringLiteral("Czy zapisać zmiany w katalogu RMS?")),
        platform::Buttons::YesNoCancel);
    // A save that failed or was cancelled in the file dialog counts as Cancel, so the caller does
    // not go on to drop unsaved changes.
    if (answer == platform::Answer::Yes && !catalogue_save())
        return platform::Answer::Cancel;
    return answer;
}

bool TtMaterialsState::catalogue_new()
{
    if (czy_zapis_katalog_rms() == platform::Answer::Cancel)
        return false;
    kosztorysy_projektu.katalog_rms.clear();
    // With no file name the next save asks for one instead of writing over the previous catalogue.
    plik_rms.clear();
    plik_rms_skrot.clear();
    show_catalogue_file(QString());
    RefreshList();
    return true;
}

bool TtMaterialsState::catalogue_load(bool add)
{
    // The save question belongs to replacing the catalogue, so adding skips it.
    if (!add && czy_zapis_katalog_rms() == platform::Answer::Cancel)
        return false;
    const QString file = platform::ui().open_file(
        read_lang_msg(QStringLiteral("d_CalcOpenCatalog"), QStringLiteral("Otwórz katalog RMS")), rms_filter(),
        catalogue_folder());
    bool taken = false;
    if (!file.isEmpty())
        taken = koszt_czytaj_katalog_rms(file, add);
    // After adding, the catalogue differs from its own file and needs saving; a plain load is not
    // marked here.
    if (taken && add)
        mark_catalogue_modified();
    RefreshList();
    return taken;
}

// Asks for a name only when the catalogue has none. False means the dialog was cancelled or the
// write failed.
bool TtMaterialsState::catalogue_save()
{
    if (plik_rms.isEmpty()) {
        const QString file = platform::ui().save_file(
            read_lang_msg(QStringLiteral("d_CalcCatSave"), QStringLiteral("Zapisz katalog RMS")),
            lang_file_filter(QStringLiteral("d_CalcCatSaveFilter"), QStringLiteral("katalog RMS trasomat (.rms)|*.rms")),
            catalogue_folder(), QString());
        if (file.isEmpty())
            return false;
        plik_rms = file;
    }
    if (!koszt_zapisz_katalog_rms(plik_rms))
        return false;
    show_catalogue_file(plik_rms);
    return true;
}

bool TtMaterialsState::catalogue_save_as()
{
    const QString remembered = plik_rms;
    // An empty name is what makes catalogue_save open its dialog.
    plik_rms.clear();
    const bool saved = catalogue_save();
    // The name is still empty only if the dialog was cancelled, and then the earlier one is put
    // back.
    if (plik_rms.isEmpty()) {
        plik_rms = remembered;
        Caption = remembered;
    }
    return saved;
}

bool TtMaterialsState::new_from_estimates()
{
    // Besides emptying the catalogue this refreshes the list, which runs the usage count again
    // just before the summaries are copied below.
    if (!catalogue_new())
        return false;
    for (const QChar kind : {QChar('r'), QChar('m'), QChar('s')})
        for (const koszt_material &m : summary_of(kind))
            koszt_dodaj_material_do_katalogu(m);
    mark_catalogue_modified();
    RefreshList();
    return true;
}

bool TtMaterialsState::import_price_list(QChar kind)
{
    // Any kind other than s gets the material texts, but the kind itself is passed to the import
    // unchanged.
    const bool equipment = kind == QChar('s');
    const QString file = platform::ui().open_file(
        equipment ? read_lang_msg(QStringLiteral("d_CatalogImportS"), QStringLiteral("Wybierz plik z cenami sprzętu"))
                  : read_lang_msg(QStringLiteral("d_CatalogImportM"), QStringLiteral("Wybierz plik z cenami materiałów")),
        equipment ? lang_file_filter(QStringLiteral("d_CatalogImportSFilter"), QStringLiteral("zestawienie sprzętu (.txt)|*.txt"))
                  : lang_file_filter(QStringLiteral("d_CatalogImportMFilter"),
                                     QStringLiteral("zestawienie materiałów (.txt)|*.txt")),
        katalog_dokumentow + QStringLiteral("calculations/"));
    // A cancelled or refused import leaves the catalogue as it was, and unmarked.
    const bool taken = !file.isEmpty() && koszt_import_sekocenbud(kind, file);
    if (taken)
        mark_catalogue_modified();
    RefreshList();
    return taken;
}

bool TtMaterialsState::close()
{
    if (czy_zapis_katalog_rms() == platform::Answer::Cancel)
        return false;
    // Closing only clears the flag; filters, tab and rows stay for the next showing.
    shown = false;
    return true;
}

TtMaterialsState::Take TtMaterialsState::a_MaterialEdit(bool ctrl)
{
    const MaterialsRow *r = current_row();
    if (!r)
        return Take::Nothing;
    // A copy, so the change of cena2 below does not reach the source list.
    koszt_material item = item_of(*r);
    if (tKosztorysPoz.shown && !ctrl) {
        // The position takes a single price: an item with a range is handed over with cena for
        // both.
        item.cena2 = int32_t(item.cena);
        // Read before the call, so that the answer matches the mode the item was handed over in.
        const bool insert = tKosztorysPoz.tryb_wstawiania;
        tKosztorysPoz.MatInsert(item, true, insert);
        if (insert) {
            platform::ui().notice(read_lang_msg(QStringLiteral("msg_ItemAdded"), QStringLiteral("Pozycja została dodana.")));
            return Take::Inserted;
        }
        // Hidden directly and not through close(), so no save question appears while an item is
        // being taken.
        shown = false;
        return Take::Replaced;
    }
    // No calculation group is wanted, so the three position numbers are passed as plain zeros.
    tMaterialProp.PrepareToShow(item, 0, 0, 0, false);
    return Take::Edit;
}

void TtMaterialsState::move_row(int step)
{
    // Without rows the upper bound below would be -1, less than the lower one, which clamp does
    // not allow.
    if (rows.empty())
        return;
    row = std::clamp(row + step, 0, int(rows.size()) - 1);
}

QStringList TtMaterialPropState::unit_texts()
{
    QStringList texts;
    for (int code = 20; code <= 190; ++code) {
        const QString t = koszt_jedn2txt(uint8_t(code));
        // A code is offered only if its text converts back to the same code, so every entry in the
        // combo can be read back by b_OKClick.
        if (koszt_txt2jedn(t) == code && !texts.contains(t))
            texts << t;
    }
    texts.sort();
    return texts;
}

// Fills the fields from the item. The calculation group gets zeros first, so each early return
// leaves valid texts in it.
void TtMaterialPropState::PrepareToShow(const koszt_material &tmat_, int c_, int e_, int p_, bool show_calc_group_)
{
    temp_mat = tmat_;
    c = c_;
    e = e_;
    p = p_;
    show_calc_group = show_calc_group_;
    // Hidden while the catalogue tab is showing, since the item then comes from the catalogue
    // itself.
    copy_button_visible = !(tMaterialsWindow.shown && tMaterialsWindow.tab == TtMaterialsState::Katalog);
    l_LimitValue = platform::format_fixed(tmat_.mat.ilosc, 4);
    l_TotalValue = platform::format_fixed(0, 2);
    l_PercentPosValue = l_PercentElementValue = l_PercentCalcValue = platform::format_fixed(0, 1);
    g_p = g_e = g_c = 0;
    price_blue = false;
    // Unit 0 marks a new item: the fields get defaults, and b_OKClick tests the same value to
    // decide between adding and changing.
    if (tmat_.mat.jednostka == 0) {
        rg_Kind = 1;
        e_Index.clear();
        e_Name.clear();
        cb_Unit = koszt_jedn2txt(20);
        e_Price = platform::format_f(0);
        e_Naklad = platform::format_fixed(0, 4);
        l_LimitValue = platform::format_fixed(0, 4);
        return;
    }
    rg_Kind = tmat_.rodzaj == QChar('r') ? 0 : tmat_.rodzaj == QChar('s') ? 2 : 1;
    e_Index = QString::number(uint32_t(tmat_.mat.indeks));
    e_Name = tmat_.mat.nazwa;
    cb_Unit = koszt_jedn2txt(tmat_.mat.jednostka);
    double price = tmat_.cena / 100.0;
    // Labour is shown as stored. A material stored as 1000 with factor 1.1 shows 11, and b_OKClick
    // divides the factor out again.
    if (tmat_.rodzaj == QChar('m') || tmat_.rodzaj == QChar('s'))
        price *= cost_price_factor(tmat_.rodzaj);
    e_Price = platform::format_f(price);
    price_blue = tMaterialsWindow.shown && tMaterialsWindow.tab == TtMaterialsState::Kosztorys
                 && int64_t(tmat_.cena) != int64_t(tmat_.cena2);
    // A formula, when there is one, is shown in place of the numeric norm.
    e_Naklad = tmat_.tekst2.isEmpty() ? platform::format_fixed(tmat_.naklad, 5) : tmat_.tekst2;
    if (!show_calc_group)
        return;
    const auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    // The numbers are checked level by level, because each list can only be reached through a
    // valid place in the one above.
    if (c < 0 || c >= int(list.size()) || e < 0 || e >= int(list[std::size_t(c)].elementy.size()))
        return;
    const kosztorys &est = list[std::size_t(c)];
    const koszt_element &el = est.elementy[std::size_t(e)];
    if (p < 0 || p >= int(el.pozycje.size()))
        return;
    const koszt_pozycja &poz = el.pozycje[std::size_t(p)];
    l_LimitValue = platform::format_fixed(tmat_.naklad * poz.ilosc, 4);
    // Price times norm times quantity, in hundredths: 1000 * 0.5 * 20 = 10000, shown as 100.
    const long double total = static_cast<long double>(tmat_.cena) * tmat_.naklad * poz.ilosc;
    l_TotalValue = platform::format_fixed(double(total / 100), 2);
    // A net value of 0 has no shares, so the percentage and its gauge stay at zero.
    if (poz.wartosc.netto != 0)
        l_PercentPosValue = share_percent(total, poz.wartosc.netto, &g_p);
    if (el.wartosc.netto != 0)
        l_PercentElementValue = share_percent(total, el.wartosc.netto, &g_e);
    if (est.wartosc.netto != 0)
        l_PercentCalcValue = share_percent(total, est.wartosc.netto, &g_c);
}

// Checks the fields one after another into a copy and stores it only when all are accepted, so a
// refused field leaves the data untouched and the editor open.
bool TtMaterialPropState::b_OKClick()
{
    koszt_material item = temp_mat;
    item.rodzaj = rg_Kind == 0 ? QChar('r') : rg_Kind == 2 ? QChar('s') : QChar('m');
    long long index = 0;
    if (!platform::parse_int(e_Index.trimmed(), &index)) {
        report_bad_number(e_Index);
        return false;
    }
    // The index is stored as a signed 32-bit number, hence the upper limit of 2147483647.
    if (index < 0 || index > 0x7FFFFFFF) {
        report_out_of_range(e_Index);
        return false;
    }
    item.mat.indeks = int32_t(index);
    item.mat.nazwa = e_Name;
    item.mat.jednostka = koszt_txt2jedn(cb_Unit);
    // An empty price field is accepted and means 0.
    item.cena = 0;
    if (!e_Price.trimmed().isEmpty()) {
        long long count = 0;
        if (!platform::parse_int(kwota_na_grosze(e_Price.trimmed()), &count)) {
            report_bad_number(e_Price);
            return false;
        }
        long double stored = count;
        // The price is typed as shown, with the correction factor; a factor that is not
        // above 0 (from an old settings or estimate file) is left out rather than divided by.
        const double factor = cost_price_factor(item.rodzaj);
        // Typed 11 with factor 1.1 gives 1100 / 1.1 = 1000, the stored price. Labour carries no
        // factor.
        if ((item.rodzaj == QChar('m') || item.rodzaj == QChar('s')) && factor > 0)
            stored = Round(stored / static_cast<long double>(factor));
        // The range is checked after the division, as a factor below 1 makes the number larger.
        // The stored price is an unsigned 32-bit value, at most 4294967295.
        const std::optional<uint32_t> fits = to_uint32(stored);
        if (!fits) {
            report_out_of_range(e_Price);
            return false;
        }
        item.cena = *fits;
    }
    if (!price_blue)
        item.cena2 = int32_t(item.cena);
    // The norm: a number, or in a library position a formula.
    const bool estimate_component = tKosztorysPoz.shown && tKosztorysPoz.calc_show() && !tMaterialsWindow.shown;
    item.naklad = 0;
    item.tekst2.clear();
    if (!e_Naklad.trimmed().isEmpty()) {
        double norm = 0;
        if (parse_number_any_separator(e_Naklad.trimmed(), &norm)) {
            item.naklad = norm;
        } else if (estimate_component) {
            // An estimate keeps no formulas: its file has no place for one.
            report_bad_number(e_Naklad);
            return false;
        } else {
            item.tekst2 = e_Naklad;
        }
    }

    const bool existing = temp_mat.mat.jednostka != 0;
    TtMaterialsState &w = tMaterialsWindow;
    // With the list window hidden, the item came from the position editor and goes back there, not
    // to the catalogue.
    if (existing && tKosztorysPoz.shown && !w.shown) {
        tKosztorysPoz.replace_component(item);
    } else if (existing && ((w.shown && w.tab == TtMaterialsState::Katalog) || (tKosztorysPoz.shown && w.shown))) {
        item.naklad = 0;
        double limit = 0;
        parse_number_any_separator(l_LimitValue, &limit);
        item.mat.ilosc = limit;
        // The target is the current row, so the row must not move and the list must not be rebuilt
        // while the editor is open.
        if (const MaterialsRow *r = w.current_row(); r && w.tab == TtMaterialsState::Katalog)
            kosztorysy_projektu.katalog_rms.at(std::size_t(r->idx)) = item;
        mark_catalogue_modified();
    } else if (existing) {
        bool apply = true;
        // A varied price is replaced only after a yes. A no leaves every component as it was, yet
        // the editor still closes.
        if (price_blue)
            apply = platform::ui().ask(with_line_breaks(read_lang_msg(
                                           QStringLiteral("msg_CalcVariesPrice"),
                                           QStringLiteral("W kosztorysie dla wybranego materiału przypisane są różne "
                                                          "ceny.%sCzy zmienić je na podaną?"))),
                                       platform::Buttons::YesNo)
                    == platform::Answer::Yes;
        if (apply)
            for (kosztorys &est : kosztorysy_projektu.otwarte_kosztorysy)
                for (koszt_element &el : est.elementy)
                    for (koszt_pozycja &poz : el.pozycje)
                        for (koszt_material &m : poz.materialy)
                            if (m.mat.indeks == temp_mat.mat.indeks && m.rodzaj == temp_mat.rodzaj) {
                                // The norm and formula belong to each position, so they are saved
                                // around the assignment that overwrites the whole component. The
                                // match uses temp_mat, the item as opened, so a changed index or
                                // kind still finds its components.
                                const double norm = m.naklad;
                                const QString formula = m.tekst2;
                                m = item;
                                m.naklad = norm;
                                m.tekst2 = formula;
                                m.cena2 = int32_t(item.cena);
                                est.zmieniony = true;
                            }
        recompute_estimates();
        w.l_SumAll = tKosztorys.l_SumAll;
    } else {
        // Only the index is compared, not the kind: a new material 100 is refused if labour 100
        // exists.
        for (const koszt_material &m : kosztorysy_projektu.katalog_rms)
            if (m.mat.indeks == item.mat.indeks) {
                platform::ui().notice(with_line_breaks(read_lang_msg(
                    QStringLiteral("msg_ItemAlreadyExists"),
                    QStringLiteral("Pozycja o wybranym indeksie już istnieje w katalogu.%sNależy wybrać inny."))));
                return false;
            }
        koszt_dodaj_material_do_katalogu(item);
        mark_catalogue_modified();
    }
    shown = false;
    // The row position is kept, so the user returns to the same place in the list.
    if (w.shown)
        w.RefreshList(true);
    return true;
}

// Looks up by the kind and index the editor was opened with, not by what is typed now. Only the
// price field changes until OK is pressed.
void TtMaterialPropState::copy_price_from_catalogue()
{
    const koszt_material found = koszt_wyszukaj_rms(temp_mat.rodzaj, uint32_t(temp_mat.mat.indeks), temp_mat);
    e_Price = platform::format_f(found.cena / 100.0);
}

/*
 * Totals the components of estimates by kind and catalogue index. koszt_zestawienie_rms clears the
 * summaries, picks the estimates and sends a copy of each component, with its quantity worked out,
 * through one SummaryPass. The two koszt_dodaj functions each do one half of that pass for a
 * single component, by linear search instead of hash tables. Everything is changed in place in
 * kosztorysy_projektu, and both routes into a summary share merge_into.
 */
#include "costs/zestawienie_rms.h"

#include "core/records/kosztorysy.h"

#include <QHash>

namespace {

std::vector<koszt_material> *summary_or_null(QChar kind)
{
    kosztorysy &k = kosztorysy_projektu;
    if (kind == QChar('m'))
        return &k.zestawienie_m;
    if (kind == QChar('s'))
        return &k.zestawienie_s;
    if (kind == QChar('r'))
        return &k.zestawienie_r;
    return nullptr;
}

// A component met again: the quantity adds up and the price range widens. Prices compare
// as unsigned numbers. For materials and equipment a price of 0 met after a quantity is
// the lowest; for labour a lowest price of 0 gives way to the next price met.
void merge_into(koszt_material &entry, const koszt_material &c)
{
    // When the lowest price is 0 and a quantity is already present, a next price of 300 makes the
    // lowest 300 for labour, while for a material it stays 0.
    const bool labour = c.rodzaj == QChar('r');
    const uint32_t lowest = static_cast<uint32_t>(entry.cena2);
    if (labour)
        entry.mat.ilosc += c.mat.ilosc;
    if (entry.cena == 0 || entry.cena < c.cena)
        entry.cena = c.cena;
    const bool lower = lowest > c.cena;
    if (labour ? (lowest == 0 || lower) : (lower || (lowest == 0 && entry.mat.ilosc == 0.0)))
        entry.cena2 = static_cast<int32_t>(c.cena);
    // Added last because the test above needs the quantity from before this component.
    if (!labour)
        entry.mat.ilosc += c.mat.ilosc;
}

// The summaries and the catalogue usage of one pass, with their indices found through
// tables built once.
class SummaryPass {
public:
    SummaryPass()
    {
        const std::vector<koszt_material> &catalogue = kosztorysy_projektu.katalog_rms;
        // Runs backwards because insert replaces the value of an equal key, so a repeated index
        // ends up at its first catalogue item, the one koszt_dodaj_do_rms also finds.
        for (std::size_t i = catalogue.size(); i-- > 0;)
            catalogue_.insert(catalogue[i].mat.indeks, i);
    }

    void add(const koszt_material &c)
    {
        const auto item = catalogue_.constFind(c.mat.indeks);
        if (item != catalogue_.cend())
            kosztorysy_projektu.katalog_rms[*item].mat.ilosc += c.mat.ilosc;
        std::vector<koszt_material> *list = summary_or_null(c.rodzaj);
        if (!list)
            return;
        QHash<int32_t, std::size_t> &index = entries_[c.rodzaj.unicode()];
        const auto found = index.constFind(c.mat.indeks);
        if (found != index.cend()) {
            merge_into((*list)[*found], c);
            return;
        }
        // The size before the append is the new entry's position, which stays valid when push_back
        // reallocates the list.
        index.insert(c.mat.indeks, list->size());
        list->push_back(c);
    }

private:
    QHash<int32_t, std::size_t> catalogue_;
    QHash<char16_t, QHash<int32_t, std::size_t>> entries_;
};

} // namespace

void koszt_zestawienie_rms()
{
    kosztorysy &k = kosztorysy_projektu;
    // The pass starts with empty tables, so an entry left here would not be found and its index
    // would be listed twice.
    k.zestawienie_r.clear();
    k.zestawienie_m.clear();
    k.zestawienie_s.clear();
    std::vector<const kosztorys *> taken;
    if (k.tylko_aktywny) {
        // With a current index past the end nothing is taken: the summaries stay empty and the
        // total keeps its value.
        if (biezacy_kosztorys < k.otwarte_kosztorysy.size()) {
            taken.push_back(&k.otwarte_kosztorysy[biezacy_kosztorys]);
            k.wartosc_wszystkich = taken.front()->wartosc;
        }
    } else {
        for (const kosztorys &e : k.otwarte_kosztorysy)
            taken.push_back(&e);
    }
    SummaryPass pass;
    for (const kosztorys *e : taken)
        for (const koszt_element &l : e->elementy)
            for (const koszt_pozycja &p : l.pozycje)
                for (const koszt_material &c : p.materialy) {
                    koszt_material used = c;
                    // Set on the copy, so the estimate's own component is untouched; a norm of 0.5
                    // in a position of 12 gives 6.
                    used.mat.ilosc = c.naklad * p.ilosc;
                    pass.add(used);
                }
}

void koszt_dodaj_do_rms(const koszt_material &new_mat_)
{
    // An index that the catalogue lacks changes nothing; no item is added.
    for (koszt_material &item : kosztorysy_projektu.katalog_rms) {
        if (item.mat.indeks == new_mat_.mat.indeks) {
            item.mat.ilosc += new_mat_.mat.ilosc;
            return;
        }
    }
}

void koszt_dodaj_do_koszt_rms(const koszt_material &new_mat_)
{
    std::vector<koszt_material> *list = summary_or_null(new_mat_.rodzaj);
    if (!list)
        return;
    for (koszt_material &entry : *list) {
        if (entry.mat.indeks == new_mat_.mat.indeks) {
            merge_into(entry, new_mat_);
            return;
        }
    }
    list->push_back(new_mat_);
}

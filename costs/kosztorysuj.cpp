/*
 * Builds a new cost estimate from the open project in two passes. SchemeWalker first reads the
 * scheme's sections in file order into plain working lists, taking quantities from formulas and,
 * for group sections, from the bill of materials. kosztorysuj then inserts the lines of quantity
 * above 0 through the position library, recomputes, and records zero rates and missing prices on
 * the error list. The bill has to be made before the walk, since pozycje_grupy reads it from
 * biezacy_projekt. Warnings and ignored items are gathered on the way and shown later by
 * kosztorysuj_komunikaty.
 */
#include "costs/kosztorysuj.h"

#include "core/earthwork/przygotuj_ilosci.h"
#include "core/formula/calc_express.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/pattern_format.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/records/pozycje_bez_ceny.h"
#include "core/records/kosztorysy.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/cost_rounding.h"
#include "costs/katalog_rms.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/zestawienie_materialow.h"
#include "platform/ui.h"
#include "templates/open_project/open_project_tags.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The evaluator's variables: 101 of them, all 0.
const std::array<long double, 101> zero_variables{};

// Group sections by their Polish and English names.
enum class Grupa { none, rury, izolacje, armatura, urzadzenia, przepompownie, studzienki };

struct NazwaGrupy {
    const char16_t *polska;
    const char16_t *angielska;
    Grupa grupa;
};
// The whole section name is compared after trimming and lower-casing, so a name added here has to
// be in lower case, and the order of the rows does not matter: "Pipes" finds Grupa::rury, and
// "pump sumps" is not caught by "sumps".
constexpr NazwaGrupy nazwy_grup[] = {
    {u"rury", u"pipes", Grupa::rury},
    {u"izolacje", u"insulations", Grupa::izolacje},
    {u"armatura", u"fittings", Grupa::armatura},
    {u"urzadzenia", u"devices", Grupa::urzadzenia},
    {u"studzienki przepompowni", u"pump sumps", Grupa::przepompownie},
    {u"studzienki", u"sumps", Grupa::studzienki},
};

Grupa grupa_sekcji(const QString &sekcja)
{
    const QString s = sekcja.trimmed().toLower();
    for (const NazwaGrupy &n : nazwy_grup)
        if (s == QStringView(n.polska) || s == QStringView(n.angielska))
            return n.grupa;
    return Grupa::none;
}

// The second quantity over the quantity, rounded to hundredths with ties to even; 0 for
// no quantity.
double srednia_wysokosc(const mat_main &m)
{
    // For 4 pieces with a second quantity of 6.5 the ratio is 1.625, which makes 162.5 hundredths
    // and goes to the even 162, so 1.62 comes back. The test for 0 keeps the division from giving
    // infinity or NaN.
    return m.ilosc == 0.0 ? 0.0 : round_half_even(m.ilosc2 / m.ilosc * 100.0) / 100.0;
}

// A sump of a drainage bed (distribution, closing, collecting, aerating), whose item keeps
// its name and its second quantity in the estimate, a pump sump among them too.
bool studzienka_drenazowa(const mat_main &m)
{
    // Both ends count. The test relies on the index constants of these sumps forming one unbroken
    // range, apart from the diameters that other sumps carry in the same field.
    return m.indeks >= indeks_studzienki_rozdzielczej && m.indeks <= indeks_studzienki_napowietrzajacej;
}

QString tekst_studzienki(QChar klasa, int32_t srednica)
{
    // Class 'w' has its own wording and any other class takes the plain one: with the Polish
    // default a diameter of 1000 reads "studzienka fi 1000".
    if (klasa == u'w')
        return format_pattern(read_lang_msg(QStringLiteral("msg_MatWMManhole2"), QStringLiteral("studzienka wodomierzowa fi %d")),
                              {double(srednica)});
    return format_pattern(read_lang_msg(QStringLiteral("msg_MatManhole2"), QStringLiteral("studzienka fi %d")),
                          {double(srednica)});
}

class SchemeWalker {
public:
    SchemeWalker(const platform::ProfileFile &file, const QString &nazwa_schematu)
        : file_(file), nazwa_schematu_(nazwa_schematu)
    {
    }

    // Good for one call per walker, because the result is moved out at the end. A section with
    // "el" equal to 1 opens an element and the sections after it fill that element until the next
    // one opens, so the order in the file decides where a position belongs.
    schemat_kosztorysu walk()
    {
        for (const QString &sekcja : file_.section_names()) {
            if (file_.read(sekcja, QStringLiteral("el"), QStringLiteral("0")).toInt() == 1)
                start_element(sekcja);
            else
                add_to_element(sekcja);
        }
        return std::move(out_);
    }

private:
    void start_element(const QString &sekcja)
    {
        schemat_element el;
        el.nazwa = sekcja;
        // The index the element will have once it is pushed; the tags of its formula and condition
        // are filled for that place.
        const int32_t l1 = int32_t(out_.elementy.size());
        el.ilosc = evaluate(sekcja, file_.read(sekcja, QStringLiteral("q"), QStringLiteral("1")), l1);
        // An element switched off by its condition still goes into the list. The sections after it
        // are then collected under it and dropped with it by kosztorysuj, instead of sliding into
        // the element before.
        if (condition_is_zero(sekcja, l1, 0))
            el.ilosc = 0.0;
        out_.elementy.push_back(std::move(el));
    }

    void add_to_element(const QString &sekcja)
    {
        if (out_.elementy.empty()) {
            // Positions before any element still belong to the estimate: they get an
            // element of their own, named after the scheme.
            schemat_element el;
            el.nazwa = nazwa_schematu_;
            el.ilosc = 1.0;
            out_.elementy.push_back(std::move(el));
            out_.ostrzezenia << format_pattern(
                read_lang_msg(QStringLiteral("msg_CalcSchemeNoElement"),
                              QString::fromUtf8("[%s] stoi przed pierwszym elementem schematu: pozycje dodano do elementu \"%s\".")),
                {sekcja, nazwa_schematu_});
        }
        // Taken after the fallback above, so there is a last element to refer to. The reference
        // stays valid because elementy does not grow again in this call.
        schemat_element &el = out_.elementy.back();
        // A group section is replaced by the bill items it stands for; its own "q" and "cond" are
        // not read.
        if (pozycje_grupy(sekcja, &el.pozycje))
            return;
        schemat_pozycja p;
        p.tekst = sekcja;
        QString q = file_.read(sekcja, QStringLiteral("q"), QStringLiteral("0"));
        // A key present but empty counts as 0 here without a warning, as a missing one does.
        if (q.isEmpty())
            q = QStringLiteral("0");
        p.ilosc = evaluate(sekcja, q, 0);
        const int32_t l1 = int32_t(out_.elementy.size() - 1);
        // The position is not in the list yet, so the list's size is the index it will get. A
        // position set to 0 is still added and therefore counts in the index of those after it.
        if (condition_is_zero(sekcja, l1, int32_t(el.pozycje.size())))
            p.ilosc = 0.0;
        p.kat_jedn = jedn_szt;
        el.pozycje.push_back(std::move(p));
    }

    // The formula with its separator put right and its tags filled, evaluated; a formula
    // that does not evaluate counts 0 and is named.
    double evaluate(const QString &sekcja, const QString &formula, int32_t l1)
    {
        const QString filled = wypelnij_linie(popraw_separator(formula), QStringLiteral("txt"), l1, 0, 0, 0);
        ce_.set_Formula(filled);
        const CalcResult r = ce_.calc(zero_variables);
        const double value = double(r.value);
        // A formula can evaluate and still give an unusable number, such as one that no longer
        // fits when narrowed from long double. It is treated like a failed formula, and the
        // warning quotes the text before its tags were filled.
        if (r.ok && std::isfinite(value))
            return value;
        warn(sekcja, QStringLiteral("q"), formula);
        return 0.0;
    }

    // True when "cond", its tags filled, is the number 0 or no number at all (then named).
    bool condition_is_zero(const QString &sekcja, int32_t l1, int32_t l2)
    {
        const QString cond = file_.read(sekcja, QStringLiteral("cond"), QStringLiteral("1"));
        // The filled condition is parsed as one number and not run through the evaluator. "0"
        // drops the line and "3" keeps it, since any number other than 0 counts as true.
        const QString filled = wypelnij_linie(cond, QStringLiteral("txt"), l1, l2, 0, 0).trimmed();
        double value = 0.0;
        if (parse_number_any_separator(filled, &value))
            return value == 0.0;
        warn(sekcja, QStringLiteral("cond"), cond);
        return true;
    }

    void warn(const QString &sekcja, const QString &klucz, const QString &tekst)
    {
        out_.ostrzezenia << format_pattern(read_lang_msg(QStringLiteral("msg_CalcSchemeBadValue"),
                                                         QString::fromUtf8("[%s] %s=%s nie jest liczbą: policzono 0.")),
                                           {sekcja, klucz, tekst});
    }

    // Held by reference, so the scheme has to outlive the walker.
    const platform::ProfileFile &file_;
    QString nazwa_schematu_;
    TCalcExpress ce_;
    schemat_kosztorysu out_;
};

} // namespace

// Appends to `out` without clearing it. True means that the name is a group even if no bill item
// matched, which keeps the caller from taking the section name for a library key.
bool pozycje_grupy(const QString &sekcja, std::vector<schemat_pozycja> *out)
{
    const Grupa g = grupa_sekcji(sekcja);
    if (g == Grupa::none)
        return false;
    for (const mat_stat &item : biezacy_projekt.zestawienie) {
        const mat_main &m = item.dane_glowne;
        const QString &typ = item.dane_dodatkowe.typ;
        // An item without a type gets a null character, which matches none of the class letters
        // below, so it is left out of every group.
        const QChar klasa = typ.isEmpty() ? QChar() : typ.at(0);
        schemat_pozycja p;
        p.tekst = m.nazwa;
        p.ilosc = m.ilosc;
        p.kat_jedn = m.jednostka;
        // A continue inside this switch moves on to the next bill item, while a break leads to the
        // push_back after it.
        switch (g) {
        case Grupa::rury:
        case Grupa::izolacje:
            if (klasa != (g == Grupa::rury ? u'r' : u'i'))
                continue;
            break;
        case Grupa::armatura:
            if (klasa != u'a')
                continue;
            // This item is looked up by the part of its name before the first comma: "abc, 50"
            // becomes "abc".
            if (m.indeks == indeks_przepadu)
                p.tekst = m.nazwa.section(QLatin1Char(','), 0, 0);
            p.par1_wart = m.ilosc2;
            break;
        case Grupa::urzadzenia:
            if (klasa != u'u')
                continue;
            p.par1_wart = m.ilosc2;
            break;
        case Grupa::przepompownie:
            if (klasa != u'p')
                continue;
            if (studzienka_drenazowa(m)) {
                p.par1_wart = m.ilosc2;
            } else {
                // Outside the drainage range the index is the diameter, so the key is built from
                // it and the second value is the average per piece, not the sum.
                p.tekst = tekst_studzienki(u's', m.indeks);
                p.par1_wart = srednia_wysokosc(m);
            }
            break;
        case Grupa::studzienki:
            // Class 'd' keeps its name and second quantity whatever its index; classes 's' and 'w'
            // do so when the index lies in the drainage range.
            if (klasa == u'd' || ((klasa == u's' || klasa == u'w') && studzienka_drenazowa(m))) {
                p.par1_wart = m.ilosc2;
            } else if (klasa == u's' || klasa == u'w') {
                p.tekst = tekst_studzienki(klasa, m.indeks);
                p.par1_wart = srednia_wysokosc(m);
            } else {
                continue;
            }
            break;
        case Grupa::none:
            break;
        }
        out->push_back(std::move(p));
    }
    return true;
}

namespace {

// The error-list kind of an estimate parameter of 0.
constexpr char16_t zerowy_parametr = u'c';

void dodaj_zerowy_parametr(const QString &klucz, const QString &tekst)
{
    error_spec err;
    err.kod = zerowy_parametr;
    err.klucz = klucz;
    err.tekst = tekst;
    err.kolor = 0x00FFFF; // yellow
    error_add(err);
}

// Puts a labour rate or VAT of 0 on the error list; true when it did.
bool sprawdz_parametry()
{
    // The entries of this kind from an earlier generation go first, so that a rate corrected since
    // then is not still reported.
    error_del(QChar(zerowy_parametr));
    const kosztorysy &k = kosztorysy_projektu;
    bool found = false;
    // The common labour rate is checked just when it is in force; with jednolita_stawka off, a 0
    // here is not reported.
    if (k.jednolita_stawka && k.stawka_rg == 0) {
        dodaj_zerowy_parametr(read_lang_msg(QStringLiteral("msg_CalcZeroJobRateKey"), QStringLiteral("stawka roboczogodziny")),
                              read_lang_msg(QStringLiteral("msg_CalcZeroJobRate"),
                                            QString::fromUtf8("Stawka roboczogodziny wynosi 0,00 zł: robocizna nie ma wartości. "
                                                              "Ustaw stawkę w parametrach kosztorysu.")));
        found = true;
    }
    if (k.stawki.n_vat == 0) {
        dodaj_zerowy_parametr(QStringLiteral("VAT"),
                              read_lang_msg(QStringLiteral("msg_CalcZeroVat"),
                                            QString::fromUtf8("Stawka VAT wynosi 0 %: wartość brutto równa się netto. "
                                                              "Ustaw stawkę w parametrach kosztorysu.")));
        found = true;
    }
    return found;
}

// The error-list kind of a position without a price.
constexpr char16_t pozycja_bez_ceny_kod = u'p';

// A component as the warnings name it: its name and catalogue index.
QString nazwa_skladnika(const koszt_material &m)
{
    return QStringLiteral("%1 [%2]").arg(m.mat.nazwa).arg(static_cast<uint32_t>(m.mat.indeks));
}

// Puts every position of the estimate that has no price on the error list, with the
// components that lack one, as the node of the estimate tree that shows it; a position
// without components is left to the entry of its missing library position. True when
// there was one.
bool zglos_pozycje_bez_ceny(const kosztorys &k)
{
    error_del(QChar(pozycja_bez_ceny_kod));
    bool found = false;
    int wezel = 0; // the position's node in the tree: elements and positions, top down
    for (const koszt_element &el : k.elementy) {
        ++wezel;
        for (const koszt_pozycja &p : el.pozycje) {
            // The number is taken before the skip below, because positions with a price occupy
            // tree nodes too. With two positions in the first element, the elements are nodes 0
            // and 3, and the second element's first position is node 4.
            const int tree_node = wezel++;
            if (!pozycja_bez_ceny(p) || p.materialy.empty())
                continue;
            QStringList skladniki;
            for (const koszt_material &m : p.materialy)
                if (skladnik_bez_ceny(m))
                    skladniki << nazwa_skladnika(m);
            error_spec err;
            err.kod = pozycja_bez_ceny_kod;
            err.klucz = znak_pozycji_bez_ceny();
            // When no single component lacks a price, the entry carries the position's description
            // alone.
            err.tekst = skladniki.isEmpty() ? p.opis : p.opis + QStringLiteral(": ") + skladniki.join(QStringLiteral(", "));
            // The field holds 16 bits, so a node beyond 32767 is reported as 32767 instead of
            // wrapping to a negative number.
            err.odcinek_idx = int16_t(std::min(tree_node, int(std::numeric_limits<int16_t>::max())));
            err.kolor = 0x00FFFF; // yellow
            error_add(err);
            found = true;
        }
    }
    return found;
}

} // namespace

schemat_kosztorysu czytaj_schemat_kosztorysu(const platform::ProfileFile &schemat, const QString &nazwa_schematu)
{
    return SchemeWalker(schemat, nazwa_schematu).walk();
}

bool schemat_kosztorysu_istnieje()
{
    const QString &plik = kosztorysy_projektu.szablon_kosztorysu;
    return !plik.isEmpty() && QFileInfo(plik).isFile();
}

wynik_kosztorysowania kosztorysuj()
{
    wynik_kosztorysowania wynik;
    const QString plik = kosztorysy_projektu.szablon_kosztorysu;
    // Both early returns come before an estimate is added, so the caller gets wykonano false and
    // index -1.
    if (!schemat_kosztorysu_istnieje()) {
        platform::ui().error(file_missing_text(plik));
        return wynik;
    }
    // The prices come from the catalogue as its file now is, as the library's positions do.
    if (!katalog_jak_na_dysku())
        return wynik;
    const platform::ProfileFile schemat = platform::ProfileFile::load(plik);
    przygotuj_ilosci(true);
    biezacy_projekt.studzienki_przepompowni.clear();
    // Entries of kind 'k' are removed before the insertions, so that the scan for brak_pozycji
    // near the end does not pick up those of an earlier run.
    error_del(u'k');
    wynik.ostrzezenia = zestawienie_materialow(zestawienie_w_metrach);

    const uint16_t nr = koszt_init();
    kosztorysy_projektu.otwarte_kosztorysy[nr].dane = biezacy_projekt.dane_proj;
    wynik.kosztorys = nr;
    wynik.wykonano = true;

    // The base name keeps inner dots, so "a.b.ini" gives "a.b" as the name of the fallback
    // element.
    const schemat_kosztorysu lista = czytaj_schemat_kosztorysu(schemat, QFileInfo(plik).completeBaseName());
    wynik.ostrzezenia << lista.ostrzezenia;

    QStringList &zignorowane = tKosztorys.lista_zignorowanych;
    zignorowane.clear();
    const platform::IniDocument &biblioteka = biblioteka_pozycji();
    for (const schemat_element &el : lista.elementy) {
        // Written as a negated comparison so that 0, a negative number and NaN are all dropped,
        // here together with the element's positions.
        if (!(el.ilosc > 0.0))
            continue;
        koszt_element nowy;
        nowy.opis = el.nazwa;
        nowy.ilosc = el.ilosc;
        const uint16_t el_nr = koszt_wstaw_element(nr, nowy);
        for (const schemat_pozycja &sp : el.pozycje) {
            if (!(sp.ilosc > 0.0))
                continue;
            // Asked after the quantity test, so an ignored item of quantity 0 does not appear in
            // the list shown to the user.
            if (tKosztorysOptions.czy_zignorowana(sp.tekst)) {
                if (!zignorowane.contains(sp.tekst, Qt::CaseInsensitive))
                    zignorowane << sp.tekst;
                continue;
            }
            koszt_pozycja p;
            p.klucz = sp.tekst;
            p.opis = sp.tekst;
            p.ilosc = sp.ilosc;
            p.par1_wart = sp.par1_wart;
            p.kat_jedn = sp.kat_jedn;
            // The size is read afresh for each position, so the insertion index is the end of the
            // list and the scheme's order is kept. It is capped because the index parameter has 16
            // bits.
            const std::size_t count = kosztorysy_projektu.otwarte_kosztorysy[nr].elementy[el_nr].pozycje.size();
            koszt_wstaw_pozycje(el_nr, uint16_t(std::min<std::size_t>(count, 0xFFFF)), p, QString(), true, &biblioteka,
                                &wynik.ostrzezenia);
        }
    }

    tKosztorys.przelicz();
    tKosztorys.tabs_odswiez(nr);
    tKosztorys.select_tab(nr);
    for (const error_spec &e : lista_bledow)
        wynik.brak_pozycji = wynik.brak_pozycji || e.kod == u'k';
    wynik.zerowe_parametry = sprawdz_parametry();
    wynik.bez_ceny = zglos_pozycje_bez_ceny(kosztorysy_projektu.otwarte_kosztorysy[nr]);
    return wynik;
}

void kosztorysuj_komunikaty(const wynik_kosztorysowania &wynik)
{
    if (!wynik.ostrzezenia.isEmpty())
        platform::ui().warning(wynik.ostrzezenia.join(QLatin1Char('\n')));
    const QStringList &zignorowane = tKosztorys.lista_zignorowanych;
    // A generation that stopped early has not cleared the ignored list, so without the wykonano
    // test the items of the run before it would be shown again.
    if (wynik.wykonano && !zignorowane.isEmpty() && kosztorysy_projektu.komunikat_ignorowanych)
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_IgnoredItems"), QStringLiteral("Zignorowane pozycje:")) +
                              QLatin1Char('\n') + zignorowane.join(QLatin1Char('\n')));
}

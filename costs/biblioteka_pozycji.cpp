/*
 * Builds cost estimates from a library of positions kept in INI form. Estimates hold elements,
 * elements hold positions and positions hold materials; each insertion addresses its parent by
 * index, so the parent has to be there first. Inserting a position reads its section from the
 * library, follows an alias, and turns the numbered keys into materials priced through the
 * catalogue lookup. Apart from koszt_wstaw_element, which is told its estimate, insertions work on
 * the one selected by biezacy_kosztorys. The parsed library is cached between calls, and
 * LoadKnrFile fills a separate list of positions without their materials.
 */
#include "costs/biblioteka_pozycji.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/error_list.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "costs/katalog_rms.h"
#include "platform/colour_text.h"
#include "platform/ini_file.h"
#include "platform/number_format.h"
#include "platform/ui.h"
#include "templates/open_project/open_project_tags.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// A whole number of the range [lo, hi] of key `key`; the default when the key is missing,
// also (with the key named in *problems) when it is no number of that range.
template <typename T>
T whole(const platform::IniDocument &doc, const QString &sec, const char *key, T fallback, QStringList *problems)
{
    const std::optional<QString> text = doc.value(sec, QString::fromLatin1(key));
    if (!text)
        return fallback;
    long long v = 0;
    // The range check comes before the cast, which would otherwise wrap: "300" for the uint8_t key
    // kat_kol is reported as "kat_kol=300" and gives 0, not 44.
    if (platform::parse_int(text->trimmed(), &v) && v >= (long long)std::numeric_limits<T>::min() &&
        v <= (long long)std::numeric_limits<T>::max())
        return T(v);
    if (problems)
        *problems << QString::fromLatin1(key) + QLatin1Char('=') + *text;
    return fallback;
}

QString text_of(const platform::IniDocument &doc, const QString &sec, const char *key, const QString &fallback)
{
    return doc.value(sec, QString::fromLatin1(key), fallback);
}

kosztorys *current_estimate()
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    // The pointer leads into the list of open estimates, so fetch it again after koszt_init has
    // added one.
    return biezacy_kosztorys < list.size() ? &list[biezacy_kosztorys] : nullptr;
}

struct CachedLibrary {
    QString path;
    // -1 stands for a file that does not exist, which keeps it apart from an empty file of size 0.
    qint64 size = -1;
    QDateTime modified;
    platform::IniDocument document;
};

CachedLibrary &library_cache()
{
    static CachedLibrary cache;
    return cache;
}

} // namespace

// Reads one section over a copy of def_poz. Fields not read here, such as klucz, ilosc and
// materialy, keep the values of def_poz; those read here take the fixed defaults below when their
// key is missing, not the values of def_poz. An empty section name returns def_poz unchanged.
koszt_pozycja koszt_czytaj_poz(const platform::IniDocument &doc, const QString &sec_, const koszt_pozycja &def_poz,
                               QStringList *problems)
{
    koszt_pozycja p = def_poz;
    if (sec_.isEmpty())
        return p;
    if (doc.has_key(sec_, QStringLiteral("alias")))
        p.opis = QStringLiteral("alias");
    else
        p.opis = text_of(doc, sec_, "opis", QStringLiteral("Position"));
    p.kat_nr = text_of(doc, sec_, "kat_nr", QString());
    p.kat_jedn = whole<uint16_t>(doc, sec_, "kat_jedn", 20, problems);
    p.kat_nazwa = text_of(doc, sec_, "kat_nazwa", QStringLiteral("AW"));
    p.kat_tab = whole<uint16_t>(doc, sec_, "kat_tab", 0, problems);
    p.kat_kol = whole<uint8_t>(doc, sec_, "kat_kol", 0, problems);
    p.kat_wer = whole<uint8_t>(doc, sec_, "kat_wer", 0, problems);
    p.pomR = whole<uint16_t>(doc, sec_, "pomR", 0, problems);
    p.pomM = whole<uint16_t>(doc, sec_, "pomM", 0, problems);
    p.pomS = whole<uint16_t>(doc, sec_, "pomS", 0, problems);
    p.knr_nr = text_of(doc, sec_, "knr_nr", QString());
    p.par1 = text_of(doc, sec_, "par1", QString());
    p.spec = text_of(doc, sec_, "spec", QString());
    const QString kolor = text_of(doc, sec_, "kolor", QStringLiteral("clWhite"));
    // A missing key means clWhite, but a text that is no colour leaves the colour of def_poz.
    if (const auto code = platform::colour_from_text(kolor))
        p.kolor = *code;
    else if (problems)
        *problems << QStringLiteral("kolor=") + kolor;
    p.wartosc.wart_netto = whole<int32_t>(doc, sec_, "wart_netto", 0, problems);
    return p;
}

koszt_pozycja koszt_czytaj_poz_from_ini(const QString &plik, const QString &sec_, const koszt_pozycja &def_poz)
{
    if (plik.isEmpty() || sec_.isEmpty())
        return def_poz;
    const platform::IniFile file = platform::read_ini_file(plik);
    // A side effect beyond the result: the encoding found in this file becomes the global one.
    kodowanie_plikow = file.encoding;
    return koszt_czytaj_poz(file.document, sec_, def_poz);
}

// Returns the parsed library and reads it again only when its path, size or modification time
// differs from the cached one. A missing file gives an empty document. The reference is to the
// cache itself, so a later call may replace the contents behind it.
const platform::IniDocument &biblioteka_pozycji()
{
    CachedLibrary &cache = library_cache();
    const QFileInfo info(kosztorysy_projektu.plik_biblioteki);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (cache.path != kosztorysy_projektu.plik_biblioteki || cache.size != size || cache.modified != modified) {
        cache.path = kosztorysy_projektu.plik_biblioteki;
        cache.size = size;
        cache.modified = modified;
        cache.document = size < 0 ? platform::IniDocument() : platform::read_ini_file(cache.path).document;
    }
    return cache.document;
}

uint16_t koszt_init()
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    list.emplace_back();
    biezacy_kosztorys = uint16_t(list.size() - 1);
    return biezacy_kosztorys;
}

// Appends an element with only the description, spec and quantity of n_ele_; its rates start at
// zero and its positions are not taken over. With no estimate open one is created first, so then
// only kos_nr 0 is accepted. The result 0 means either the first element or a refused kos_nr.
uint16_t koszt_wstaw_element(uint16_t kos_nr, const koszt_element &n_ele_)
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    if (list.empty())
        koszt_init();
    if (kos_nr >= list.size())
        return 0;
    kosztorys &k = list[kos_nr];
    koszt_element e;
    e.opis = n_ele_.opis;
    e.spec = n_ele_.spec;
    e.ilosc = n_ele_.ilosc;
    e.stawki = {};
    k.elementy.push_back(std::move(e));
    k.zmieniony = true;
    return uint16_t(k.elementy.size() - 1);
}

void koszt_wstaw_material(uint16_t el_nr, uint16_t poz_nr, const koszt_material &n_mat_, int)
{
    kosztorys *k = current_estimate();
    if (!k || el_nr >= k->elementy.size() || poz_nr >= k->elementy[el_nr].pozycje.size())
        return;
    k->elementy[el_nr].pozycje[poz_nr].materialy.push_back(n_mat_);
}

// Inserts a position into element el_nr of the current estimate and returns its index. The plain
// copy goes in first, because the materials are added by index; with with_mats the library version
// then replaces it. If the key is not found, the plain copy stays and an entry goes to the error
// list. A missing estimate or element returns 0 and changes nothing.
uint16_t koszt_wstaw_pozycje(uint16_t el_nr, uint16_t poz_nr, const koszt_pozycja &n_poz_, const QString &,
                             bool with_mats, const platform::IniDocument *library, QStringList *warnings)
{
    kosztorys *k = current_estimate();
    if (!k || el_nr >= k->elementy.size())
        return 0;
    k->zmieniony = true;
    std::vector<koszt_pozycja> &list = k->elementy[el_nr].pozycje;
    // An index past the end appends: with 3 positions, 9 becomes 3.
    poz_nr = uint16_t(std::min<std::size_t>(poz_nr, list.size()));
    koszt_pozycja p;
    p.klucz = n_poz_.klucz;
    p.opis = n_poz_.opis;
    p.knr_nr = n_poz_.knr_nr;
    p.kat_nr = n_poz_.kat_nr;
    p.kat_nazwa = n_poz_.kat_nazwa;
    p.spec = n_poz_.spec;
    p.ilosc = n_poz_.ilosc;
    p.par1_wart = n_poz_.par1_wart;
    p.wartosc = n_poz_.wartosc;
    p.kat_jedn = n_poz_.kat_jedn;
    p.kat_tab = n_poz_.kat_tab;
    p.kat_kol = n_poz_.kat_kol;
    p.kat_wer = n_poz_.kat_wer;
    p.pomR = n_poz_.pomR;
    p.pomM = n_poz_.pomM;
    p.pomS = n_poz_.pomS;
    // n_poz_ is still read after this insertion, which may move the items, so it must not refer to
    // one of this list.
    list.insert(list.begin() + poz_nr, std::move(p));
    if (!with_mats)
        return poz_nr;
    // Materials brought along without a library key are copied as they are, with no lookup of
    // prices.
    if (!n_poz_.materialy.empty() && n_poz_.klucz.isEmpty()) {
        for (const koszt_material &m : n_poz_.materialy)
            koszt_wstaw_material(el_nr, poz_nr, m);
        return poz_nr;
    }

    const platform::IniDocument &lib = library ? *library : biblioteka_pozycji();
    QString klucz = n_poz_.klucz;
    // Only one alias step is taken; an alias in the target section is not followed further.
    if (!klucz.isEmpty() && lib.has_section(klucz))
        if (const auto alias = lib.value(klucz, QStringLiteral("alias")))
            klucz = *alias;
    if (klucz.isEmpty() || !lib.has_section(klucz)) {
        int count = 0;
        // Counts the positions up to and including this element, the new one among them. With
        // el_nr 1 and elements of 2 and 3 positions the stored index is 5 + 1 = 6, capped to fit
        // int16_t.
        for (std::size_t e = 0; e <= el_nr; ++e)
            count += int(k->elementy[e].pozycje.size());
        error_spec err;
        err.kod = u'k';
        err.klucz = QStringLiteral("brak pozycji");
        err.tekst = n_poz_.klucz;
        err.odcinek_idx = int16_t(std::min(count + int(el_nr), int(std::numeric_limits<int16_t>::max())));
        err.wezel_idx = 0;
        err.kolor = 0xFFFF;
        error_add(err);
        return poz_nr;
    }

    koszt_pozycja start = n_poz_;
    start.klucz = klucz;
    // The components come from the library below, so materials already in the copy would be
    // counted twice.
    start.materialy.clear();
    koszt_pozycja read = koszt_czytaj_poz(lib, klucz, start);
    const int32_t l1 = biezacy_kosztorys;
    read.opis = wypelnij_linie(read.opis, QStringLiteral("txt"), l1, el_nr, poz_nr, 0);
    list[poz_nr] = std::move(read);

    QStringList skipped;
    const QChar sep(0x00A4);
    // Components have the keys 1, 2, 3 and so on. The first missing number ends the list, so with
    // 1, 2 and 4 present the last is not read; an empty value is passed over without ending it.
    for (int number = 1;; ++number) {
        const QString key = QString::number(number);
        const std::optional<QString> value = lib.value(klucz, key);
        if (!value)
            break;
        if (value->isEmpty())
            continue;
        // Fields are kind, norm and code: "m¤2¤1234567" gives kind m, norm 2 and, after the chop
        // below, code 1234.
        const QStringList f = value->split(sep);
        const QChar rodzaj = f.value(0).isEmpty() ? QChar() : f.value(0).at(0);
        QString code = f.value(2).trimmed();
        if (rodzaj == u'm')
            code.chop(3);
        long long index = 0;
        QString norm = f.value(1).trimmed();
        // An empty norm counts as zero, so the component is kept instead of being skipped.
        if (norm.isEmpty())
            norm = QStringLiteral("0");
        norm = popraw_separator(norm);
        // By now the library version is stored at poz_nr, so the indexes passed here lead to it.
        // The separator is corrected again because the filled-in text has not been through that
        // step.
        if (norm.contains(u'@'))
            norm = popraw_separator(wypelnij_linie(norm, QStringLiteral("txt"), l1, el_nr, poz_nr, 0)).trimmed();
        double naklad = 0.0;
        // The upper bound keeps the later cast to uint32_t from cutting off digits.
        const bool index_ok = platform::parse_int(code, &index) && index >= 0 && index <= 0xFFFFFFFFll;
        const bool norm_ok = platform::parse_number(norm, &naklad);
        if (!index_ok || !norm_ok) {
            skipped << QStringLiteral("[%1] %2=%3").arg(klucz, key, *value);
            continue;
        }
        koszt_material m = koszt_wyszukaj_rms(rodzaj, uint32_t(index));
        m.rodzaj = rodzaj;
        // With the uniform rate on, it replaces the looked-up price of kind r. A negative rate
        // gives 0 in cena, while cena2 is assigned the rate unclamped.
        if (rodzaj == u'r' && kosztorysy_projektu.jednolita_stawka) {
            m.cena = uint32_t(std::max<int32_t>(0, kosztorysy_projektu.stawka_rg));
            m.cena2 = kosztorysy_projektu.stawka_rg;
        }
        m.naklad = naklad;
        koszt_wstaw_material(el_nr, poz_nr, m);
    }
    // A caller that passes a list gets the skipped components there and no message is shown.
    if (warnings)
        *warnings << skipped;
    else if (!skipped.isEmpty())
        platform::ui().warning(read_lang_msg(QStringLiteral("msg_CalcBadComponents"),
                                             QStringLiteral("Pominięto składniki, których nakład lub kod nie jest liczbą:"))
                               + QLatin1Char('\n') + skipped.join(QLatin1Char('\n')));
    return poz_nr;
}

bool LoadKnrFile(const QString &plik_)
{
    if (!QFileInfo::exists(plik_))
        return false;
    const platform::IniFile file = platform::read_ini_file(plik_);
    if (!file.exists)
        return false;
    QStringList names = file.document.section_names();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Cleared only after the file has been read, so a failed load keeps the previous list.
    biblioteka_knr.clear();
    biblioteka_knr.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        koszt_pozycja p = koszt_czytaj_poz(file.document, name, koszt_pozycja{});
        // The reader does not set klucz, so the section name is stored here.
        p.klucz = name;
        biblioteka_knr.push_back(std::move(p));
    }
    return true;
}

/*
 * Holds the list of bands drawn under the profiles and converts bands between row text, records
 * and rows of the options grid. Parsing fills absent or unusable fields with defaults, so a short
 * row still gives a whole band, and the writer puts out its fields in the order the parser indexes
 * them. Built-in bands missing from a list are appended through the same parser. The title for the
 * sheet is worked out from default titles collected from the language files, which are cached
 * until the folder or the language in force changes.
 */
#include "files/styles/data_bands.h"

#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/language/settings_rules_language.h"
#include "files/settings/format/settings_values.h"
#include "files/styles/drawing_styles_text.h"

#include <algorithm>

#include <QHash>
#include <QSet>

std::vector<dane_pod_profil> wiersze_pod_profilem;

void reset_wiersze_pod_profilem() { wiersze_pod_profilem.clear(); }

namespace {

const QString user_key = QStringLiteral("user");

// Only the exact text "1" is on; "01", " 1" or an empty field is off.
bool is_on(const QString &field) { return field == QLatin1String("1"); }

// An integer field within [min, max]; nullopt for anything else.
std::optional<int> integer_field(const QString &field, int min, int max)
{
    const auto value = parse_settings_integer(field);
    // The range is checked before the cast, so the narrowing to int here, and to a byte in
    // byte_field(), loses nothing.
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return static_cast<int>(*value);
}

// The field at `index`, or nullopt when the row is shorter.
std::optional<QString> field_at(const QStringList &fields, int index)
{
    return index < fields.size() ? std::optional<QString>(fields[index]) : std::nullopt;
}

// A band's byte field from an integer field; the default, and *malformed set, for a
// field that is present but no integer of [min, max].
uint8_t byte_field(const std::optional<QString> &field, int min, int max, uint8_t fallback, bool *malformed)
{
    // An absent field means a short row, not an error, so *malformed stays as it was.
    if (!field)
        return fallback;
    const auto value = integer_field(*field, min, max);
    if (!value) {
        *malformed = true;
        return fallback;
    }
    return static_cast<uint8_t>(*value);
}

QString one_field(const QString &text) { return list_item_text(text, band_field_separator); }

} // namespace

std::optional<dane_pod_profil> parse_band_row(const QString &text, bool *malformed)
{
    const QStringList f = split_list_text(text, band_field_separator);
    if (f.isEmpty())
        return std::nullopt;
    bool bad = false;
    dane_pod_profil band;
    // Absent switches differ: flaga1 and flaga2 count as on, flaga3 as off. The text "1¤0" gives
    // widoczny 1, flaga1 0, flaga2 1, precision 2, height 100, key "user" and flaga3 0.
    band.widoczny = is_on(f[0]) ? 1 : 0;
    band.flaga1 = f.size() > 1 ? (is_on(f[1]) ? 1 : 0) : 1;
    band.flaga2 = f.size() > 2 ? (is_on(f[2]) ? 1 : 0) : 1;
    band.precyzja = byte_field(field_at(f, 3), 0, max_band_precision, 2, &bad);
    band.nazwa = field_at(f, 4).value_or(QStringLiteral("Nazwa"));
    band.jednostka = field_at(f, 5).value_or(QStringLiteral("jedn."));
    band.tekst = field_at(f, 6).value_or(QString());
    band.opis = field_at(f, 7).value_or(QStringLiteral("Opis"));
    band.klucz = field_at(f, 8).value_or(user_key);
    band.wysokosc = byte_field(field_at(f, 9), 0, 255, 100, &bad);
    band.flaga3 = f.size() > 10 && is_on(f[10]) ? 1 : 0;
    // znacznik has no field in the row text, so a parsed band starts with 0.
    band.znacznik = 0;
    // Set both ways, so the caller's flag tells of this row alone; the early return for an empty
    // text leaves it untouched.
    if (malformed)
        *malformed = bad;
    return band;
}

QString band_row_text(const dane_pod_profil &band)
{
    // The order is the one parse_band_row() reads by index. All eleven fields are written because
    // an absent one would come back as its default: a flaga1 that is off, if left out at the end,
    // would be read as on.
    const QStringList fields{settings_switch_text(band.widoczny != 0),
                             settings_switch_text(band.flaga1 != 0),
                             settings_switch_text(band.flaga2 != 0),
                             QString::number(band.precyzja),
                             one_field(band.nazwa),
                             one_field(band.jednostka),
                             one_field(band.tekst),
                             one_field(band.opis),
                             one_field(band.klucz),
                             QString::number(band.wysokosc),
                             settings_switch_text(band.flaga3 != 0)};
    return fields.join(band_field_separator);
}

bool dodaj_parametry_wiersza_tabeli(const QString &wiersz)
{
    if (static_cast<int>(wiersze_pod_profilem.size()) >= max_bands)
        return false;
    const auto band = parse_band_row(wiersz);
    if (!band)
        return false;
    wiersze_pod_profilem.push_back(*band);
    return true;
}

QString fold_ascii_letters(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

int title_nr_in(const std::vector<dane_pod_profil> &bands, const QString &title_id, const QString &title_desc)
{
    const QString desc = fold_ascii_letters(title_desc);
    // Indexes stay at or below 254, so none can be taken for no_band (255).
    const int count = std::min(static_cast<int>(bands.size()), max_bands);
    for (int i = 0; i < count; ++i) {
        // Both tests are made on one band before the next, so position decides: a band at index 2
        // with the wanted title is returned before one at index 5 with the wanted key.
        if (!title_id.isEmpty() && bands[i].klucz == title_id)
            return i;
        if (!desc.isEmpty() && fold_ascii_letters(bands[i].opis) == desc)
            return i;
    }
    return no_band;
}

int TitleNr(const QString &title_id, const QString &title_desc)
{
    return title_nr_in(wiersze_pod_profilem, title_id, title_desc);
}

const std::array<BuiltInBand, built_in_band_count> &built_in_bands()
{
    // Each row starts with widoczny 0, so a band added from these texts is hidden until it is
    // switched on. Rows of ten fields leave flaga3 to its default, 0. The key inside a row must
    // equal its klucz, or the check for missing bands would not find the band again.
    static const std::array<BuiltInBand, built_in_band_count> bands{{
        {u"teren_opis", u"tab_14", u"0¤0¤0¤2¤Opis terenu¤¤¤Opis terenu¤teren_opis¤60"},
        {u"teren_proj", u"tab_15",
         u"0¤1¤1¤2¤Rzędna terenu proj.¤m n.p.m.¤¤Rzędna terenu proj. [m n.p.m.]¤teren_proj¤100"},
        {u"wierzch_obsypki", u"tab_17",
         u"0¤1¤1¤2¤Wierzch obsypki¤m n.p.m.¤¤Wierzch obsypki [m n.p.m.]¤wierzch_obsypki¤100"},
        {u"przeplyw_odc", u"tab_18",
         u"0¤1¤0¤2¤Przepływ z odc.¤m3/h¤¤Przepływ z odc. [@flow_unit]¤przeplyw_odc¤100"},
        {u"przeplyw", u"tab_19", u"0¤1¤0¤2¤Przepływ¤m3/h¤¤Przepływ [@flow_unit]¤przeplyw¤100"},
        {u"skala", u"tab_20", u"0¤1¤0¤0¤Skala X¤¤¤Skala X [1:]¤skala¤70¤1"},
        {u"dlug_spad", u"tab_21", u"0¤0¤1¤1¤Długość/Spadek¤%¤¤Długość/Spadek [%]¤dlug_spad¤100¤0"},
        {u"zaglebienie_terp", u"tab_22",
         u"0¤0¤1¤2¤Zagłębienie do ter. proj.¤m¤¤Zagłębienie @r do ter. proj.[m]¤zaglebienie_terp¤100"},
    }};
    return bands;
}

void append_missing_built_in_bands(std::vector<dane_pod_profil> &bands, const LanguageRowLookup &language_row)
{
    for (const BuiltInBand &built_in : built_in_bands()) {
        const QString klucz = QString::fromUtf16(built_in.klucz);
        bool present = false;
        // Only the list's key is folded, so the klucz of a built-in band must be in lower case
        // already.
        for (const dane_pod_profil &band : bands)
            present = present || fold_ascii_letters(band.klucz) == klucz;
        if (present || static_cast<int>(bands.size()) >= max_bands)
            continue;
        const QString built_in_row = QString::fromUtf16(built_in.row);
        const QString row = language_row ? language_row(QString::fromUtf16(built_in.language_key), built_in_row)
                                         : built_in_row;
        // An empty text from `language_row` gives no band, and that built-in is left out.
        if (auto band = parse_band_row(row))
            bands.push_back(*band);
    }
}

namespace {

constexpr int band_grid_columns = 9;

// The join column shows no tick where a band is given at the nodes or is a length band.
bool shows_join(const dane_pod_profil &band)
{
    return band.flaga2 == 0 && band.klucz != QLatin1String("dlugosc") && band.klucz != QLatin1String("dlug_spad")
           && band.flaga3 != 0;
}

QStringList band_grid_row(int index, const dane_pod_profil &band)
{
    // The cells follow the column titles of initial_band_grid(). A precision beyond the list shows
    // as empty text rather than reading past its end.
    const QStringList &precisions = TopcjeState::cb_Precision_items();
    return {QString::number(index + 1),
            check_mark_text(band.widoczny != 0),
            band.opis,
            band.jednostka,
            band.precyzja < precisions.size() ? precisions[band.precyzja] : QString(),
            check_mark_text(band.flaga2 != 0),
            band.klucz == user_key ? band.tekst : band.nazwa,
            QString::number(band.wysokosc) + QLatin1Char('%'),
            check_mark_text(shows_join(band))};
}

} // namespace

void fill_band_grid(StringGridState &grid, const std::vector<dane_pod_profil> &bands)
{
    // Columns are only ever added here, while the row count is set exactly, so the rows of a
    // longer earlier list go.
    if (grid.col_count() < band_grid_columns)
        grid.set_col_count(band_grid_columns);
    grid.set_row_count(static_cast<int>(bands.size()) + 1);
    for (int i = 0; i < static_cast<int>(bands.size()); ++i)
        grid.set_row(i + 1, band_grid_row(i, bands[i]));
}

void RefreshSag_TableContent(StringGridState &grid) { fill_band_grid(grid, wiersze_pod_profilem); }

StringGridState initial_band_grid()
{
    StringGridState grid(band_grid_columns, 1);
    grid.set_row(0, {"Lp.", QString(), "Opis", "Jedn.", "Dokł.", "Węzeł", "Formuła", "Wys.", "Łącz"});
    return grid;
}

namespace {

// The default title of each key in the band section of a language file: the keys of one
// row only (the user's bands share theirs).
QHash<QString, QString> default_titles(const platform::IniDocument &language_file)
{
    QHash<QString, QString> titles;
    QSet<QString> shared;
    for (int i = 0;; ++i) {
        const std::optional<QString> row =
            language_file.value(QStringLiteral("TableContent"), QStringLiteral("tab_") + QString::number(i));
        if (!row)
            break;
        const std::optional<dane_pod_profil> band = parse_band_row(*row);
        if (!band)
            continue;
        const QString key = fold_ascii_letters(band->klucz);
        // A repeated key is only noted here; removing it at once would let a third row with that
        // key pass for a single one.
        if (titles.contains(key))
            shared.insert(key);
        titles.insert(key, band->opis);
    }
    for (const QString &key : shared)
        titles.remove(key);
    return titles;
}

} // namespace

QString band_title_shown(const dane_pod_profil &band)
{
    struct Titles {
        QString folder, in_force_file;
        std::vector<QHash<QString, QString>> every;
        QHash<QString, QString> in_force;
    };
    static std::optional<Titles> cache;
    const LanguageFiles &languages = every_language_file();
    if (!cache || cache->folder != languages.folder || cache->in_force_file != plik_jezyka) {
        cache.emplace();
        cache->folder = languages.folder;
        cache->in_force_file = plik_jezyka;
        for (const auto &[language, document] : languages.files)
            cache->every.push_back(default_titles(document));
        cache->in_force = default_titles(current_language_document());
    }
    const QString key = fold_ascii_letters(band.klucz);
    const auto shown = cache->in_force.constFind(key);
    if (shown == cache->in_force.constEnd())
        return band.opis;
    // A title equal to some language's default for the key gives way to the one in force: with
    // "Opis terenu" in one file and "Ground" in the one in force, a band titled "Opis terenu"
    // shows as "Ground", while "Opis terenu 2" matches neither and stays. The contains() test
    // keeps an empty title from matching a file that lacks the key, for which value() gives empty
    // text too.
    for (const QHash<QString, QString> &titles : cache->every)
        if (titles.value(key, QString()) == band.opis && titles.contains(key))
            return *shown;
    return band.opis;
}

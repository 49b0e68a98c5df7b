/*
 * Reads the band list from a settings or project document, fills what is missing and writes it
 * back. A normal reading collects the rows in a local list, completes it with built-in bands or
 * takes a default list if no band was found, and only then replaces the shared list. A language
 * switch instead edits the texts of the bands in place. The writers work from the shared list
 * alone, one giving its rows, the other just the titles of two line bands.
 */
#include "files/styles/data_bands_settings.h"

#include "core/state/folders.h"
#include "files/language/language.h"
#include "files/language/settings_rules_language.h"
#include "files/styles/data_bands.h"
#include "platform/ini_file.h"

#include <optional>

namespace {

using M = SettingsMode;

const QString band_section = QStringLiteral("table_content_<lang>");
const QString language_band_section = QStringLiteral("TableContent");

QString band_key(int index) { return QStringLiteral("tab_") + QString::number(index); }

void ignore_malformed(const QString &) {}

// The list to use when the file read has no bands: in mode "plik" the bands of
// trasomat.ini when it has the section, else (and in the other modes) the language's.
std::vector<dane_pod_profil> default_bands(const SettingsReadContext &in, LazyLanguageFile &language)
{
    if (in.mode() == M::plik) {
        const platform::IniFile defaults = platform::read_ini_file(default_settings_file());
        const QString section = in.expand(band_section);
        // The section's presence decides, not its content: present but without tab_0, it gives an
        // empty list and the language file is not asked.
        if (defaults.document.has_section(section))
            return read_band_section(defaults.document, section, ignore_malformed);
    }
    return read_band_section(language.document(), language_band_section, ignore_malformed);
}

// A language switch changes texts only: the bands keep their order, visibility and
// formats, and each takes the name, description and unit its key has in the new language
// (the settings file's list of that language, else the language file's); a band of the
// user's own ("user") or whose key that list lacks keeps its texts.
void translate_bands(SettingsReadContext &in)
{
    LazyLanguageFile language;
    std::vector<dane_pod_profil> captions = read_band_section(in.document(), in.expand(band_section), ignore_malformed);
    if (captions.empty())
        captions = read_band_section(language.document(), language_band_section, ignore_malformed);
    for (dane_pod_profil &band : wiersze_pod_profilem) {
        if (band.klucz.compare(QStringLiteral("user"), Qt::CaseInsensitive) == 0)
            continue;
        for (const dane_pod_profil &caption : captions)
            if (caption.klucz.compare(band.klucz, Qt::CaseInsensitive) == 0) {
                band.nazwa = caption.nazwa;
                band.opis = caption.opis;
                band.jednostka = caption.jednostka;
                break;
            }
    }
}

void read_bands(SettingsReadContext &in)
{
    // Must return before the list is replaced below, or the bands' order and switches would be
    // lost.
    if (in.mode() == M::lang) {
        translate_bands(in);
        return;
    }
    LazyLanguageFile language;
    const QString section = in.expand(band_section);
    std::vector<dane_pod_profil> bands = read_band_section(
        in.document(), section, [&in, &section](const QString &key) { in.report_malformed(section, key); });
    // Only a list that was found is completed. Appending to an empty one would make it non-empty,
    // and the defaults below would not be used.
    if (!bands.empty()) {
        append_missing_built_in_bands(bands, [&language](const QString &key, const QString &built_in_row) {
            return language.document().value(language_band_section, key, built_in_row);
        });
    }
    if (bands.empty())
        bands = default_bands(in, language);
    wiersze_pod_profilem = std::move(bands);
}

void write_bands(SettingsWriteContext &out)
{
    // Keys run from tab_0 without gaps, since read_band_section() stops at the first key it does
    // not find.
    out.begin_list_section(band_section);
    for (int i = 0; i < static_cast<int>(wiersze_pod_profilem.size()); ++i)
        out.entry(band_key(i), band_row_text(wiersze_pod_profilem[i]));
}

QString band_title(const QString &klucz)
{
    // The empty description switches off the match by title, so that only the key counts.
    const int index = TitleNr(klucz, QString());
    return index == no_band ? QString() : wiersze_pod_profilem[index].opis;
}

void write_line_titles(SettingsWriteContext &out)
{
    // With no bands, both titles would be written as empty text.
    if (wiersze_pod_profilem.empty())
        return;
    out.begin_section(QStringLiteral("drawing_titles_<lang>"));
    out.entry(QStringLiteral("tab_linia_nazwa"), band_title(QStringLiteral("linia")));
    out.entry(QStringLiteral("tab_linia2_nazwa"), band_title(QStringLiteral("linia2")));
}

} // namespace

std::vector<dane_pod_profil> read_band_section(const platform::IniDocument &document, const QString &section,
                                               const std::function<void(const QString &key)> &malformed)
{
    std::vector<dane_pod_profil> bands;
    for (int i = 0;; ++i) {
        const QString key = band_key(i);
        const std::optional<QString> value = document.value(section, key);
        if (!value)
            break;
        // Reached when a further key follows 255 bands: with no empty rows that is tab_255, which
        // is reported, and nothing after it is read.
        if (static_cast<int>(bands.size()) >= max_bands) {
            malformed(key);
            break;
        }
        bool bad = false;
        // A bad precision or height costs only that field: the band is kept with the default and
        // its key reported. An empty value adds no band and is not reported.
        if (auto band = parse_band_row(*value, &bad))
            bands.push_back(*band);
        if (bad)
            malformed(key);
    }
    return bands;
}

SettingsBlock table_content_block()
{
    return SettingsBlock::custom(QStringLiteral("table_content bands"), read_bands, write_bands)
        .reads(ReadStage::general_style, {M::opcje, M::plik, M::lang})
        .writes(WriteGroup::bands, {M::opcje, M::close, M::plik})
        .updates({M::opcje, M::close});
}

SettingsBlock band_line_titles_block()
{
    // There is no reader because the titles are derived from the band list at each writing.
    return SettingsBlock::custom(QStringLiteral("drawing_titles line bands"), nullptr, write_line_titles)
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

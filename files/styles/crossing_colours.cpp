/*
 * Keeps the crossing colours as grid rows with a parallel list of lower-case media, and turns each
 * row into its settings text and back. Reading clears both stores, then parses and adds the rows
 * one at a time; writing works from the grid alone. The length of media_kolizji decides where the
 * next row lands, so the two stores must change together. The lookup of a medium works on lists
 * handed in by its caller, such as the cached ones of the other language files.
 */
#include "files/styles/crossing_colours.h"

#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/language/settings_rules_language.h"
#include "platform/number_format.h"

#include <QFileInfo>

#include <optional>

namespace {

using M = SettingsMode;

const QString colours_section = QStringLiteral("CrossingColors_<lang>");
const QString by_layer = QStringLiteral("256");

bool is_cad_colour(const QString &text)
{
    long long index = 0;
    return platform::parse_int(text.trimmed(), &index) && index >= 0 && index <= 256;
}

void read_crossing_colours(SettingsReadContext &context)
{
    // The next grid row is counted from media_kolizji, so without this a second reading would add
    // its rows after those of the first.
    clear_crossing_colours();
    read_numbered_rows(context, colours_section, parse_crossing_colour_value,
                       [](const auto &row) { add_crossing_colour(row); });
}

// Rows whose medium is empty are left out; the keys stay consecutive.
void write_crossing_colours(SettingsWriteContext &context)
{
    context.begin_list_section(colours_section);
    const StringGridState &grid = topcje.sag_CrossingsFonts;
    // Counts the rows written, not the grid rows: with media in rows 1 and 3 and row 2 empty, the
    // keys are 1 and 2.
    int key = 0;
    for (int row = 1; row < grid.row_count(); ++row) {
        const CrossingColour colour{grid.cell(0, row), grid.cell(1, row) == QString(TopcjeState::check_on),
                                    grid.cell(2, row)};
        if (!colour.medium.isEmpty())
            context.entry(QString::number(++key), crossing_colour_value_text(colour));
    }
}

} // namespace

QString crossing_colour_value_text(const CrossingColour &row)
{
    const QStringList fields{row.medium, row.existing_only ? QStringLiteral("1") : QStringLiteral("0"), row.colour};
    return fields.join(settings_list_separator());
}

std::optional<CrossingColour> parse_crossing_colour_value(const QString &value, bool *colour_valid)
{
    // The last two pieces are the switch and the colour: "a¤b¤1¤7" gives the medium "a¤b",
    // existing only, colour 7.
    const auto fields = split_fields(value, 0, 2);
    if (!fields)
        return std::nullopt;
    const bool valid = is_cad_colour((*fields)[2]);
    if (colour_valid)
        *colour_valid = valid;
    return CrossingColour{(*fields)[0], (*fields)[1] == QLatin1String("1"), valid ? (*fields)[2].trimmed() : by_layer};
}

void clear_crossing_colours()
{
    StringGridState &grid = topcje.sag_CrossingsFonts;
    // Leaves one empty data row, which the first added row then fills.
    grid.set_row_count(2);
    grid.clear_rows(1);
    media_kolizji.clear();
}

void add_crossing_colour(const CrossingColour &row)
{
    StringGridState &grid = topcje.sag_CrossingsFonts;
    // With no medium yet this is row 1, which a clearing has left in place; the grid grows from
    // the second medium on.
    const int at = static_cast<int>(media_kolizji.size()) + 1;
    if (at >= grid.row_count())
        grid.set_row_count(at + 1);
    grid.set_cell(0, at, row.medium);
    grid.set_cell(1, at, QString(row.existing_only ? TopcjeState::check_on : TopcjeState::check_off));
    grid.set_cell(2, at, row.colour);
    media_kolizji.append(fold_ascii_lower(row.medium));
}

int crossing_colour_row(const QString &medium, const QStringList &media, const std::vector<QStringList> &other_languages)
{
    const auto row_of = [&medium](const QStringList &list) -> int {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (QString::compare(list[i], medium, Qt::CaseInsensitive) == 0)
                return int(i) + 1;
        return 0;
    };
    if (const int row = row_of(media))
        return row;
    // A row beyond `media` has no colour in force, so the search goes on: with two rows in force,
    // a match in row 3 is passed over.
    for (const QStringList &other : other_languages)
        if (const int row = row_of(other); row > 0 && row <= media.size())
            return row;
    return 0;
}

const std::vector<QStringList> &other_languages_crossing_media()
{
    struct Lists {
        QString folder, in_force_file;
        std::vector<QStringList> media;
    };
    static std::optional<Lists> cache;
    const LanguageFiles &languages = every_language_file();
    if (cache && cache->folder == languages.folder && cache->in_force_file == plik_jezyka)
        return cache->media;
    // Replaces the lists, so a reference handed out earlier must not be kept across a change of
    // folder or language.
    cache.emplace();
    cache->folder = languages.folder;
    cache->in_force_file = plik_jezyka;
    const QString in_force = QFileInfo(plik_jezyka).completeBaseName().toLower();
    for (const auto &[language, document] : languages.files) {
        if (language == in_force)
            continue;
        const QString section = QStringLiteral("CrossingColors_") + language;
        QStringList media;
        for (int i = 1;; ++i) {
            const std::optional<QString> value = document.value(section, QString::number(i));
            if (!value)
                break;
            // An empty value or one of too few fields adds no entry but does not end the list; the
            // media after it move up a row.
            if (const auto row = value->isEmpty() ? std::nullopt : parse_crossing_colour_value(*value))
                media.append(row->medium);
        }
        cache->media.push_back(media);
    }
    return cache->media;
}

SettingsBlock crossing_colours_block()
{
    return SettingsBlock::custom("crossing colours", read_crossing_colours, write_crossing_colours)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

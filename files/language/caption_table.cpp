/*
 * Answers lookups of translated window texts from a copy of the language file's document. The
 * lookups go through entry, and a missing entry leaves the caller's text as it is; lists, radio
 * groups and grids pass a found value to the rule for their kind. The functions at the end serve
 * code that needs the words themselves, and pipe_ordinate_words reads the shared caption_table, so
 * its result changes with the language loaded.
 */
#include "files/language/caption_table.h"

#include <QRegularExpression>

CaptionTable caption_table;

namespace {
const QString hint_section = QStringLiteral("h");
}

void CaptionTable::load(const platform::IniDocument &language_file) { document_ = language_file; }

void CaptionTable::clear() { document_ = platform::IniDocument(); }

bool CaptionTable::empty() const { return document_.sections().empty(); }

std::optional<QString> CaptionTable::entry(const QString &window, const QString &component) const
{
    if (window.isEmpty() || component.isEmpty())
        return std::nullopt;
    return document_.value(window, component);
}

QString CaptionTable::caption(const QString &window, const QString &component, const QString &current) const
{
    return entry(window, component).value_or(current);
}

QString CaptionTable::hint(const QString &component, const QString &current) const
{
    return entry(hint_section, component).value_or(current);
}

QStringList CaptionTable::items(const QString &window, const QString &component,
                                const QStringList &current) const
{
    const auto value = entry(window, component);
    // The rule gets the current list as well as the entry, so callers must pass the texts in
    // effect, not an empty list.
    return value ? apply_item_list(current, *value) : current;
}

QStringList CaptionTable::check_list_items(const QString &window, const QString &component,
                                           const QStringList &current) const
{
    const auto value = entry(window, component);
    return value ? apply_check_list(current, *value) : current;
}

RadioGroupTexts CaptionTable::radio_group(const QString &window, const QString &component,
                                          const RadioGroupTexts &current) const
{
    const auto value = entry(window, component);
    return value ? apply_radio_group(current, *value) : current;
}

void CaptionTable::table(const QString &window, const QString &component, StringGridState &grid) const
{
    // The grid is changed in place, and not touched at all without an entry.
    if (const auto value = entry(window, component))
        apply_table(grid, *value);
}

QStringList pipe_ordinate_words()
{
    const RadioGroupTexts defaults{QString::fromUtf8("Rzędna rury"),
                                   {QStringLiteral("dna"), QStringLiteral("osi"), QString::fromUtf8("góry")}};
    QStringList words = caption_table.radio_group(QStringLiteral("Form1"), QStringLiteral("rg_PipeOrdinateMode"), defaults).items;
    // Callers index the words by mode, so missing ones are filled in by position: a single
    // translated item is followed by "osi" and "góry".
    while (words.size() < defaults.items.size())
        words << defaults.items[words.size()];
    return words;
}

QString caption_without_mnemonics(QString caption)
{
    // Removes each "&" that no other "&" follows. In "A && B" the first stays and the second goes,
    // giving "A & B"; "&Plik" gives "Plik".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption.trimmed();
}

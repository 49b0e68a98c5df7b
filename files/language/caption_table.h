#pragma once
#include "core/state/string_grid_state.h"
#include "files/language/language_rules.h"
#include "platform/ini_document.h"

#include <QString>
#include <QStringList>

#include <optional>

// The window texts of the loaded language file, which the window translation applies to
// the widgets and which logic reads wherever it needs a translated caption (menu captions,
// network-type names, list items, grid titles): logic never reads a widget's text.
//
// A window's section is named after the window; a component's key is the component's
// name, the window's own caption has the window's name as key; hints live in section "h"
// under the component's name. Every lookup takes the text in effect (the built-in Polish
// one before any language file was loaded) and returns it unchanged when the language
// file has no entry for the component.
class CaptionTable {
public:
    // Keeps the document's sections; the previous contents are dropped.
    void load(const platform::IniDocument &language_file);
    void clear();
    bool empty() const;

    // The raw entry, nullopt when the file has none (an entry with an empty value is "").
    std::optional<QString> entry(const QString &window, const QString &component) const;

    // A caption or text: the entry, else `current`.
    QString caption(const QString &window, const QString &component, const QString &current) const;
    // The hint of a component from section "h", else `current`.
    QString hint(const QString &component, const QString &current) const;
    // Items by the item list rule, the check-list rule, the radio-group rule.
    QStringList items(const QString &window, const QString &component, const QStringList &current) const;
    QStringList check_list_items(const QString &window, const QString &component,
                                 const QStringList &current) const;
    RadioGroupTexts radio_group(const QString &window, const QString &component,
                                const RadioGroupTexts &current) const;
    // Cells of a grid by the table rule.
    void table(const QString &window, const QString &component, StringGridState &grid) const;

private:
    platform::IniDocument document_;
};

// The caption table of the current language; empty until a language file is loaded.
extern CaptionTable caption_table;

// A menu caption as a text names the command: its mnemonic marks ("&") gone, "&&" kept as
// one "&".
QString caption_without_mnemonics(QString caption);

// The words of the pipe-ordinate reference (0 the bottom, 1 the axis, 2 the top of the
// pipe) as the items of the main window's `rg_PipeOrdinateMode` name them in the language
// in force: "dna", "osi", "góry" before a language file is loaded.
QStringList pipe_ordinate_words();

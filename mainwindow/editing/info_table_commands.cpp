/*
 * Carries out the commands on the info table's boxes, which pola_metryki holds by number while
 * aktywne_pole_tabeli names the one acted on. Each command changes the boxes first and then calls
 * title_block_edited, which makes the undo step. A command that finds no box to change, or no free
 * number, returns before that call and leaves no step.
 */
#include "mainwindow/editing/info_table_commands.h"

#include "core/helpers/lang_texts.h"
#include "core/state/info_table_state.h"
#include "files/language/caption_table.h"
#include "files/open_save/info_table_file.h"
#include "files/open_save/project_step_settings.h"
#include "mainwindow/commands/action_table.h"
#include "platform/ui.h"

namespace {

constexpr int panel_margin = 3;

// The built-in caption of `command`, a command of the main window; the page's own caption
// for typing into the boxes.
QString built_in_caption(const QString &command)
{
    if (const ActionEntry *entry = find_main_window_action(command))
        return entry->caption;
    return QStringLiteral("Metryka");
}

} // namespace

void title_block_edited(const QString &command, const QString &scalanie)
{
    const QString name =
        caption_without_mnemonics(caption_table.caption(QStringLiteral("Form1"), command, built_in_caption(command)));
    // The step pictures the sections as last written, which the edit has not yet touched.
    run_settings_step(name, metryka_edytowana, scalanie);
}

int numer_pola(const QString &nazwa)
{
    if (!nazwa.startsWith(QLatin1String("tabs")))
        return -1;
    // "tabs12" gives 12, while "tabs" alone fails to parse and gives -1. "tabs-3" would parse as
    // -3, so callers cannot take -1 as the sole negative result.
    bool ok = false;
    const int n = nazwa.mid(4).toInt(&ok);
    return ok ? n : -1;
}

bool a_it_TextboxInsert()
{
    const int n = first_empty(QStringLiteral("tabs"));
    if (n > max_info_table_box) {
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_InfotableFull"),
                                            QString::fromUtf8("Metryka ma już 255 pól: nie można wstawić kolejnego.")));
        return false;
    }
    // The left edge grows with the number, so box 1 starts at 5 and box 2 at 10, and new boxes do
    // not cover each other exactly.
    pola_metryki[n] = pole_memo(5 * n, 5, 185, 19, {QString()});
    aktywne_pole_tabeli = QStringLiteral("tabs") + QString::number(n);
    title_block_edited(QStringLiteral("a_it_TextboxInsert"));
    return true;
}

namespace {

// Removes the box acted on, as the step of `command`.
void remove_box(const QString &command)
{
    const int n = numer_pola(aktywne_pole_tabeli);
    // Box 0 is the title list's, so its switch goes off together with the box.
    if (n == 0)
        lista_tytulow = false;
    // The erase is also the test for existence: it returns 0 when no box has that number. The name
    // in aktywne_pole_tabeli is not cleared afterwards, so it may name a box already removed.
    if (n < 0 || pola_metryki.erase(n) == 0) {
        platform::ui().notice(
            read_lang_msg(QStringLiteral("msg_NotSelectedTextboxDeleteError"),
                          QString::fromUtf8("Nie wybrano pola do usunięcia. %sKliknij w polu, które chcesz usunąć."))
                .replace(QLatin1String("%s"), QStringLiteral("\r")));
        return;
    }
    title_block_edited(command);
}

} // namespace

void a_it_TextboxDelete() { remove_box(QStringLiteral("a_it_TextboxDelete")); }

void a_it_TitleList()
{
    lista_tytulow = !lista_tytulow;
    if (lista_tytulow) {
        cre_combo(5, 5, 300, domyslny_tytul_metryki());
        title_block_edited(QStringLiteral("a_it_TitleList"));
    } else {
        // Turning the list off goes through the common removal with box 0 made active. The command
        // passed on keeps the undo step named after the title list, not after deleting a box.
        aktywne_pole_tabeli = QStringLiteral("tabs0");
        remove_box(QStringLiteral("a_it_TitleList"));
    }
}

void zmien_pole(InfoTableDirection direction, bool resize, bool x10, int panel_width, int panel_height)
{
    const auto it = pola_metryki.find(numer_pola(aktywne_pole_tabeli));
    if (it == pola_metryki.end())
        return;
    InfoTableBox &p = it->second;
    const bool ujemny = direction == InfoTableDirection::left || direction == InfoTableDirection::up;
    // The signed step in pixels: left with x10 gives -10, right without it gives 1. In a resize,
    // left and up shrink the box.
    const int d = (ujemny ? -1 : 1) * (x10 ? 10 : 1);
    if (direction == InfoTableDirection::left || direction == InfoTableDirection::right) {
        // A move to the left is allowed even while the box still reaches past the right edge, so
        // it can be brought back: with a panel 400 wide, Left 300 and Width 185, a step of -10 is
        // taken.
        if (!resize && p.Left + d >= panel_margin && (p.Left + d + p.Width + panel_margin <= panel_width || d < 0))
            p.Left += d;
        else if (resize && p.Left + p.Width + d + panel_margin <= panel_width && p.Width + d >= 5)
            p.Width += d;
        else
            return;
    } else {
        if (!resize && p.Top + d >= panel_margin && p.Top + d + p.Height + panel_margin <= panel_height)
            p.Top += d;
        else if (resize && !p.lista && p.Height + d + panel_margin <= panel_height && p.Height + d >= 19)
            p.Height += d;
        else
            return;
    }
    title_block_edited(resize ? QStringLiteral("a_it_TextboxResize") : QStringLiteral("a_it_TextboxMove"));
}

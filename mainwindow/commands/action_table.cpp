/*
 * Builds the table of main window commands once, on first use, and answers lookups by name from a
 * hash over it. One function per area appends its entries to a shared vector, and the order of
 * those calls is the order of the table. Each entry starts from a plain command, and small
 * wrappers that take and return an entry by value then adjust its flags, so they can be nested.
 * The name is the key that menus and toolbars use to refer to a command.
 */
#include "mainwindow/commands/action_table.h"

#include "core/objects/object_kind_captions.h"

#include <QHash>

namespace {

using I = ActionIcon;

// Sets only the texts and the icon. Everything else keeps the defaults of ActionEntry: visible,
// not checkable, waiting for the whole project and not marked as a look. The wrappers below change
// those flags where a command differs.
ActionEntry cmd(const QString &name, const QString &caption, const QString &hint = {},
               ActionIcon icon = ActionIcon::None)
{
    ActionEntry entry;
    entry.name = name;
    entry.caption = caption;
    entry.hint = hint;
    entry.icon = icon;
    return entry;
}

// Makes an entry a check command. With an empty group it toggles on its own; entries sharing a
// group name exclude each other, so only one entry of a group should be given a checked start
// state.
ActionEntry check(ActionEntry entry, bool checked = false, const QString &group = {})
{
    entry.checkable = true;
    entry.checked = checked;
    entry.group = group;
    return entry;
}

// A command that only opens a window asking the user first: the window opens at once while
// an opening brings in its profiles, and what the user does in it waits for them.
ActionEntry asks_first(ActionEntry entry)
{
    // Combined with looks on a_SearchNodeProfil, the one command in this table that does not wait
    // for the whole project.
    entry.whole_project = false;
    return entry;
}

// The entry stays in the table, so find_main_window_action still returns it; only its visible flag
// changes.
ActionEntry hidden(ActionEntry entry)
{
    entry.visible = false;
    return entry;
}

// A command that only looks at the project (ActionEntry::look).
ActionEntry looks(ActionEntry entry)
{
    entry.look = true;
    return entry;
}

// Export and print are marked as looks, but printer setup is not, so its look flag stays false.
void add_project_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        cmd("a_ProjectNew", "&Nowy", "Nowy projekt", I::New),
        cmd("a_ProjectOpen", "&Otwórz", "Otwórz projekt", I::Open),
        cmd("a_ProjectSave", "&Zapisz", "Zapisz projekt", I::Save),
        cmd("mi_SaveAs", "Zapisz &jako...", "Zapisz projekt pod nową nazwą"),
        cmd("a_ProjectData", "O projekcie...", "Dane projektu: inwestor, obiekt, miejsce", I::ProjectData),
        cmd("mi_Import", "&Importuj...", "Import danych z innych formatów plików"),
        cmd("mi_ImportFromDxfFile", "Import współrzędnych z pliku DXF...", ""),
        cmd("mi_ImportCrossingsFromDxfFile", "Import kolizji z pliku DXF...", ""),
        cmd("mi_ImportBoundariesFromDxfFile", "Import granic działek z pliku DXF...", ""),
        looks(cmd("mi_Export", "&Eksportuj...", "Eksport danych do innych formatów plików")),
        looks(cmd("a_Print", "&Drukuj...", "Drukuj rysunek", I::Print)),
        cmd("mi_PrinterSetup", "&Ustawienia drukarki...", ""),
        cmd("a_Exit", "Za&kończ", "Zakończ pracę z programem", I::Exit),
    });
}

// The two copy commands and the search are looks, while cut and paste are not. a_Node is the
// command of the node menu itself, which the menu layout attaches to mi_Node, and not an entry
// inside that menu.
void add_edit_and_node_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        cmd("a_Undo", "Cofnij", "Cofnij ostatnią zmianę", I::Undo),
        cmd("a_Redo", "Ponów", "Ponów cofniętą zmianę", I::Redo),
        cmd("a_CellCut", "Wytnij", "Wytnij zaznaczone komórki", I::Cut),
        looks(cmd("a_CellCopy", "Kopiuj", "Kopiuj zaznaczone komórki", I::Copy)),
        cmd("a_CellPaste", "Wklej", "Wklej do zaznaczonych komórek", I::Paste),
        looks(asks_first(cmd("a_SearchNodeProfil", "Szukaj ", "Szukaj węzła lub profilu w projekcie", I::Search))),
        cmd("a_AdjustColWidths", "Dopasuj szerokość kolumn", "", I::AdjustColWidths),
        cmd("a_Node", "&Węzeł", ""),
        cmd("a_NodeInsert", "&Wstaw", "Wstaw węzeł przed bieżącym", I::NodeInsert),
        cmd("a_NodeAdd", "&Dodaj", "Dodaj węzeł na końcu profilu", I::NodeAdd),
        cmd("a_NodeDelete", "&Usuń", "Usuń zaznaczone węzły", I::NodeDelete),
        cmd("a_NodeCut", "W&ytnij", "Wytnij bieżący węzeł", I::NodeCut),
        looks(cmd("a_NodeCopy", "&Kopiuj", "Kopiuj bieżący węzeł", I::NodeCopy)),
        cmd("a_NodePaste", "Wkl&ej", "Wklej węzeł do bieżącego węzła", I::NodePaste),
        cmd("a_NodePasteFrom", "Wklej z...", "Wklej węzeł z innego profilu"),
        cmd("a_NodeInterpolation", "Interpoluj rzędną terenu", "", I::Interpolation),
        cmd("a_ObjectEdit", "Edytuj obiekt", "Parametry obiektu", I::ObjectEdit),
    });
}

// Takes the object kinds from the shared caption list instead of spelling them out, so a new kind
// with an "mi_" name there gets a command here without a change to this function.
void add_object_menu_items(std::vector<ActionEntry> &a)
{
    a.push_back(cmd("mi_blank", "(brak)", "Usuń obiekt z bieżącego węzła"));
    // The items that insert a kind (the submenus "Armatura" and "Inne" are menus).
    for (const QString &name : object_kind_caption_names()) {
        // Names without the "mi_" prefix are not insert items: a_PipeSystem, for one, takes its
        // caption from the same source but is added with the tool commands. mi_Fittings and
        // mi_Other are skipped because the menu layout defines them as submenus, which have
        // entries of their own and are not commands.
        if (!name.startsWith("mi_") || name == "mi_Fittings" || name == "mi_Other")
            continue;
        const ActionEntry item = cmd(name, object_kind_caption(name));
        // The tank keeps its command and caption and can be found by name, but it is not offered
        // in menus or toolbars.
        a.push_back(name == "mi_Tank" ? hidden(item) : item);
    }
    a.push_back(hidden(cmd("mi_Other2", "Inne", "")));
    a.push_back(hidden(cmd("mi_Fittings2", "Armatura", "")));
}

// a_ProfileMarkAsMain is a check command without a group, so its mark is independent of the other
// check commands. It starts unchecked here, before any profile is known.
void add_profile_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        cmd("a_ProfileNew", "&Wstaw profil", "Wstaw nowy profil", I::ProfileNew),
        cmd("a_ProfileRename", "&Zmień nazwę", "Zmień nazwę bieżącego profilu"),
        cmd("a_ProfileDuplicate", "&Powiel profil", "Wstaw kopię profilu"),
        cmd("a_ProfileDelete", "&Usuń profil", "Usuń wybrany profil z projektu", I::ProfileDelete),
        cmd("a_ProfileChangeOrder", "&Odwróć kolejność danych", ""),
        check(cmd("a_ProfileMarkAsMain", "Oznacz jako &główny", "Oznacz bieżący profil jako główny")),
        cmd("a_ProfileSplit", "&Rozdziel w bieżącym węźle na dwa profile ", ""),
        cmd("a_ProfileJoin", "&Dołącz do profilu...", ""),
    });
}

// The removal commands come in pairs, for the whole project and for the current profile. Their
// captions name only that scope, so the same words serve both crossings and boundaries; the
// submenu holding them in the menu layout says what is removed. Outside those submenus the
// captions would be ambiguous.
void add_annotation_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        cmd("a_Crossing", "Edytor kolizji", "Kolizje z innym uzbrojeniem", I::Crossing),
        cmd("a_ProtectingTubes", "Edytor rur osłonowych", "Rury osłonowe", I::ProtectingTubes),
        cmd("a_CrossSections", "Edytor przekrojów", "Przekroje poprzeczne", I::CrossSections),
        cmd("a_TerrainDescription", "Opis terenu", "Opis terenu nad rurociągiem", I::TerrainDescription),
        cmd("a_Ordinates", "Dodatkowe rzędne", "Dodatkowe rzędne terenu", I::Ordinates),
        cmd("a_BoundaryDescription", "Granice działek", "Granice działek", I::BoundaryDescription),
        cmd("a_Sumps", "Studzienki", "Studzienki projektu", I::Sumps),
        cmd("mi_SearchAndAddCrossings", "Wyszukaj i dodaj kolizje \"powiązane\"", ""),
        cmd("mi_RemoveAutoCrossingsFromProject", "z całego projektu", ""),
        cmd("mi_RemoveAutoCrossingsFromCurrentProfile", "z bieżacego profilu", ""),
        cmd("mi_RemoveAutoBoundariesFromProject", "z całego projektu", ""),
        cmd("mi_RemoveAutoBoundariesFromCurrentProfile", "z bieżącego profilu", ""),
    });
}

// The four preview_view checks choose what the preview shows, and the profile is the one checked
// at start. tb_PreviewOnOff is a separate toggle outside that group. The tb_Hide checks and
// tb_TableContent are left without the look mark, unlike the zoom and preview commands, so code
// that relies on the mark treats them as possibly changing the project.
void add_drawing_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        looks(hidden(cmd("a_DrawMake", "&Utwórz", "Utwórz rysunek"))),
        looks(cmd("a_DrawOpenCad", "&Otwórz rysunek w aplikacji CAD", "", I::DrawOpenCad)),
        looks(cmd("a_Zin", "Powiększ", "", I::ZoomIn)),
        looks(cmd("a_Zout", "Pomniejsz", "", I::ZoomOut)),
        looks(cmd("a_Zprevious", "Widok poprzedni", "", I::ZoomPrevious)),
        looks(cmd("a_Zreset", "Widok oryginalny", "", I::ZoomReset)),
        looks(check(cmd("tb_PreviewOnOff", "Podgląd w osobnym oknie", "", I::PreviewOnOff))),
        looks(check(cmd("tb_PreviewProfile", "Podgląd profilu", "", I::PreviewProfile), true, "preview_view")),
        looks(check(cmd("tb_PreviewScheme", "Podgląd schematu", "", I::PreviewScheme), false, "preview_view")),
        looks(check(cmd("tb_PreviewSump", "Podgląd studzienki", "", I::PreviewSump), false, "preview_view")),
        looks(check(cmd("tb_PreviewCrossSection", "Podgląd przekroju", "", I::PreviewCrossSection), false,
                    "preview_view")),
        check(cmd("tb_HideCrossing", "Ukryj kolizje", "", I::HideCrossing)),
        check(cmd("tb_HideProtectingPipes", "Ukryj rury osłonowe", "", I::HideProtectingPipes)),
        check(cmd("tb_HideCrossSections", "Ukryj przekroje", "", I::HideCrossSections)),
        check(cmd("tb_HideBoundaryDesc", "Ukryj granice działek", "", I::HideBoundaryDesc)),
        check(cmd("tb_HidePageBorders", "Ukryj podział na strony", "", I::HidePageBorders)),
        cmd("tb_TableContent", "Tabela", "Zawartość tabeli pod profilem"),
    });
}

// a_it_TextboxMove and a_it_TextboxResize form the exclusive info_table_mode group, with moving
// checked at start. The four direction commands have neutral captions because the menu layout
// lists the same four under both its position and its size submenu. tb_x10 has no group, so it can
// be on in either mode.
void add_info_table_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        check(cmd("a_it_WithoutInfoTable", "&Bez metryki", "Nie umieszczaj metryki w generowanym rysunku",
               I::WithoutInfoTable)),
        cmd("a_it_TemplateNew", "&Nowa", "Nowy szablon", I::TemplateNew),
        cmd("a_it_TemplateOpen", "&Otwórz", "Otwórz szablon", I::TemplateOpen),
        cmd("a_it_TemplateSave", "&Zapisz", "Zapisz szablon", I::TemplateSave),
        cmd("a_it_TextboxInsert", "&Wstaw pole", "Wstaw pole tekstowe do metryki", I::TextboxInsert),
        cmd("a_it_TextboxDelete", "&Usuń pole", "Usuń wybrane pole tekstowe z metryki", I::TextboxDelete),
        check(cmd("a_it_TitleList", "&Lista tytułów", "Włącz/wyłącz listę tytułów", I::TitleList)),
        check(cmd("a_it_TextboxMove", "Zmień &położenie", "Zmień położenie zaznaczonego pola tekstowego",
               I::TextboxMove), true, "info_table_mode"),
        check(cmd("a_it_TextboxResize", "Zmień &rozmiar", "Zmień rozmiar zaznaczonego pola tekstowego",
               I::TextboxResize), false, "info_table_mode"),
        cmd("a_it_ChangeLeft", "w lewo", "Zmień w lewo", I::Left),
        cmd("a_it_ChangeRight", "w prawo", "Zmień w prawo", I::Right),
        cmd("a_it_ChangeUp", "do góry", "Zmień do góry", I::Up),
        cmd("a_it_ChangeDown", "do dołu", "Zmień do dołu", I::Down),
        check(cmd("tb_x10", "x10", "Zmieniaj o 10 punktów", I::Times10)),
    });
}

// a_Panel is the one check command here that starts checked. a_PipeSystem borrows its caption from
// the object kinds, so the two places show the same text. Statistics, warnings and help are looks;
// a_UserWarnings and a_Calculation are not.
void add_tool_commands(std::vector<ActionEntry> &a)
{
    a.insert(a.end(), {
        looks(cmd("a_Statistic", "&Statystyki", "Statystyki projektu", I::Statistic)),
        cmd("a_Calculation", "Kosztorys", "Kosztorys projektu", I::Calculation),
        looks(cmd("a_Warnings", "Ostrzeżenia i błędy", "", I::Warnings)),
        cmd("a_UserWarnings", "Sprawdzenie", "Sprawdź projekt regułami użytkownika", I::UserWarnings),
        cmd("a_Templates", "Dokumenty skojarzone", "Dokumenty tworzone z szablonów", I::Templates),
        cmd("a_PipeSystem", object_kind_caption("a_PipeSystem"), ""),
        cmd("a_Objects", "Obiekty", "Biblioteka obiektów"),
        cmd("a_Configuration", "&Konfiguracja", "Ustawienia programu", I::Configuration),
        check(cmd("a_Panel", "Panel", "Pokaż/ukryj panel", I::Panel), true),
        check(cmd("a_SewageTreatmentPlant", "Oczyszczalnia ścieków", "Pokaż/ukryj stronę oczyszczalni",
               I::SewageTreatmentPlant)),
        check(cmd("mi_StayOnTop", "Zawsze na wierzchu", "Okno programu zawsze nad innymi oknami")),
        looks(cmd("a_Help", "Pomo&c", "Pomoc programu", I::Help)),
        cmd("a_Upgrades", "Sprawdź aktualizacje", "Sprawdź, czy jest nowsza wersja programu"),
    });
}

// The calls run in the order of the action list, which main_window_actions promises to its
// callers. Moving a call moves its whole block of commands.
std::vector<ActionEntry> build_table()
{
    std::vector<ActionEntry> a;
    add_project_commands(a);
    add_edit_and_node_commands(a);
    add_object_menu_items(a);
    add_profile_commands(a);
    add_annotation_commands(a);
    add_drawing_commands(a);
    add_info_table_commands(a);
    add_tool_commands(a);
    return a;
}

} // namespace

const std::vector<ActionEntry> &main_window_actions()
{
    // Built on the first call and never changed afterwards, so references and pointers to its
    // entries stay valid until the program's statics are destroyed. The lookup index below depends
    // on that.
    static const std::vector<ActionEntry> table = build_table();
    return table;
}

const ActionEntry *find_main_window_action(const QString &name)
{
    // Also built once, on the first lookup, which builds the table too if nothing has asked for it
    // yet. It stores addresses of table entries, not copies, so a caller gets the very entry that
    // main_window_actions returns.
    static const QHash<QString, const ActionEntry *> index = [] {
        QHash<QString, const ActionEntry *> map;
        // Names have to be unique: QHash::insert replaces the value of an existing key, so of two
        // entries with one name only the later could be found, while both would remain in the
        // table.
        for (const ActionEntry &entry : main_window_actions())
            map.insert(entry.name, &entry);
        return map;
    }();
    return index.value(name, nullptr);
}

#pragma once
#include <QObject>

#include <functional>

class DrawingPreview;
class TForm1;
class Ttdane;
class TtImport;
class Ttopcje;
class TtSearch;
class Ttwstaw_tab;

// Connects the main window's node and profile commands and the project particulars to the
// routines behind them: "O projekcie..." (the particulars dialog, made once here and kept
// until exit), the text import "Importuj..." (its dialog made when first asked for), inserting
// and appending a node, and inserting, duplicating, deleting, marking as main and
// splitting a profile. Each command that changes the project is one undo step, marks
// it modified and refreshes the tabs and the node grid; one that changes nothing (a
// dialog cancelled) leaves the project as it was, not modified. The menu "Profil" enables the
// main-profile mark and the split when it opens, and after every command.
class CommandWiring : public QObject {
    Q_OBJECT
public:
    explicit CommandWiring(TForm1 &form);
    ~CommandWiring() override;

    // The particulars dialog of the command `a_ProjectData`, made when first asked for.
    Ttdane &particulars();
    // The options dialog of the command `a_Configuration`, made when first asked for.
    Ttopcje &options();
    // Enables the commands whose use depends on the project: the main-profile mark (more
    // than one profile, checked on the main profile) and the split (more than one node).
    void update_profile_commands();

private:
    void connect_node_commands();
    void connect_profile_commands();
    void on(const char *command, void (CommandWiring::*handler)());
    void project_data();
    void text_import();
    void configuration();
    // The options dialog on its page of value lists, with list `value_list` chosen (the
    // "..." of a value list): one step of the project, as the whole dialog.
    void customise_value_list(int value_list);
    // Runs `show_options`, the options dialog, as one step of the project; the project
    // follows the options in force after it, even when it was cancelled.
    void configure(const std::function<void()> &show_options);
    // The options dialog took its values: the grid font and columns are laid out again,
    // when the values ask for it the whole project is recomputed (uzgodnij_projekt), and
    // a preview page that shows is made anew.
    void options_applied(bool font_size_changed, bool recompute);
    void node_add();
    void node_insert();
    // Adds (at the end) or inserts a node as one undo step.
    void node_new(bool na_koncu);
    // "Wstaw profil" and "Zmień nazwę": the insert / rename profile window.
    void profile_new();
    void profile_rename();
    void profile_duplicate();
    void profile_delete();
    void profile_mark_as_main();
    void profile_split();
    void profile_reverse();
    // "Szukaj": the project search; Go to shows the profile or node found.
    void search();
    // "Dołącz do profilu...": the search picks the profile the current one is appended to.
    void profile_join();
    // Runs a command on the project as one undo step named by the caption of `command`;
    // true when it changed the project (then marked modified).
    bool profile_step(const char *command, const std::function<void()> &run);
    // The project changed: the grid, the tabs and the profile panel show it again.
    void changed();

    TForm1 &form_;
    Ttdane *tdane_ = nullptr; // a child of the window
    // A dialog made when first asked for (a child of the window), then kept.
    template <class Dialog> Dialog &made(Dialog *&dialog);

    TtImport *timport_ = nullptr; // a child of the window once made
    Ttopcje *topcje_ = nullptr; // a child of the window once made
    TtSearch *tsearch_ = nullptr; // a child of the window once made
    Ttwstaw_tab *twstaw_tab_ = nullptr; // a child of the window once made
    DrawingPreview *preview_ = nullptr; // a child of the window
};

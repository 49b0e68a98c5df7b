#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

// The object library browser `TtObjects` ("Obiekty") as logic reads and changes it. On the
// left the kinds found in the library, on the right the objects of the chosen kind, each
// line the description template filled from the object. Two modes: browse (`Tag` 1, from
// the main window's "Obiekty": OK applies nothing) and pick (`Tag` 0: OK applies the
// chosen object to the node of the node table's current row, to the project's manholes or
// to its pipe systems). The caller passes the kind filter in `l_Found_Hint`.
struct TtObjectsState {
    struct ListBox {
        QStringList Items;
        int ItemIndex = -1;
    };

    int Tag = 0;
    bool Visible = false;
    // The current node's kind before the object menu or the object list changed it, for
    // the object routine (objects/node_objects.h) to put back when a step is cancelled.
    QString Hint;
    QString l_Found_Hint;       // the kind filter passed by the caller
    QString l_Found;            // the result line
    QString filtr_rodzaju_obiektu;
    bool filtr_osadnikopodobne = false;
    int cidx = -1;              // the library item of the selected line
    uint16_t hidden_objects = 0; // hidden matching objects the last refresh left out
    ListBox lb_Kinds;           // kind texts, sorted
    ListBox lb_Objects;         // "index=line text"
    QString e_Search;
    bool tb_ShowAllItems = false;
    bool tb_Preview_Enabled = true;
    QStringList cb_Description_Items;
    // The description template; the settings keep it (`tObjects.cb_Description`,
    // files/options/window_choices.h) from one run to the next.
    QString cb_Description = QStringLiteral("@_obj_name @_obj_description [@_obj_producer]");
    QString sb;                 // the status bar: the selected object's file name

    // Showing: the template list, the scan of the library, the kind chosen, the refresh.
    void FormShow();
    // The scan of `folder` into `lista_obiektow` (and the kinds into lb_Kinds).
    void FindFiles(const QString &folder, const QString &mask, bool SubDir, bool OnlyKinds);
    // Refills lb_Objects for the selected kind, the search text and the template.
    void odswiez_obiekty();
    void lb_KindsClick();
    void lb_ObjectsClick();
    // The keys of the search box: Home/End, Up/Right back, Down/Left on (wrapping), with
    // Ctrl the first or last line.
    enum class SearchKey { Home, End, Up, Down };
    void search_key(SearchKey key, bool ctrl);
    // Flips "hide" of the selected object in its file and in the list.
    void tb_HideShowItemClick();
    // The kind of the selected kind line ("" when none).
    QString selected_kind() const;
    // The file of the selected object line ("" when none).
    QString selected_file() const;
    // OK: reads the chosen object into the working records and, in pick mode, applies it.
    void b_OKClick();
    // Closing: the library list is emptied, the search cleared, `Tag` back to 0.
    void close();
};

// The browser's state (`tObjects` of the settings holds its kept choices).
extern TtObjectsState tObjectsWindow;
void reset_tobjects_state();

#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The insert / rename profile dialog `Ttwstaw_tab` as logic reads and changes it. Insert
// mode makes new empty profiles, or copies of chosen profiles of the current project or of
// another project file, once or several times, before or after the current profile; rename
// mode renames the current profile. A copy takes along the project manholes of its named
// nodes. The project never grows beyond its profile limit: the insertion stops there with
// "msg_ProfileAddBlock".
struct TwstawTabState {
    enum class Source { None, CurrentProject, File };

    int l_ProfileName_Tag = 1; // 1 insert, 0 rename
    QString Caption;
    QString e_tab_nazwa;
    bool cb_InsertBefore = false;
    int se_Quantity = 1; // 1..200
    Source source = Source::None;
    QStringList lb_odcinki;     // the source's profiles: item i stands for section [p<i>]
    std::vector<bool> selected; // by item
    QString st_FileName;        // the chosen file's name without its folder
    QString file_path;          // the chosen file
    int Height = 381;           // 381 in insert mode, 130 in rename mode

    // Showing: list and source cleared, quantity 1; the name empty in insert mode, the
    // current profile's name in rename mode.
    void FormShow();
    // Source "bieżącego ": the current project's profile names.
    void rb_InsertFromCurrentFileClick();
    // Source "istniejącego... " once the user chose `path` in the open dialog: the profiles
    // of a project file (".trs", ".~tr"), "odcinek1" for an old 1.x ".txt" file, nothing
    // for anything else or a file that cannot be read.
    void choose_file(const QString &path);
    void select_all();
    // A double click: the item's text into the name edit.
    void lb_odcinkiDblClick(int item);
    // OK: inserts or renames. True when the project changed.
    bool sb_okClick();
};

extern TwstawTabState twstaw_tab;
void reset_twstaw_tab_state();

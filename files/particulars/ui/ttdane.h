#pragma once
#include <QDialog>

#include <memory>

class ParticularsLinks;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class EditorTrackingDelegate;
class QKeyEvent;

// The project particulars dialog (window `tdane`, "Podstawowe parametry projektu"). It shows
// and edits the state object `tdane`; what its controls do is in files/tdane_actions.h and
// files/designer_completion.h.
class Ttdane : public QDialog {
    Q_OBJECT
public:
    explicit Ttdane(QWidget *parent = nullptr);
    ~Ttdane() override;

    // The links the dialog acts through (not owned); nullptr restores its own.
    void set_links(ParticularsLinks *links);
    // Its own links, in place of the project's links it starts with.
    void set_own_links(std::unique_ptr<ParticularsLinks> links);
    ParticularsLinks &links();

    // The action "O projekcie...": shows the shown record and runs the dialog modally.
    int a_ProjectDataExecute();
    // Shows the state object in the controls.
    void refresh();
    // Another language is in force: the grids' titles in `tdane` take the texts of the
    // language file's section "tdane" (the window translation leaves these grids alone,
    // since they show the state object) and are shown again.
    void texts_translated();

    QToolButton *tb_CopyData;
    QToolButton *tb_PasteData;
    QToolButton *tb_PasteFromFile;
    QToolButton *tb_Clear;
    QTabWidget *PageControl1;
    QWidget *ts_MainData;
    QWidget *ts_Designers;
    QTableWidget *sag_MainData;
    QTableWidget *sag_dane_kadra;
    QListWidget *lb_listy;
    QPushButton *b_OK;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grids' titles in `tdane` in the language in force.
    void translate_tables();
    QWidget *build_toolbar();
    QWidget *build_main_page();
    QWidget *build_designers_page();
    void connect_controls();
    void connect_grids();
    void refresh_main_data();
    void refresh_designers();
    void refresh_list();
    bool main_data_key(QKeyEvent *event);
    bool designer_editor_event(QWidget *editor, QEvent *event);
    bool designer_list_key(QKeyEvent *event);
    void designer_list_update(QWidget *editor);
    void pick_designer();
    void designer_row_moved(int old_visual, int new_visual);
    void commit_open_editors();

    std::unique_ptr<ParticularsLinks> own_links_;
    ParticularsLinks *links_ = nullptr;
    EditorTrackingDelegate *main_delegate_ = nullptr;
    EditorTrackingDelegate *designer_delegate_ = nullptr;
    bool refreshing_ = false;
};

#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTableWidget;

// The text import dialog (window `tImport`): the preview of a delimited text file, the
// separators, the header rows to skip, the assignment of its columns to node-table
// columns and the target. It shows and edits the state object `tImport`; what its controls
// do is in files/text_import/text_import_dialog.h and text_import.h.
class TtImport : public QDialog {
    Q_OBJECT
public:
    explicit TtImport(QWidget *parent = nullptr);
    ~TtImport() override;

    // The command "Importuj...": asks for the file, loads it, shows the dialog modally and
    // lets its lines go when it closes. True when an import changed the project.
    bool mi_ImportClick();
    // Prepares and shows the dialog for a file already loaded into `tImport` (modal loop
    // included); true when an import changed the project.
    bool show_loaded();
    // Shows the state object in the controls.
    void refresh();

    QCheckBox *cb_SkipHeader;
    QSpinBox *se_header_count;
    QGroupBox *gb_Target;
    QRadioButton *rb_ToNewProfile;
    QRadioButton *rb_ToCurrentProfile;
    QCheckBox *cb_Add;
    QRadioButton *rb_UpdateNodes;
    QGroupBox *gb_Separator;
    QCheckBox *cb_Space;
    QCheckBox *cb_Tab;
    QCheckBox *cb_Comma;
    QCheckBox *cb_Semicolon;
    QCheckBox *cb_Other;
    QLineEdit *e_OtherSeparatorValue;
    QTableWidget *sag;
    QLabel *l_Columns;
    QListWidget *lb_Columns;
    QStatusBar *sb;
    QLabel *sb_Panel0;
    QLabel *sb_Panel1;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *build_options();
    QWidget *build_preview();
    void connect_controls();
    void read_separators(bool other_text_changed);
    void read_skip();
    void read_target();
    void select_column(int col);
    void assign_column();
    void refresh_grid();
    void b_OKClick();

    bool refreshing_ = false;
    bool changed_ = false;
};

#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;

// The templates window (`tskojarzone`, "Szablony dokumentów"): lists the document templates
// of the "templates" folder of the configuration folder by title with a badge of their
// type, searches them, makes a document from one, opens one in the text editor, and hides
// or restores templates. Made once at start-up and shown modally.
class Ttskojarzone : public QDialog {
    Q_OBJECT
public:
    explicit Ttskojarzone(QWidget *parent = nullptr);

    // Lists the templates again (the hidden ones while the toggle is down).
    void list_templates();
    // The path of the selected template; empty when none.
    QString selected_path() const;

    QListWidget *cb_Templates;
    QToolButton *sb_TemplateEdit;
    QToolButton *sb_TemplateHide;
    QToolButton *sb_ShowHiddenTemplates;
    QPushButton *sb_Make;
    QPushButton *sb_Cancel;
    QLabel *l_Search;
    QLineEdit *e_Search;
    QStatusBar *sb_Status;

signals:
    // Before every listing, so that the tags read current values: the main window makes
    // the drawing and the bill of materials then.
    void listing_about_to_start();
    // A document was made (the recent-templates menu changed).
    void document_made();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill_list();
    void show_selected_path();
    void select_row(int row);
    void make();
    void edit();
    void hide_or_restore();
    bool search_key(QKeyEvent *event);
    bool list_key(QKeyEvent *event);
};

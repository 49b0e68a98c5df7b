#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The object library browser `TtObjects` ("Obiekty"): shows and changes the state object
// `tObjectsWindow` (objects/tobjects_state.h).
class TtObjects : public QDialog {
    Q_OBJECT
public:
    explicit TtObjects(QWidget *parent = nullptr);

    // Shows the browser modally: browse mode (tag 1) or pick mode (tag 0) with a kind
    // filter. On OK the chosen object is read and, in pick mode, applied.
    int run(int tag, const QString &filter, const QString &search = QString());

    QListWidget *lb_Kinds;
    QListWidget *lb_Objects;
    QLineEdit *e_Search;
    QLabel *l_Found;
    QComboBox *cb_Description;
    QToolButton *tb_Preview;
    QToolButton *tb_HideShowItem;
    QToolButton *tb_ShowAllItems;
    QLabel *sb;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show_state();
    void show_objects();
    void preview();
    bool filling_ = false;
};

// Runs the browser (a fresh window over `parent`).
int run_object_browser(QWidget *parent, int tag, const QString &filter, const QString &search = QString());

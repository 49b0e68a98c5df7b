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

// The insert / rename profile window `Ttwstaw_tab`: shows and drives `twstaw_tab`
// (mainwindow/tabs/profile_insert.h).
class Ttwstaw_tab : public QDialog {
    Q_OBJECT
public:
    explicit Ttwstaw_tab(QWidget *parent = nullptr);

    // Shows the window modally in mode `tag` (1 insert, 0 rename) with `caption`; true when
    // OK changed the project.
    bool run(int tag, const QString &caption);

    QLabel *l_ProfileName;
    QLineEdit *e_tab_nazwa;
    QCheckBox *cb_InsertBefore;
    QLabel *l_Quantity;
    QSpinBox *se_Quantity;
    QGroupBox *gb_InsertFromFile;
    QRadioButton *rb_InsertFromCurrentFile;
    QRadioButton *rb_InsertFromFile;
    QListWidget *lb_odcinki;
    QLabel *st_FileName;
    QPushButton *sb_cancel;
    QPushButton *sb_ok;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show_list();
    void take_controls();
    void sb_ChooseFileClick();
};

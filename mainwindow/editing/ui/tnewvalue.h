#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The bulk change dialog `TtNewValue` ("Zmiana wartości") over the state `tNewValue`
// (mainwindow/editing/bulk_change.h). OK runs the change over the rows given at opening
// and closes the dialog, unless the new value is refused (the dialog then stays open).
class TtNewValue : public QDialog {
    Q_OBJECT
public:
    explicit TtNewValue(QWidget *parent = nullptr);
    // Shows the dialog modally for the grid's selected rows; true when a change was made.
    bool run(int first_row, int last_row);

    QButtonGroup *rg_ChangeInSelection_Column;
    QRadioButton *column_item;
    QButtonGroup *rg_ChangeInCurrent_All;
    QRadioButton *profiles_item;
    QGroupBox *gb_ChangeInCurrent_All;
    QButtonGroup *rg_NewValue;
    QGroupBox *gb_NewValue;
    QLineEdit *e_NewValue;
    QGroupBox *gb_Conditions;
    QCheckBox *cb_CondLowerThan;
    QCheckBox *cb_CondEqual;
    QCheckBox *cb_CondBiggerThan;
    QLineEdit *e_CurrentValue;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void store();
    void b_OKClick();

    int first_row_ = 2;
    int last_row_ = 2;
};

#pragma once
#include "costs/tkosztorysprop_state.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QGroupBox;

// The estimate parameters dialog `TtKosztorysProp` over TtKosztorysPropState
// (costs/tkosztorysprop_state.h): the kind of estimate, the correction factors, the job
// rate, the calculation mode and the rates. OK applies them and recomputes, "Zapisz" (the
// default button) also stores them as defaults, "Anuluj" changes nothing. A field that
// does not parse keeps the dialog open, the fields before it taken.
class TtKosztorysProp : public QDialog {
    Q_OBJECT
public:
    explicit TtKosztorysProp(QWidget *parent = nullptr);

    // Shows the parameters modally; true when they were applied.
    bool run();

    QTabWidget *pg_Calc;
    QWidget *ts_CalcPropMain;
    QWidget *ts_CalcPropPrices;
    QWidget *ts_CalcPropParams;
    QCheckBox *cb_SaveCalcParamsInTRS;
    QComboBox *cb_CalcKind;
    QPushButton *b_ListCustomize;
    QLineEdit *e_CorM;
    QLineEdit *e_CorS;
    QCheckBox *cb_SingleJobRate;
    QLineEdit *e_JobRate;
    QGroupBox *rg_CalculationMode;
    std::array<QRadioButton *, 3> rb_CalculationMode;
    QTableWidget *sag_Params;
    QPushButton *b_OK;
    QPushButton *b_Save;
    QPushButton *b_Cancel;

signals:
    // "...": the program's options dialog on the value list of the kinds.
    void value_list_requested(int list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show_fields(const KosztorysPropFields &fields);
    KosztorysPropFields fields() const;
    void cb_CalcKindEnter();
};

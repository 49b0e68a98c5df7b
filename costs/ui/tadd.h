#pragma once
#include "core/records/koszt_pozycja.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The quantity dialog `TtAdd` ("Podaj ilość..."): asks for the quantity of a library
// position to be inserted into an estimate, and for its extra parameter when it has one.
class TtAdd : public QDialog {
    Q_OBJECT
public:
    explicit TtAdd(QWidget *parent = nullptr);

    struct Result {
        double ilosc = 0;
        double par1_wart = 0;
    };
    // Shows the dialog for the library entry; the numbers typed after OK, nullopt on any
    // other ending. A number that does not parse is reported and the dialog stays open.
    std::optional<Result> ask(const koszt_pozycja &entry);

    QLabel *l_KnrName;
    QLabel *l_KnrDescription;
    QLabel *l_Quantity;
    QLineEdit *e_ilosc;
    QLabel *l_Parameter;
    QLineEdit *e_par1;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

private:
    void b_OKClick();
    Result result_;
};

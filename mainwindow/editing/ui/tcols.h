#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The column data exchange dialog `Ttcols` ("Przenoszenie danych") over the state `tcols`
// (mainwindow/editing/column_exchange.h): a double click, Enter or OK on a target column
// runs the exchange and closes the dialog; Esc and Cancel close it without a change.
class Ttcols : public QDialog {
    Q_OBJECT
public:
    explicit Ttcols(QWidget *parent = nullptr);
    // Shows the dialog for the source filled in `tcols`; the current node is grid row
    // `row`. True when the exchange ran.
    bool run(int row);

    QCheckBox *cb_OnlyCurrentNode;
    QLabel *st_ColFrom;
    QButtonGroup *rg_SourceColData;
    QListWidget *lb_ColumnList;
    QPushButton *sb_Ok;
    QPushButton *sb_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();

    int row_ = 2;
};

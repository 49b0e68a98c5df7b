#pragma once
#include <QDialog>

class QTableWidget;
class QPushButton;

// The pipe-size table `TtPipesParams`: the four size lists of the working pipe system
// (`tObjectProp.robocza_typosz`) as a table of size, wall thickness, length and catalogue index.
class TtPipesParams : public QDialog {
    Q_OBJECT
public:
    explicit TtPipesParams(QWidget *parent = nullptr);
    // Shows the working pipe system's sizes; OK rebuilds its lists.
    int run();

    QTableWidget *sg;
    QPushButton *b_Add;
    QPushButton *b_Insert;
    QPushButton *b_Delete;
    QPushButton *b_Paste;
    QPushButton *b_Copy;
    QPushButton *b_OK;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint_rows();
    void paste();
    void copy();
};

#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

// The fittings chooser `Ttarmatura` ("Armatura"): the chosen fittings of the working manhole
// or of the current node's fittings group, picked from the catalogue.
class Ttarmatura : public QDialog {
    Q_OBJECT
public:
    explicit Ttarmatura(QWidget *parent = nullptr);
    // Shows the fittings of the editor's object; OK puts them back through the editor's
    // row `row`.
    int run(int row);

    QListWidget *lb_Chosen;
    QListWidget *lb_Catalogue;
    QPushButton *b_OK;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insert_chosen();
    void add_line(const QString &code, int at);
};

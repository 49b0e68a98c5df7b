#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The alias dialog `TtKosztorysAlias` over `tKosztorysAlias`
// (costs/tkosztorysalias_state.h): the library positions to choose from, a search field,
// OK and "Anuluj".
class TtKosztorysAlias : public QDialog {
    Q_OBJECT
public:
    explicit TtKosztorysAlias(QWidget *parent = nullptr);

    // Shows the dialog for the warning of key `key` about estimate tree node `tree_index`;
    // true when the alias was written.
    bool run(const QString &key, int tree_index);

    QListWidget *lb_knrs;
    QLineEdit *e_search;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void choose();
    bool filling_ = false;
};

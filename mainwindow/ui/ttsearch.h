#pragma once
#include "mainwindow/search/project_search.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The project search window `TtSearch` ("Szukaj"): shows and drives the search state
// `tSearch` (mainwindow/search/project_search.h). The form sees the keys before its
// controls: the arrows in the search box move through the results, Enter goes to the
// selected one, Esc closes.
class TtSearch : public QDialog {
    Q_OBJECT
public:
    explicit TtSearch(QWidget *parent = nullptr);

    // Shows the dialog modally in mode `tag` (0 search, 1 profile join); true when it
    // closed with Go to, the main window then showing the result.
    bool run(int tag, const std::vector<SearchEstimate> &estimates = {});

    QLineEdit *e_Search;
    QPushButton *b_GoTo;
    QListWidget *l_Results;
    QLabel *sb;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show_results();
    void show_selection();
    void go_to();
    int page() const;
    bool filling_ = false;
};

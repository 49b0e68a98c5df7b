#pragma once
#include <QDialog>

class QListWidget;

// The warnings window `tWarnings`: the project's error list, one line per entry in the
// entry's colour, shown modally. A double click on an entry closes it with that entry chosen.
class TtWarnings : public QDialog {
    Q_OBJECT
public:
    explicit TtWarnings(QWidget *parent = nullptr);
    // Fills the list from the project's error list and shows it; the entry chosen by a
    // double click (its index), or -1.
    int run();

    QListWidget *lb_Warnings;
};

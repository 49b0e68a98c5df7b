#pragma once
#include <QDialog>

#include <optional>

class QCheckBox;
class QListWidget;
class QPushButton;

// The utility-kind filter (window `tMedia`, "Media"): the network types a line class or a
// user rule applies to, one check box each.
class TtMedia : public QDialog {
    Q_OBJECT
public:
    explicit TtMedia(QWidget *parent = nullptr);

    // Shows the filter ("a" or empty: all ticked) and gives the new one for OK ("a" for
    // all, the ticked letters each followed by ",", "" for none); nullopt for Cancel.
    std::optional<QString> choose(const QString &filter);

    QListWidget *clb_Media;
    QCheckBox *cb_CheckAll;
    QPushButton *b_OK;
    QPushButton *b_Cancel;
};

#pragma once
#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The filter bar of the profile tabs (`gb_Filter`, "Filtr [listed/all]"): the filter
// button, the name phrase, the drawing-flag boxes "[+]" and "[-]", the seven network
// types with a box that checks or clears them all, and the button that locks the tabs
// against dragging. It shows and edits the filter members of `Form1`; what a change does
// is in mainwindow/profile_tabs_filter.h.
class ProfileTabBarFilter : public QGroupBox {
    Q_OBJECT
public:
    explicit ProfileTabBarFilter(QWidget *parent = nullptr);

    // Shows the filter members of Form1 again, the caption with the numbers of listed
    // and all profiles, and the filter button's picture: plain while every profile has a
    // tab, marked while some are left out.
    void sync();

    QToolButton *sb_TabsFilter;
    QLineEdit *e_FilterPhrase;
    QCheckBox *cb_FliterIncluded;
    QCheckBox *cb_FliterNonIncluded;
    QCheckBox *cb_FilterCheckAllNetworkType;
    QListWidget *clb_FilterMedia;
    QToolButton *sb_LockTabShifting;

private:
    void build();
    void connect_controls();
    void media_clicked(QListWidgetItem *item);
    QWidget *build_media_list();
};

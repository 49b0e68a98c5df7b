#pragma once
#include "mainwindow/tabs/profile_tabs_menu.h"

#include <QHash>
#include <QTabBar>

#include <functional>
#include <vector>

class QMenu;

// The profile tabs `tab_profile` under the node grid. It shows the tab list of
// `Form1.tab_profile` (mainwindow/profile_tabs.h): each tab is drawn as "[+] name" on white
// when selected and light grey otherwise, with a strip in its network's colour along the
// bottom. Clicking a tab runs the tab change; dragging the selected tab onto another one
// moves its profile there unless `sb_LockTabShifting` is down (a release where the press
// was is a click, even when the press scrolled the bar); the hint over a tab names the
// profile's first and last nodes; the context menu sets which profiles are drawn.
class ProfileTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit ProfileTabBar(QWidget *parent = nullptr);

    // Shows the tab list of Form1 again.
    void sync();
    // The context menu `pm_tabs`, whose entries show the active profile each time it
    // opens; the window adds its profile commands to it and sets them in `on_menu_popup`.
    QMenu *pm_tabs() const { return pm_tabs_; }
    std::function<void(const TabsMenuState &)> on_menu_popup;
    // How many labels have been measured since the bar was made: a label is measured once
    // and kept until its text or the font changes.
    int label_measurements() const { return measurements_; }

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build_menu();
    void update_menu();
    void user_changed_tab(int index);
    const QString &label(int index) const;
    int label_width(const QString &text) const;

    QMenu *pm_tabs_ = nullptr;
    QMenu *mi_Draw_ = nullptr;
    QAction *mi_OnlyTheSameType_ = nullptr;
    std::vector<QString> labels_; // the tab labels as the last sync made them
    mutable QHash<QString, int> widths_;
    // Each tab's label width, -1 until asked: the bar asks every tab's size each time a tab
    // is added, hundreds of times over for a project's hundreds of profiles.
    mutable std::vector<int> label_widths_;
    mutable int measurements_ = 0;
    mutable int tab_height_ = -1; // of the font in use; -1 until measured
    bool syncing_ = false;
    bool dragging_ = false;
    QPoint press_at_;
};

/*
 * Builds the filter bar as a set of widgets that keep no filter state of their own: the state is
 * in the global Form1. A user's change is stored in Form1 first and then a handler from the tabs
 * filter is called. In the other direction sync() copies Form1 back into the widgets with their
 * signals blocked, so that showing the state is not taken for another edit. The constructor builds
 * the controls before it connects them and does not call sync(), which alone sets the funnel
 * picture and the caption with the numbers.
 */
#include "mainwindow/ui/profile_tab_bar_filter.h"

#include "core/model/project_state.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/tabs/profile_tabs_filter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// A funnel; filled while the filter leaves profiles out.
QIcon funnel_icon(bool some_hidden)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared before the outline is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(1.5, 2.5);
    path.lineTo(14.5, 2.5);
    path.lineTo(9.5, 8.5);
    path.lineTo(9.5, 14.0);
    path.lineTo(6.5, 12.5);
    path.lineTo(6.5, 8.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(45, 45, 50), 1.2));
    p.setBrush(some_hidden ? QColor(235, 150, 30) : QColor(Qt::transparent));
    p.drawPath(path);
    return QIcon(pixmap);
}

// A padlock, closed while the tabs are locked.
QIcon padlock_icon()
{
    // Both pictures go into one icon under the states Off and On, so a checkable button swaps them
    // by itself when it is pressed or released and no code has to set the icon again.
    QIcon icon;
    for (bool closed : {false, true}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(45, 45, 50), 1.6));
        p.setBrush(Qt::NoBrush);
        const QRectF shackle = closed ? QRectF(4.5, 1.5, 7, 9) : QRectF(7.5, 0.5, 7, 9);
        // Qt counts arc angles in sixteenths of a degree: from 0 over 180 * 16 is the upper half
        // of the ellipse, and the two lines below carry its ends down as legs.
        p.drawArc(shackle, 0, 180 * 16);
        p.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), 8));
        // The body's top edge is at 7.5. A closed shackle has both legs down to 8, where the body
        // drawn later covers their ends; in the open one the right leg stops at 6, which leaves a
        // visible gap.
        p.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), closed ? 8 : 6));
        p.setPen(QPen(QColor(45, 45, 50), 1.0));
        p.setBrush(closed ? QColor(235, 185, 40) : QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
        icon.addPixmap(pixmap, QIcon::Normal, closed ? QIcon::On : QIcon::Off);
    }
    return icon;
}

QCheckBox *check_box(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

ProfileTabBarFilter::ProfileTabBarFilter(QWidget *parent) : QGroupBox(parent)
{
    setObjectName("gb_Filter");
    setProperty("tag", 100); // the caption carries the numbers of tabs
    setTitle(QStringLiteral("Filtr"));
    // The control pointers have no value until build() has run, and filling the media list sets
    // check states, which emits itemChanged. Connecting afterwards keeps those first ticks from
    // being written into Form1.
    build();
    connect_controls();
}

// Two rows: the button, the phrase, the drawing-flag boxes and the lock; under them the
// network types, so that the bar fits the narrowest window.
void ProfileTabBarFilter::build()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    sb_TabsFilter = new QToolButton(this);
    sb_TabsFilter->setObjectName("sb_TabsFilter");
    sb_TabsFilter->setText(QStringLiteral("F"));
    sb_TabsFilter->setToolTip(QStringLiteral("Filtrowanie zakładek"));
    sb_TabsFilter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sb_TabsFilter->setCheckable(true);
    row->addWidget(sb_TabsFilter);
    auto *phrase_label = new QLabel(QStringLiteral("Nazwa zawiera"), this);
    phrase_label->setObjectName("l_FilterPhrase");
    row->addWidget(phrase_label);
    e_FilterPhrase = new LineEdit(this);
    e_FilterPhrase->setObjectName("e_FilterPhrase");
    e_FilterPhrase->setProperty("tag", 100);
    add_clear_button_when_used(*e_FilterPhrase);
    e_FilterPhrase->setMinimumWidth(120);
    e_FilterPhrase->setMaximumWidth(280);
    phrase_label->setBuddy(e_FilterPhrase);
    // The phrase takes spare width up to its maximum of 280; the stretch added after the boxes
    // takes what is left and holds the lock at the right edge.
    row->addWidget(e_FilterPhrase, 1);
    cb_FliterIncluded = check_box(this, "cb_FliterIncluded", QStringLiteral("[+]"));
    cb_FliterNonIncluded = check_box(this, "cb_FliterNonIncluded", QStringLiteral("[-]"));
    // The marks of the tab texts, the same in every language.
    cb_FliterIncluded->setProperty("tag", 100);
    cb_FliterNonIncluded->setProperty("tag", 100);
    row->addWidget(cb_FliterIncluded);
    row->addWidget(cb_FliterNonIncluded);
    row->addStretch(1);
    sb_LockTabShifting = new QToolButton(this);
    sb_LockTabShifting->setObjectName("sb_LockTabShifting");
    sb_LockTabShifting->setIcon(padlock_icon());
    sb_LockTabShifting->setCheckable(true);
    sb_LockTabShifting->setToolTip(
        QStringLiteral("Wciśnij by zablokować możliwość przenoszenia zakładek profili"));
    row->addWidget(sb_LockTabShifting);
    // The upper row spans both grid columns, so its width does not push the media list away from
    // its box in the row below.
    grid->addLayout(row, 0, 0, 1, 2);
    cb_FilterCheckAllNetworkType = check_box(this, "cb_FilterCheckAllNetworkType", QStringLiteral("Typ sieci:"));
    grid->addWidget(cb_FilterCheckAllNetworkType, 1, 0);
    grid->addWidget(build_media_list(), 1, 1);
    grid->setColumnStretch(1, 1);
    // Tab passes the filter by: what is typed for the grid or the panels never filters the
    // profiles' tabs away. A click still gives each control the keys.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::ClickFocus);
}

QWidget *ProfileTabBarFilter::build_media_list()
{
    clb_FilterMedia = new QListWidget(this);
    clb_FilterMedia->setObjectName("clb_FilterMedia");
    clb_FilterMedia->setFlow(QListView::LeftToRight);
    clb_FilterMedia->setWrapping(false);
    clb_FilterMedia->setSpacing(1);
    clb_FilterMedia->setFrameShape(QFrame::NoFrame);
    clb_FilterMedia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clb_FilterMedia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clb_FilterMedia->setSelectionMode(QAbstractItemView::NoSelection);
    // Without focus the list takes no keys, so its boxes are ticked with the mouse only.
    clb_FilterMedia->setFocusPolicy(Qt::NoFocus);
    clb_FilterMedia->viewport()->setAutoFillBackground(false);
    // An item's row is also its index in Form1.clb_FilterMedia, for media_clicked() and sync()
    // alike, so the captions must stay in the order of that array.
    for (const QString &name : network_default_captions) {
        auto *item = new QListWidgetItem(name, clb_FilterMedia);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The checkable flag alone draws no box; an item shows one only once it has a check state.
        item->setCheckState(Qt::Checked);
    }
    // Measured from the first item, so this has to come after the loop that adds the items.
    clb_FilterMedia->setFixedHeight(clb_FilterMedia->sizeHintForRow(0) + 6);
    return clb_FilterMedia;
}

// The handlers get no arguments, so each lambda puts the new value into Form1 before the call. The
// signals clicked and textEdited are not emitted by setChecked() or setText(), while itemChanged
// also follows changes made by code, which is why sync() must block the media list.
void ProfileTabBarFilter::connect_controls()
{
    connect(sb_TabsFilter, &QToolButton::clicked, this, [](bool down) {
        Form1.sb_TabsFilter.Down = down;
        sb_TabsFilterClick();
    });
    connect(e_FilterPhrase, &QLineEdit::textEdited, this, [](const QString &text) {
        Form1.e_FilterPhrase = text;
        e_FilterPhraseChange();
    });
    connect(cb_FliterIncluded, &QCheckBox::clicked, this, [](bool on) {
        Form1.cb_FliterIncluded = on;
        e_FilterPhraseChange();
    });
    connect(cb_FliterNonIncluded, &QCheckBox::clicked, this, [](bool on) {
        Form1.cb_FliterNonIncluded = on;
        e_FilterPhraseChange();
    });
    connect(cb_FilterCheckAllNetworkType, &QCheckBox::clicked, this, [](bool on) {
        Form1.cb_FilterCheckAllNetworkType = on;
        cb_FilterCheckAllNetworkTypeClick();
    });
    connect(clb_FilterMedia, &QListWidget::itemChanged, this, &ProfileTabBarFilter::media_clicked);
    // The lock only stores its state; no filter handler runs, as the set of listed tabs does not
    // depend on this click.
    connect(sb_LockTabShifting, &QToolButton::clicked, this, [](bool down) { Form1.sb_LockTabShifting.Down = down; });
}

// Unticking the third item gives k = 2 and clears Form1.clb_FilterMedia[2]. An item that is not in
// the list has row -1 and is left out by the range check.
void ProfileTabBarFilter::media_clicked(QListWidgetItem *item)
{
    const int k = clb_FilterMedia->row(item);
    if (k < 0 || k >= network_type_count)
        return;
    Form1.clb_FilterMedia[size_t(k)] = item->checkState() == Qt::Checked;
    e_FilterPhraseChange();
}

void ProfileTabBarFilter::sync()
{
    const Form1State &f = Form1;
    setTitle(f.gb_Filter);
    // With 3 profiles listed out of 5 the funnel is filled, with 5 out of 5 it is plain. Only the
    // counts are compared, not which profiles are listed.
    const bool some_hidden = f.tab_profile.Profiles.size() != odcinki.size();
    sb_TabsFilter->setIcon(funnel_icon(some_hidden));
    // The blockers last until the end of the function, so every setter below must stay in their
    // scope. They silence the widgets' own signals, not the repainting.
    const QSignalBlocker b1(sb_TabsFilter), b2(e_FilterPhrase), b3(cb_FliterIncluded), b4(cb_FliterNonIncluded),
        b5(cb_FilterCheckAllNetworkType), b6(clb_FilterMedia), b7(sb_LockTabShifting);
    sb_TabsFilter->setChecked(f.sb_TabsFilter.Down);
    // Setting the text moves the cursor to the end and drops the selection and undo steps, so an
    // equal text is left alone while the user is typing in the middle of it.
    if (e_FilterPhrase->text() != f.e_FilterPhrase)
        e_FilterPhrase->setText(f.e_FilterPhrase);
    cb_FliterIncluded->setChecked(f.cb_FliterIncluded);
    cb_FliterNonIncluded->setChecked(f.cb_FliterNonIncluded);
    cb_FilterCheckAllNetworkType->setChecked(f.cb_FilterCheckAllNetworkType);
    for (int k = 0; k < network_type_count && k < clb_FilterMedia->count(); ++k)
        clb_FilterMedia->item(k)->setCheckState(f.clb_FilterMedia[size_t(k)] ? Qt::Checked : Qt::Unchecked);
    sb_LockTabShifting->setChecked(f.sb_LockTabShifting.Down);
    sb_LockTabShifting->setEnabled(f.sb_LockTabShifting.Enabled);
}

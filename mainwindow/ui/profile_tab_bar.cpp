#include "mainwindow/ui/profile_tab_bar.h"

#include "core/state/form1_state.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_move.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int strip_height = 4;         // the network-colour strip, px
constexpr int text_left = 3;            // the label's distance from the tab's left edge, px
constexpr int many_new_tabs = 8;        // more tabs added at once are laid out once
const QColor selected_fill(0xFF, 0xFF, 0xFF);
const QColor other_fill(0xF0, 0xF0, 0xF0);
const QColor border(0xB4, 0xB4, 0xB4);

} // namespace

ProfileTabBar::ProfileTabBar(QWidget *parent) : QTabBar(parent)
{
    setObjectName("tab_profile");
    setProperty("tag", 100); // the tab texts are the profiles'
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    build_menu();
    connect(this, &QTabBar::currentChanged, this, &ProfileTabBar::user_changed_tab);
}

void ProfileTabBar::build_menu()
{
    pm_tabs_ = new QMenu(this);
    pm_tabs_->setObjectName("pm_tabs");
    mi_Draw_ = pm_tabs_->addMenu(QStringLiteral("Uwzględnij"));
    mi_Draw_->setObjectName("mi_Draw");
    mi_Draw_->menuAction()->setCheckable(true);
    struct Item {
        const char *name;
        const char *caption;
        void (*click)();
    };
    const Item items[] = {
        {"mi_that1", "Bieżący profil (włącz/wyłącz)", mi_rysujClick},
        {"mi_only1", "Tylko bieżący profil", mi_only1Click},
        {"mi_OnlyTheSameType", "Tylko profile typu: ", mi_OnlyTheSameTypeClick},
        {"mi_OnlyFiltered", "Tylko widoczne", mi_OnlyFilteredClick},
        {"mi_AllWithout1", "Wszystkie profile oprócz bieżącego", mi_AllWithout1Click},
        {"mi_All", "Wszystkie profile", mi_AllClick},
    };
    for (const Item &item : items) {
        QAction *a = mi_Draw_->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        connect(a, &QAction::triggered, this, [click = item.click] { click(); });
        if (qstrcmp(item.name, "mi_OnlyTheSameType") == 0)
            mi_OnlyTheSameType_ = a;
    }
    mi_OnlyTheSameType_->setProperty("tag", 100); // made from the language text when the menu opens
    pm_tabs_->addSeparator();
}

void ProfileTabBar::update_menu()
{
    const TabsMenuState state = pm_tabsPopup();
    mi_Draw_->menuAction()->setChecked(state.mi_Draw);
    mi_OnlyTheSameType_->setText(state.mi_OnlyTheSameType);
    if (on_menu_popup)
        on_menu_popup(state);
}

void ProfileTabBar::sync()
{
    syncing_ = true;
    const QSignalBlocker blocker(this);
    const Form1State::TabBar &tabs = Form1.tab_profile;
    const int n = int(tabs.Profiles.size());
    labels_.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        labels_[std::size_t(i)] = tab_label(tabs.Profiles[std::size_t(i)]);
    label_widths_.assign(std::size_t(n), -1);
    // A tab added while the bar shows lays out every tab again: a project's hundreds of
    // profiles are laid out once, the bar hidden meanwhile (it holds no focus then).
    const bool hidden_meanwhile = n - count() > many_new_tabs && isVisible() && !hasFocus();
    if (hidden_meanwhile)
        hide();
    while (count() > n)
        removeTab(count() - 1);
    while (count() < n)
        addTab(QString());
    for (int i = 0; i < n; ++i) {
        setTabData(i, int(tabs.Profiles[size_t(i)]));
        // Kept for accessibility only (the painting uses the label itself): "&" is no mnemonic.
        // Setting an unchanged text would lay out every tab again.
        QString text = labels_[std::size_t(i)];
        text.replace(QChar('&'), QStringLiteral("&&"));
        if (tabText(i) != text)
            setTabText(i, text);
    }
    if (tabs.TabIndex >= 0 && tabs.TabIndex < n)
        setCurrentIndex(tabs.TabIndex);
    if (hidden_meanwhile)
        show();
    syncing_ = false;
    updateGeometry();
    update();
}

const QString &ProfileTabBar::label(int index) const
{
    static const QString none;
    return index >= 0 && std::size_t(index) < labels_.size() ? labels_[std::size_t(index)] : none;
}

int ProfileTabBar::label_width(const QString &text) const
{
    const auto known = widths_.constFind(text);
    if (known != widths_.constEnd())
        return *known;
    ++measurements_;
    // The label is drawn as plain text: an "&" in a name is no mnemonic.
    return *widths_.insert(text, fontMetrics().horizontalAdvance(text));
}

void ProfileTabBar::user_changed_tab(int index)
{
    if (!syncing_)
        tab_profile_select(index);
}

QSize ProfileTabBar::tabSizeHint(int index) const
{
    // The bar lays out every tab as each tab is added: the height is kept, not measured.
    if (tab_height_ < 0)
        tab_height_ = fontMetrics().height() + 8 + strip_height;
    int width = -1;
    if (index >= 0 && std::size_t(index) < label_widths_.size()) {
        int &known = label_widths_[std::size_t(index)];
        if (known < 0)
            known = label_width(label(index));
        width = known;
    } else {
        width = label_width(label(index));
    }
    return QSize(width + 2 * text_left + 10, tab_height_);
}

void ProfileTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i).adjusted(0, 0, -1, -1);
        if (!r.isValid())
            continue;
        const bool selected = i == currentIndex();
        p.fillRect(r, selected ? selected_fill : other_fill);
        p.setPen(border);
        p.drawRect(r);
        const int p_idx = tab_profile_at(i);
        if (p_idx >= 0)
            p.fillRect(QRect(r.left() + 1, r.bottom() - strip_height + 1, r.width() - 1, strip_height),
                       tab_strip_colour(uint16_t(p_idx)));
        // The selected tab's label sits a little lower, as on a tab that comes forward.
        const QRect text_rect(r.left() + text_left, r.top() + (selected ? 3 : 1), r.width() - text_left,
                              r.height() - strip_height - 3);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label(i));
    }
}

void ProfileTabBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    press_at_ = event->position().toPoint();
    dragging_ = event->button() == Qt::LeftButton && tabAt(press_at_) >= 0;
}

void ProfileTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        const int over = tabAt(event->position().toPoint());
        if (tab_drag_allowed(over))
            setCursor(Qt::DragMoveCursor);
        else
            unsetCursor();
    }
    QTabBar::mouseMoveEvent(event);
}

void ProfileTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The press may have scrolled the bar to show the tab it chose: a release where the
    // press was, now over another tab, is a click all the same.
    const QPoint at = event->position().toPoint();
    const bool was_dragging = dragging_ && event->button() == Qt::LeftButton &&
                              (at - press_at_).manhattanLength() >= QApplication::startDragDistance();
    dragging_ = false;
    unsetCursor();
    QTabBar::mouseReleaseEvent(event);
    if (was_dragging)
        tab_profileMouseUp(tabAt(at));
}

void ProfileTabBar::contextMenuEvent(QContextMenuEvent *event)
{
    update_menu();
    pm_tabs_->popup(event->globalPos());
}

bool ProfileTabBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString hint = tab_hint(tabAt(help->pos()));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QTabBar::event(event);
}

void ProfileTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        widths_.clear();
        std::fill(label_widths_.begin(), label_widths_.end(), -1);
        tab_height_ = -1;
    }
    QTabBar::changeEvent(event);
}

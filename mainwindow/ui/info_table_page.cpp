/*
 * Shows the fields of pola_metryki as boxes on a scrollable area and writes typing and dragging
 * back into that shared map. sync brings the boxes into line with the map, or puts this off while
 * the page is hidden; box, panel_size and showEvent then catch up. Typing arrives through the
 * widgets' change signals, focus and mouse through eventFilter, and an edit is stored in the map
 * before title_block_edited is called. While syncing_ is set, changes the page makes to its own
 * widgets are not taken for typing. aktywne_pole_tabeli holds the name of the box that commands
 * act on.
 */
#include "mainwindow/ui/info_table_page.h"

#include "core/helpers/lang_texts.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "files/open_save/info_table_file.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/editing/info_table_commands.h"
#include "platform/ui.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The working area drawn behind the boxes, and the margin the boxes keep to its edges.
constexpr int szerokosc_obszaru = 997;
constexpr int wysokosc_obszaru = 570;
constexpr int margines_obszaru = 3;
// Line counts of a box are 8-bit in the layout's file.
constexpr int max_linii = 255;

const char *styl_pola = "QPlainTextEdit { background: white; color: navy; border: 1px solid #808080; }";
const char *styl_pola_aktywnego = "QPlainTextEdit { background: white; color: navy; border: 2px solid #2060d0; }";
const char *styl_listy = "QComboBox { color: navy; }";
const char *styl_listy_aktywnej = "QComboBox { color: navy; border: 2px solid #2060d0; }";

// White, with the working area as a light grey cross-hatched shape.
class ObszarMetryki : public QWidget {
public:
    explicit ObszarMetryki(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("P1_area")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The area can be larger than the hatched part, so all of it is painted white first.
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, 0, szerokosc_obszaru, wysokosc_obszaru), QBrush(QColor(215, 215, 215), Qt::DiagCrossPattern));
    }
};

// Number 3 gives "tabs3". The same string is the widget's object name and the value of
// aktywne_pole_tabeli, so the two have to be made here alike.
QString nazwa_pola(int numer) { return QStringLiteral("tabs") + QString::number(numer); }

QString tekst_pola(const InfoTableBox &pole) { return pole.linie.join(QLatin1Char('\n')); }

} // namespace

InfoTablePage::InfoTablePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoTablePage"));
    P1 = new QScrollArea(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setWidgetResizable(true);
    P1->setBackgroundRole(QPalette::Base);
    area_ = new ObszarMetryki(P1);
    P1->setWidget(area_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(P1);
    // The page is not visible yet, so this only marks the boxes as due.
    sync();
}

QWidget *InfoTablePage::box(int numer) const
{
    // A lookup may have to make the boxes first, hence the cast. sync_now clears sync_pending_
    // before it calls box itself, so the two do not call each other without end.
    const_cast<InfoTablePage *>(this)->sync_if_pending();
    const auto it = boxes_.find(numer);
    return it == boxes_.end() ? nullptr : it->second;
}

// The area fills the scroll box but is never smaller than the working area (also before
// the page was first laid out).
QSize InfoTablePage::panel_size() const
{
    const_cast<InfoTablePage *>(this)->sync_if_pending();
    return area_->size().expandedTo(area_->minimumSize());
}

// Number 0 is the drop-down list, any other number a multi-line field. The `lista` flag of the
// field has to agree with this, because sync_now removes a box whose kind differs from the flag.
QWidget *InfoTablePage::make_box(int numer)
{
    QWidget *w = nullptr;
    if (numer == 0) {
        auto *lista = new QComboBox(area_);
        make_editable(lista);
        // Enter must not add the typed text to the choices, which come from Form1.tabs0.
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->installEventFilter(this);
        // The keyboard focus and the mouse of an editable list go to its inner line edit, so that
        // is watched as well; numer_of leads both back to number 0.
        lista->lineEdit()->installEventFilter(this);
        connect(lista, &QComboBox::editTextChanged, this, [this](const QString &tekst) {
            const auto it = pola_metryki.find(0);
            if (syncing_ || it == pola_metryki.end() || it->second.tekst == tekst)
                return;
            it->second.tekst = tekst;
            title_block_edited(QStringLiteral("tb_metryka1"), typing_key(0));
        });
        w = lista;
    } else {
        auto *memo = new PlainTextEdit(area_);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setTabChangesFocus(false);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->document()->setDocumentMargin(1);
        memo->installEventFilter(this);
        // Mouse events of a text field arrive at its viewport, focus events at the field itself,
        // so both are watched.
        memo->viewport()->installEventFilter(this);
        // Without tracking, moves come only while a button is down, and the cursor could not show
        // that Ctrl makes the box movable.
        memo->viewport()->setMouseTracking(true);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, numer] { text_edited(numer); });
        w = memo;
    }
    w->setObjectName(nazwa_pola(numer));
    // Entered last: until then numer_of gives -1 for this widget, and eventFilter lets the events
    // of a half-made box pass.
    boxes_[numer] = w;
    return w;
}

// A page not shown makes its boxes when it shows or when one is asked for: the boxes of a
// large title block are a good part of a start, and most starts show the data page.
void InfoTablePage::sync()
{
    if (!isVisible()) {
        sync_pending_ = true;
        return;
    }
    sync_now();
}

void InfoTablePage::sync_if_pending()
{
    if (sync_pending_)
        sync_now();
}

void InfoTablePage::showEvent(QShowEvent *event)
{
    sync_if_pending();
    QWidget::showEvent(event);
}

void InfoTablePage::sync_now()
{
    sync_pending_ = false;
    syncing_ = true;
    // First pass: boxes go whose field has left the map or has changed between list and text. The
    // second pass makes the missing ones and updates all that remain.
    for (auto it = boxes_.begin(); it != boxes_.end();) {
        const auto pole = pola_metryki.find(it->first);
        const bool lista = qobject_cast<QComboBox *>(it->second) != nullptr;
        if (pole != pola_metryki.end() && pole->second.lista == lista) {
            ++it;
            continue;
        }
        // A drag of a removed box ends here, so that later mouse moves cannot write to a field
        // that is gone.
        if (dragged_ == it->first)
            dragged_ = -1;
        // The keyboard goes to the page, not to the next box, so that the removed box stays
        // the one remembered.
        if (it->second->isAncestorOf(QApplication::focusWidget()) || it->second->hasFocus())
            P1->setFocus(Qt::OtherFocusReason);
        it->second->hide();
        // Freed only back in the event loop, so a handler of this box that may still be running
        // does not lose its object.
        it->second->deleteLater();
        it = boxes_.erase(it);
    }
    for (const auto &[numer, pole] : pola_metryki) {
        QWidget *w = box(numer);
        if (!w)
            w = make_box(numer);
        w->setGeometry(pole.Left, pole.Top, pole.Width, pole.Height);
        if (auto *lista = qobject_cast<QComboBox *>(w)) {
            const QStringList pozycje = Form1.tabs0.value_or(QStringList());
            QStringList teraz;
            for (int i = 0; i < lista->count(); ++i)
                teraz << lista->itemText(i);
            // The choices are refilled only when they differ. Clearing also empties the edit line,
            // which is why the text is compared and set after this.
            if (teraz != pozycje) {
                lista->clear();
                lista->addItems(pozycje);
            }
            if (lista->currentText() != pole.tekst)
                lista->setEditText(pole.tekst);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            // setPlainText drops the cursor position and the undo history, so a box that already
            // shows its text is left alone; this keeps the caret in place when a sync comes while
            // the user types.
            if (memo->toPlainText() != tekst_pola(pole)) {
                memo->setPlainText(tekst_pola(pole));
                memo->moveCursor(QTextCursor::Start);
            }
        }
        w->show();
    }
    // After the second pass, so that boxes just made get their style too.
    show_active();
    fit_area();
    syncing_ = false;
}

// An unknown number does nothing. The focus itself comes back through eventFilter, which makes the
// box the active one.
void InfoTablePage::focus_box(int numer)
{
    if (QWidget *w = box(numer)) {
        w->setFocus(Qt::OtherFocusReason);
        P1->ensureWidgetVisible(w);
    }
}

void InfoTablePage::text_edited(int numer)
{
    const auto it = pola_metryki.find(numer);
    auto *memo = qobject_cast<QPlainTextEdit *>(box(numer));
    if (syncing_ || it == pola_metryki.end() || !memo)
        return;
    const QStringList linie = memo->toPlainText().split(QLatin1Char('\n'));
    // A change signal that leaves the lines as stored is no edit and must not be reported as one.
    if (linie == it->second.linie)
        return;
    // 255 lines are still accepted, 256 are refused.
    if (linie.size() > max_linii) {
        // The file keeps no more lines of a box: the edit is taken back.
        syncing_ = true;
        // syncing_ keeps the change signals of this undo from coming back as typing. Should the
        // undo not land on the stored text, that text is set outright.
        memo->undo();
        if (memo->toPlainText() != tekst_pola(it->second))
            memo->setPlainText(tekst_pola(it->second));
        syncing_ = false;
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_InfotableLinesFull"),
                                            QString::fromUtf8("Pole metryki może mieć najwyżej 255 wierszy.")));
        return;
    }
    it->second.linie = linie;
    title_block_edited(QStringLiteral("tb_metryka1"), typing_key(numer));
}

// Stays the same while the user types on in one box and changes with the box or with any change of
// focus: box 3 at count 7 gives "metryka 3 7".
QString InfoTablePage::typing_key(int numer) const
{
    return QStringLiteral("metryka %1 %2").arg(numer).arg(typing_);
}

void InfoTablePage::show_active()
{
    for (const auto &[numer, w] : boxes_) {
        const bool aktywne = aktywne_pole_tabeli == nazwa_pola(numer);
        // Restyling every box at each keystroke would be slow: only a changed mark.
        const QVariant byl = w->property("aktywne");
        // A box just made has no such property yet, so it is styled whichever mark it gets.
        if (byl.isValid() && byl.toBool() == aktywne)
            continue;
        w->setProperty("aktywne", aktywne);
        if (qobject_cast<QComboBox *>(w))
            w->setStyleSheet(QLatin1String(aktywne ? styl_listy_aktywnej : styl_listy));
        else
            w->setStyleSheet(QLatin1String(aktywne ? styl_pola_aktywnego : styl_pola));
    }
}

void InfoTablePage::fit_area()
{
    // last_busy is asked only when there are fields. Without any, the minimum is 997 + 3 by 570 +
    // 3; a right edge of 1200 would give a width of 1203.
    const int prawa = pola_metryki.empty() ? 0 : int(last_busy(QStringLiteral("max_r"), pola_metryki));
    const int dol = pola_metryki.empty() ? 0 : int(last_busy(QStringLiteral("max_b"), pola_metryki));
    area_->setMinimumSize(std::max(szerokosc_obszaru, prawa) + margines_obszaru,
                          std::max(wysokosc_obszaru, dol) + margines_obszaru);
}

// The number of the box that a watched widget is or belongs to, or -1 when it is none of them.
int InfoTablePage::numer_of(QObject *watched) const
{
    for (const auto &[numer, w] : boxes_) {
        if (watched == w)
            return numer;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w); memo && watched == memo->viewport())
            return numer;
        if (auto *lista = qobject_cast<QComboBox *>(w); lista && watched == lista->lineEdit())
            return numer;
    }
    return -1;
}

bool InfoTablePage::eventFilter(QObject *watched, QEvent *event)
{
    const int numer = numer_of(watched);
    if (numer < 0)
        return QWidget::eventFilter(watched, event);
    QWidget *w = box(numer);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Typing after the keyboard came back to a box is an undo step of its own.
        ++typing_;
        // Entering and leaving a box both make it the box the commands act on.
        if (aktywne_pole_tabeli != nazwa_pola(numer)) {
            aktywne_pole_tabeli = nazwa_pola(numer);
            show_active();
        }
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (numer == 0 || mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier))
            break;
        // The start of the drag is kept in screen coordinates, since the box moves under the mouse
        // and positions relative to it would shift along.
        dragged_ = numer;
        drag_mouse_ = mouse->globalPosition().toPoint();
        drag_box_ = w->pos();
        w->setFocus(Qt::MouseFocusReason);
        // The press ends here, so the field does not also move its caret or begin a selection.
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (dragged_ == numer && (mouse->buttons() & Qt::LeftButton)) {
            // Always reckoned from the start of the drag, so no rounding or clamping adds up. A
            // box from (40, 25), pressed at (300, 200) with the mouse now at (290, 170), comes to
            // (30, -5) and is held at (30, 0). There is no limit to the right or below.
            const QPoint p = drag_box_ + mouse->globalPosition().toPoint() - drag_mouse_;
            InfoTableBox &pole = pola_metryki[numer];
            pole.Left = std::max(0, p.x());
            pole.Top = std::max(0, p.y());
            w->move(pole.Left, pole.Top);
            return true;
        }
        if (numer != 0)
            static_cast<QWidget *>(watched)->setCursor(mouse->modifiers() & Qt::ControlModifier ? Qt::PointingHandCursor
                                                                                                : Qt::IBeamCursor);
        break;
    }
    case QEvent::MouseButtonRelease:
        // The moves before this only changed the map and the widget; the drag is reported once,
        // when the button is let go.
        if (dragged_ == numer) {
            dragged_ = -1;
            title_block_edited(QStringLiteral("a_it_TextboxMove"));
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

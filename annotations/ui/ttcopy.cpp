/*
 * Puts a modal window over a Ttcopy state object, which holds the lists, the choices and the
 * decision whether a node may be taken. pick() prepares that state, sync() copies it into the
 * widgets, and the widgets' signals write the user's choices back. Confirming goes through
 * lb_NodeListDblClick(), which closes the window only when the state's ok() agrees. The syncing_
 * flag keeps the two directions apart while the widgets are being filled.
 */
#include "annotations/ui/ttcopy.h"

#include "annotations/node_picker.h"
#include "core/helpers/number_helpers.h"
#include "core/state/sg1_state.h"
#include "files/widgets/ui/text_editors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The state is kept by reference and must outlive the window; what the user chose stays in it
// after closing.
TtcopyWindow::TtcopyWindow(Ttcopy &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("tcopy"));
    setWindowTitle(QStringLiteral("Wybierz węzeł"));
    resize(360, 420);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Skopiuj dane z węzła:"), this);
    caption->setObjectName(QStringLiteral("l_CopyFrom"));
    layout->addWidget(caption);
    lb_ProfileList = new QComboBox(this);
    lb_ProfileList->setObjectName(QStringLiteral("lb_ProfileList"));
    layout->addWidget(lb_ProfileList);
    lb_NodeList = new QListWidget(this);
    lb_NodeList->setObjectName(QStringLiteral("lb_NodeList"));
    layout->addWidget(lb_NodeList, 1);
    cb_Copy2NewNode = new QCheckBox(QStringLiteral("do nowego węzła"), this);
    cb_Copy2NewNode->setObjectName(QStringLiteral("cb_Copy2NewNode"));
    layout->addWidget(cb_Copy2NewNode);
    l_DistanceToCrossing = new QLabel(QStringLiteral("Odległość od wybranego węzła do miejsca kolizji [m]: "), this);
    l_DistanceToCrossing->setObjectName(QStringLiteral("l_DistanceToCrossing"));
    layout->addWidget(l_DistanceToCrossing);
    e_DistanceToCrossing = new LineEdit(this);
    e_DistanceToCrossing->setObjectName(QStringLiteral("e_DistanceToCrossing"));
    layout->addWidget(e_DistanceToCrossing);
    auto *buttons = new QHBoxLayout;
    sb_Ok = new QPushButton(QStringLiteral("&OK"), this);
    sb_Ok->setObjectName(QStringLiteral("sb_Ok"));
    // With autoDefault off neither button takes Enter for itself; the event filter handles that
    // key for the four input widgets.
    sb_Ok->setAutoDefault(false);
    sb_Cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    sb_Cancel->setObjectName(QStringLiteral("sb_Cancel"));
    sb_Cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(sb_Ok);
    buttons->addWidget(sb_Cancel);
    layout->addLayout(buttons);

    for (QWidget *w : {static_cast<QWidget *>(lb_ProfileList), static_cast<QWidget *>(lb_NodeList),
                       static_cast<QWidget *>(cb_Copy2NewNode), static_cast<QWidget *>(e_DistanceToCrossing)})
        w->installEventFilter(this);
    // A user's change of profile gives a new node list in the state, so the widgets are filled
    // again. While sync() is running the signal is only an echo of that filling and is skipped.
    connect(lb_ProfileList, &QComboBox::currentIndexChanged, this, [this](int p) {
        if (syncing_)
            return;
        state_.lb_ProfileListChange(p);
        sync();
    });
    connect(lb_NodeList, &QListWidget::currentRowChanged, this, [this](int n) {
        if (!syncing_)
            state_.node = n;
    });
    connect(lb_NodeList, &QListWidget::itemDoubleClicked, this, &TtcopyWindow::lb_NodeListDblClick);
    connect(sb_Ok, &QPushButton::clicked, this, &TtcopyWindow::lb_NodeListDblClick);
    connect(sb_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needs no syncing_ check: sync() sets the box from this same field, so the echo writes back
    // the value already there.
    connect(cb_Copy2NewNode, &QCheckBox::toggled, this, [this](bool on) { state_.cb_Copy2NewNode = on; });
    connect(e_DistanceToCrossing, &QLineEdit::textEdited, this,
            [this](const QString &text) { state_.e_DistanceToCrossing = text; });
}

// The modes are told apart by the object names of visible top-level windows, so those names must
// match the ones the windows set. Two separate passes give the crossings editor precedence when
// both windows are showing, whatever order Qt lists them in.
int TtcopyWindow::mode_of_showing_windows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("tkolizje"))
            return int(Ttcopy::Mode::crossing);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("tSumps"))
            return int(Ttcopy::Mode::manhole);
    return int(Ttcopy::Mode::copy);
}

void TtcopyWindow::pick(int shown_profile, int manhole)
{
    // Set before FormShow(), so the state has the manhole at hand while it prepares itself. Modes
    // that do not use one get the default -1.
    state_.manhole = manhole;
    state_.FormShow(Ttcopy::Mode(mode_of_showing_windows()), shown_profile);
    QFont font = lb_NodeList->font();
    // The font size is taken from sg1 at each opening, so a change made there shows the next time
    // the picker is used.
    font.setPointSize(sg1.FontSize);
    lb_NodeList->setFont(font);
    lb_ProfileList->setFont(font);
    // The widgets are filled before exec(), which blocks until the window closes. No result is
    // returned: callers look at the project afterwards.
    sync();
    exec();
}

void TtcopyWindow::sync()
{
    // Clearing and refilling a combo box changes its current index, first to -1 and then to 0.
    // Without this flag a stored profile of 2 would be overwritten with those values before it is
    // read below; the stored node needs the same protection.
    syncing_ = true;
    lb_ProfileList->clear();
    lb_ProfileList->addItems(state_.lb_ProfileList);
    lb_ProfileList->setCurrentIndex(state_.profile);
    lb_NodeList->clear();
    lb_NodeList->addItems(state_.lb_NodeList);
    lb_NodeList->setCurrentRow(state_.node);
    // The choice of a new node is offered for copying only, and the distance for crossings only.
    cb_Copy2NewNode->setVisible(state_.mode == Ttcopy::Mode::copy);
    cb_Copy2NewNode->setChecked(state_.cb_Copy2NewNode);
    const bool crossing = state_.mode == Ttcopy::Mode::crossing;
    l_DistanceToCrossing->setVisible(crossing);
    e_DistanceToCrossing->setVisible(crossing);
    e_DistanceToCrossing->setText(state_.e_DistanceToCrossing);
    syncing_ = false;
}

void TtcopyWindow::lb_NodeListDblClick()
{
    // A mnemonic's click lands a moment after its key: the window may have been closed
    // (cancelled) in between, and a closed window takes no node.
    if (!isVisible())
        return;
    // The fields are read once more just before the decision, so ok() works on what the window
    // shows. The row is -1 when no node is selected.
    state_.e_DistanceToCrossing = e_DistanceToCrossing->text();
    state_.node = lb_NodeList->currentRow();
    // A refusal by ok() leaves the window open with the entries intact.
    if (state_.ok())
        accept();
}

bool TtcopyWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Returning true keeps Enter from the focused widget, so it confirms from any of the four
        // filtered ones.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            lb_NodeListDblClick();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // the distance takes the characters of a decimal number only
        if (watched == e_DistanceToCrossing && k->text().size() == 1 && k->text()[0].isPrint()) {
            // The filter has three outcomes: a null character swallows the key, the same character
            // falls through and is typed as usual, and a different one is inserted in its place.
            // Keys without a single printable character, such as the arrows or Backspace, do not
            // get this far.
            const QChar c = filtr_liczby(k->text()[0], e_DistanceToCrossing->text());
            if (c.isNull())
                return true;
            if (c != k->text()[0]) {
                e_DistanceToCrossing->insert(QString(c));
                // Written at once so that the state matches the field after the substitution.
                state_.e_DistanceToCrossing = e_DistanceToCrossing->text();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

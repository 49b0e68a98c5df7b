/*
 * Extends the common annotation dialog with what crossings need: a medium filter, a switch of the
 * pipe ordinate mode, a status bar and a popup of row, value and link commands. The data and the
 * rules live in the Ttkolizje editor; this window passes actions to it and shows its state again
 * through sync(). Commands that change rows first close an open cell editor, then call the editor,
 * then sync. The syncing_ flag stops the medium box from answering changes made by the window
 * itself.
 */
#include "annotations/ui/ttkolizje.h"

#include "annotations/crossings_editor.h"
#include "files/options/window_choices.h"
#include "files/widgets/ui/text_editors.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The same editor goes to the base class and is kept here under its full type. The body adds to
// the filter panel, toolbar and popup, which have to exist already, so the base constructor must
// have run.
TtkolizjeWindow::TtkolizjeWindow(Ttkolizje &editor, QWidget *parent) : AnnotationDialog(editor, parent), editor_(editor)
{
    // the filter panel's medium box
    auto *medium = new QLabel(QStringLiteral("medium:"), p_NodeFilter);
    cb_medium = new QComboBox(p_NodeFilter);
    cb_medium->setObjectName(QStringLiteral("cb_medium"));
    make_editable(cb_medium);
    cb_medium->setMinimumWidth(90);
    filter_layout->addWidget(medium);
    filter_layout->addWidget(cb_medium);
    // The box and its inner line edit are separate objects and either may receive a key, so both
    // are watched; clear_filter_box() accepts both.
    cb_medium->installEventFilter(this);
    cb_medium->lineEdit()->installEventFilter(this);
    // Fires for typed text as well as for a picked item, so the table is filtered anew at each
    // keystroke.
    connect(cb_medium, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (syncing_)
            return;
        editor_.cb_medium = text;
        editor_.odswiez(aktywny_profil);
        sync();
    });

    // the mode switch
    tb_kolizje->addSeparator();
    auto *mode = new QGroupBox(QStringLiteral("Rzędna/Zagłębienie"), tb_kolizje);
    mode->setObjectName(QStringLiteral("rg_PipeOrdinateMode"));
    auto *mode_layout = new QHBoxLayout(mode);
    rg_PipeOrdinateMode = new QButtonGroup(this);
    // The position is the button id, 0 for "dna" and 1 for "osi". The id is passed to
    // rg_PipeOrdinateModeClick() and looked up again in sync(), so the order must not change.
    const QString items[] = {QStringLiteral("dna"), QStringLiteral("osi")};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(items[i], mode);
        rg_PipeOrdinateMode->addButton(b, i);
        mode_layout->addWidget(b);
    }
    tb_kolizje->addWidget(mode);
    connect(rg_PipeOrdinateMode, &QButtonGroup::idClicked, this, [this](int id) {
        // The open cell is closed before the mode changes, so its text is not left pending over a
        // table that is about to be shown anew.
        sag->end_edit();
        editor_.rg_PipeOrdinateModeClick(id);
        sync();
    });

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    layout()->addWidget(sb);

    // the actions; the add and delete buttons are the insert and delete actions
    QAction *insert = add_action("a_CrossingInsert", QStringLiteral("Wstaw"), QStringLiteral("Wstaw bieżącą kolizję"));
    QAction *remove = add_action("a_CrossingDelete", QStringLiteral("Usuń"), QStringLiteral("Usuń bieżącą kolizję"));
    connect(insert, &QAction::triggered, this, &AnnotationDialog::add_clicked);
    connect(remove, &QAction::triggered, this, &AnnotationDialog::delete_clicked);
    QAction *copy = add_action("a_CrossingCopy", QStringLiteral("Kopiuj kolizję"),
                               QStringLiteral("Kopiuj bieżącą kolizję do schowka"));
    QAction *cut = add_action("a_CrossingCut", QStringLiteral("Wytnij kolizję"), QStringLiteral("Wytnij bieżącą kolizję"));
    QAction *paste = add_action("a_CrossingPaste", QStringLiteral("Wklej kolizję"),
                                QStringLiteral("Wklej kolizję do bieżącego wiersza"));
    QAction *copy_value = add_action("a_CrossingCopyValue", QStringLiteral("Kopiuj wartość"), QString());
    QAction *paste_value = add_action("a_CrossingPasteValue", QStringLiteral("Wklej wartość"), QString());
    QAction *link = add_action("a_LinkCreate", QStringLiteral("Utwórz połączenie z innym profilem w  projekcie"),
                               QStringLiteral("Utwórz połączenie z innym profilem w  projekcie"));
    link->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    link->setShortcutContext(Qt::WindowShortcut);
    // The popup alone is not enough for the shortcut: the action is added to the window so that
    // Ctrl+L answers while the menu is closed.
    addAction(link);
    QAction *unlink = add_action("a_LinkDelete", QStringLiteral("Usuń połączenie"), QString());
    QAction *automat = add_action("mi_Automatic", QStringLiteral("Automat"), QString());
    automat->setCheckable(true);
    // Turns an editor method into a handler that ends the cell edit, runs the method and refreshes
    // the window. The inner lambda holds its own copy of the method pointer, so it stays valid
    // after run() has returned.
    const auto run = [this](void (Ttkolizje::*command)()) {
        return [this, command] {
            sag->end_edit();
            (editor_.*command)();
            sync();
        };
    };
    connect(copy, &QAction::triggered, this, run(&Ttkolizje::kopiuj));
    connect(cut, &QAction::triggered, this, run(&Ttkolizje::wytnij));
    connect(paste, &QAction::triggered, this, [this] {
        sag->end_edit();
        editor_.wklej();
        sync();
    });
    // Unlike the row commands, the two value commands leave the cell editor open and tell the
    // editor through `editing` whether there is one.
    connect(copy_value, &QAction::triggered, this, [this] {
        editor_.editing = sag->editor_open();
        editor_.kopiuj_wartosc();
    });
    connect(paste_value, &QAction::triggered, this, [this] {
        editor_.editing = sag->editor_open();
        editor_.wklej_wartosc();
        sync();
    });
    connect(unlink, &QAction::triggered, this, run(&Ttkolizje::usun_polaczenie));
    connect(automat, &QAction::triggered, this, run(&Ttkolizje::mi_AutomaticClick));
    connect(link, &QAction::triggered, this, [this] {
        sag->end_edit();
        // Runs before the signal, so a receiver already finds its effect. The sync() after it
        // shows what the receiver changed, provided it did so before the emit returned.
        editor_.ensure_entry();
        emit link_requested();
        sync();
    });

    // the link button on the toolbar, after the move buttons
    auto *link_button = new QToolButton(tb_kolizje);
    link_button->setObjectName(QStringLiteral("tb_LinkCreate"));
    link_button->setDefaultAction(link);
    // The place depends on whether the base toolbar has the move buttons: position 5 with them, 3
    // without. If there is no action at that position, value() gives null and the button goes to
    // the end.
    tb_kolizje->insertWidget(tb_kolizje->actions().value(tb_MoveItemDown ? 5 : 3), link_button);

    // the popup, in the order of the form
    popup->clear();
    // The menu was emptied just above, so the order of the calls from here on is the order the
    // user sees. Insert and delete are the same actions that sync() enables and disables.
    popup->addAction(insert);
    popup->addAction(remove);
    popup->addSeparator();
    popup->addAction(copy_value);
    popup->addAction(paste_value);
    popup->addSeparator();
    popup->addAction(copy);
    popup->addAction(cut);
    popup->addAction(paste);
    popup->addSeparator();
    QAction *table = popup->addAction(QStringLiteral("Kopiuj tabelę do schowka"));
    table->setObjectName(QStringLiteral("sb_CopyToClipboard"));
    connect(table, &QAction::triggered, this, &AnnotationDialog::sb_CopyToClipboardClick);
    popup->addAction(link);
    popup->addAction(unlink);
    popup->addSeparator();
    popup->addAction(automat);
    popup->setObjectName(QStringLiteral("pm_kolizje"));
    // The states are worked out each time the menu opens, since they depend on what the editor
    // reports at that moment.
    connect(popup, &QMenu::aboutToShow, this, &TtkolizjeWindow::pm_kolizjePopup);
}

// The object name is more than a label: action() finds the action again by it, searching the
// children of this window, which is why the window is the parent.
QAction *TtkolizjeWindow::add_action(const char *name, const QString &caption, const QString &hint)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint.isEmpty() ? caption : hint);
    return a;
}

// Gives null for an unknown name, and the callers use the result unchecked, so their names must
// match those given in the constructor.
QAction *TtkolizjeWindow::action(const QString &name) const { return findChild<QAction *>(name); }

// Asks the editor once and spreads the answer over the actions. The states stay until the next
// opening, so they also govern the link shortcut in between.
void TtkolizjeWindow::pm_kolizjePopup()
{
    const Ttkolizje::PopupState p = editor_.pm_kolizjePopup();
    action(QStringLiteral("a_CrossingCopy"))->setEnabled(p.copy);
    action(QStringLiteral("a_CrossingCut"))->setEnabled(p.cut);
    action(QStringLiteral("a_CrossingPaste"))->setEnabled(p.paste);
    action(QStringLiteral("a_CrossingCopyValue"))->setEnabled(p.copy_value);
    action(QStringLiteral("a_LinkDelete"))->setEnabled(p.unlink);
    action(QStringLiteral("a_LinkCreate"))->setEnabled(p.link);
    action(QStringLiteral("mi_Automatic"))->setChecked(p.automat);
}

void TtkolizjeWindow::sync()
{
    AnnotationDialog::sync();
    syncing_ = true;
    // Typing in the box leads back here through its change handler. Setting an equal text again
    // could move the cursor in mid-word, so it is set only when it differs.
    if (cb_medium->currentText() != editor_.cb_medium)
        cb_medium->setCurrentText(editor_.cb_medium);
    // An id without a button gives null and leaves the switch as it is. Checking a button in code
    // does not emit idClicked, so the mode handler is not called from here.
    if (QAbstractButton *b = rg_PipeOrdinateMode->button(tkolizje.rg_PipeOrdinateMode))
        b->setChecked(true);
    sb->showMessage(editor_.sb_text);
    // These two follow the editor's state at every sync, unlike the others, which wait for the
    // popup to open.
    action(QStringLiteral("a_CrossingInsert"))->setEnabled(editor_.add_enabled);
    action(QStringLiteral("a_CrossingDelete"))->setEnabled(editor_.delete_enabled);
    syncing_ = false;
}

void TtkolizjeWindow::showEvent(QShowEvent *event)
{
    // The editor prepares itself first, because the items and the text of the medium box are read
    // from it below.
    editor_.FormShow();
    // Clearing and filling the box changes its text; without the flag the handler would store
    // those passing texts in editor_.cb_medium before the real one is put back.
    syncing_ = true;
    cb_medium->clear();
    cb_medium->addItems(editor_.cb_medium_items);
    cb_medium->setCurrentText(editor_.cb_medium);
    syncing_ = false;
    AnnotationDialog::showEvent(event);
    // Comes last, so the switch, the status bar and the actions match the editor once the base
    // class has done its part of the showing.
    sync();
}

void TtkolizjeWindow::closeEvent(QCloseEvent *event)
{
    AnnotationDialog::closeEvent(event);
    editor_.FormClose();
}

// Esc in the medium box empties it: every medium shows again.
bool TtkolizjeWindow::clear_filter_box(QObject *box)
{
    // Other filter boxes are left to the base class, which knows them.
    if (box != cb_medium && box != cb_medium->lineEdit())
        return AnnotationDialog::clear_filter_box(box);
    cb_medium->setCurrentText(QString()); // its change handler refreshes the table
    // Reports the key as handled even when the box was already empty and no change signal came.
    return true;
}

void TtkolizjeWindow::grid_paste()
{
    // the value first; the grid's own paste follows on a cell the user may edit
    editor_.editing = false;
    editor_.wklej_wartosc();
    // Checked after the value paste, at the grid's current column and row. On a cell that is not
    // editable the grid's own paste is skipped, and sync() shows the result of the value paste.
    if (editor_.cell_editable(editor_.sag.Col, editor_.sag.Row))
        AnnotationDialog::grid_paste();
    else
        sync();
}

bool TtkolizjeWindow::sagKeyDown(QKeyEvent *event, bool in_editor)
{
    const int key = event->key();
    // Only Shift, Ctrl and Alt are compared, so other flags such as the keypad one do not matter,
    // while Ctrl+Shift+L does not count as Ctrl+L.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && key == Qt::Key_L) {
        // Goes through the action so that the key and the menu share one handler. Triggering a
        // disabled action does nothing, but the key is still taken and does not reach the grid.
        action(QStringLiteral("a_LinkCreate"))->trigger();
        return true;
    }
    return AnnotationDialog::sagKeyDown(event, in_editor);
}

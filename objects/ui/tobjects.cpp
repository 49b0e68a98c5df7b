/*
 * Shows the object library browser: kinds on the left, the objects of the chosen kind on the
 * right, with a search field and a description filter above. The data live in the shared state
 * object tObjectsWindow; a handler writes the user's choice there, calls the matching state method
 * and copies the result back through show_objects(). run() stores the mode, filter and search text
 * before FormShow(), and show_state() then fills the widgets. The flag filling_ tells the row and
 * description handlers that a change comes from the program, not from the user.
 */
#include "objects/ui/tobjects.h"

#include "core/objects/object_kinds.h"
#include "files/widgets/ui/text_editors.h"
#include "objects/object_library.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "objects/ui/tobjectprop.h"
#include "platform/colour_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An object line: a swatch in the object's colour, the text navy, red when hidden, white
// on navy when selected.
class ObjectLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole line itself instead of calling the base class. The item's user data is an
    // index into lista_obiektow, put there by show_objects().
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? QColor(Qt::darkBlue) : QColor(Qt::white));
        const int item = index.data(Qt::UserRole).toInt();
        // The index is checked against the present list before use. A line that fails the check
        // gets its background and text but no swatch.
        if (item >= 0 && item < lista_obiektow.count()) {
            const mat_adds &adds = lista_obiektow.Objects[size_t(item)].ms.dane_dodatkowe;
            const QRect swatch(option.rect.left() + 3, option.rect.top() + 2, 12, option.rect.height() - 3);
            painter->fillRect(swatch, platform::colour_to_qcolor(adds.kolor));
            painter->setPen(Qt::gray);
            // drawRect() with a thin pen reaches one pixel beyond the given size, so the rectangle
            // is reduced to keep the frame on the swatch.
            painter->drawRect(swatch.adjusted(0, 0, -1, -1));
            // Selection comes before the hidden state: a hidden object is red only while it is not
            // selected, as red would read badly on navy.
            painter->setPen(selected ? QColor(Qt::white) : adds.ukryty ? QColor(Qt::red) : QColor(Qt::darkBlue));
        }
        // The text starts at 20 pixels: the swatch takes 3 to 15, which leaves a gap of 5.
        painter->drawText(option.rect.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The extra width matches the 20 pixel text offset in paint(); without it long names would
        // be wider than the size reported.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(20, 4);
    }
};

QToolButton *text_tool_button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TtObjects::TtObjects(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tObjectsWindow"));
    setWindowTitle(QStringLiteral("Obiekty"));
    resize(760, 480);
    tb_Preview = text_tool_button(this, "tb_Preview", QStringLiteral("Podgląd"));
    tb_HideShowItem = text_tool_button(this, "tb_HideShowItem", QStringLiteral("Pokaż/Ukryj"));
    tb_ShowAllItems = text_tool_button(this, "tb_ShowAllItems", QStringLiteral("Pokaż wszystkie"));
    tb_ShowAllItems->setCheckable(true);
    cb_Description = new QComboBox(this);
    cb_Description->setObjectName(QStringLiteral("cb_Description"));
    // An editable box lets the user type a description that is not among its items, so the handler
    // below works with the text, not only the index.
    make_editable(cb_Description);
    cb_Description->setMinimumWidth(280);
    auto *top = new QHBoxLayout;
    top->addWidget(tb_Preview);
    top->addWidget(tb_HideShowItem);
    top->addWidget(tb_ShowAllItems);
    top->addSpacing(12);
    auto *description = new QLabel(QStringLiteral("Opis: "), this);
    description->setObjectName(QStringLiteral("l_Description"));
    top->addWidget(description);
    top->addWidget(cb_Description, 1);

    e_Search = new LineEdit(this);
    e_Search->setObjectName(QStringLiteral("e_Search"));
    l_Found = new QLabel(this);
    l_Found->setObjectName(QStringLiteral("l_Found"));
    auto *search = new QHBoxLayout;
    auto *search_label = new QLabel(QStringLiteral("Szukaj: "), this);
    search_label->setObjectName(QStringLiteral("l_Search"));
    search->addWidget(search_label);
    search->addWidget(e_Search, 1);
    search->addWidget(l_Found);

    lb_Kinds = new QListWidget(this);
    lb_Kinds->setObjectName(QStringLiteral("lb_Kinds"));
    lb_Objects = new QListWidget(this);
    lb_Objects->setObjectName(QStringLiteral("lb_Objects"));
    lb_Objects->setItemDelegate(new ObjectLineDelegate(lb_Objects));
    auto *split = new QSplitter(this);
    split->addWidget(lb_Kinds);
    split->addWidget(lb_Objects);
    split->setStretchFactor(1, 3);

    sb = new QLabel(this);
    sb->setObjectName(QStringLiteral("sb"));
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    b_OK->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(sb, 1);
    bottom->addWidget(b_OK);
    bottom->addWidget(b_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(search);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lb_Kinds, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list is cleared or has no current line; there is then no kind to
        // pass on.
        if (filling_ || row < 0)
            return;
        // ItemIndex must be set before lb_KindsClick(), which takes no argument and has only the
        // state to read the choice from.
        tObjectsWindow.lb_Kinds.ItemIndex = row;
        tObjectsWindow.lb_KindsClick();
        show_objects();
    });
    connect(lb_Objects, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0)
            return;
        tObjectsWindow.lb_Objects.ItemIndex = row;
        tObjectsWindow.lb_ObjectsClick();
        // Only the status text is copied back. The list itself is not rebuilt for a mere change of
        // selection.
        sb->setText(tObjectsWindow.sb);
    });
    connect(lb_Objects, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click previews in browse mode (tag 1) and confirms the choice in pick mode.
        if (tObjectsWindow.Tag == 1)
            preview();
        else
            accept();
    });
    // textEdited comes only from the user's typing, so the setText() in show_state() does not
    // start a search.
    connect(e_Search, &QLineEdit::textEdited, this, [this](const QString &text) {
        tObjectsWindow.e_Search = text;
        tObjectsWindow.odswiez_obiekty();
        show_objects();
    });
    connect(tb_ShowAllItems, &QToolButton::toggled, this, [this](bool down) {
        tObjectsWindow.tb_ShowAllItems = down;
        tObjectsWindow.odswiez_obiekty();
        show_objects();
    });
    connect(tb_HideShowItem, &QToolButton::clicked, this, [this] {
        tObjectsWindow.tb_HideShowItemClick();
        show_objects();
    });
    connect(tb_Preview, &QToolButton::clicked, this, &TtObjects::preview);
    connect(cb_Description, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (filling_)
            return;
        // Both index and text are compared, because typing into an editable box can leave the
        // index on the last item while the text is already another.
        if (cb_Description->currentIndex() == cb_Description->count() - 1 && text == cb_Description->itemText(cb_Description->count() - 1)) {
            // The last item leads to the options' lists, which this window does not edit.
            cb_Description->setCurrentIndex(0);
            return;
        }
        tObjectsWindow.cb_Description = text;
        tObjectsWindow.odswiez_obiekty();
        show_objects();
    });
    e_Search->installEventFilter(this);
    lb_Objects->installEventFilter(this);
}

int TtObjects::run(int tag, const QString &filter, const QString &search)
{
    // The inputs go into the state first, because FormShow() prepares the lists from there and
    // show_state() copies what it finds afterwards.
    tObjectsWindow.Tag = tag;
    tObjectsWindow.l_Found_Hint = filter;
    tObjectsWindow.e_Search = search;
    tObjectsWindow.FormShow();
    show_state();
    const int result = exec();
    // The choice is taken over while the state is still open; close() follows after OK and cancel
    // alike.
    if (result == QDialog::Accepted)
        tObjectsWindow.b_OKClick();
    tObjectsWindow.close();
    return result;
}

// Copies the whole state into the widgets once, when the window opens. Later changes need only
// show_objects().
void TtObjects::show_state()
{
    filling_ = true;
    cb_Description->clear();
    cb_Description->addItems(tObjectsWindow.cb_Description_Items);
    cb_Description->setCurrentText(tObjectsWindow.cb_Description);
    e_Search->setText(tObjectsWindow.e_Search);
    tb_Preview->setEnabled(tObjectsWindow.tb_Preview_Enabled);
    tb_ShowAllItems->setChecked(tObjectsWindow.tb_ShowAllItems);
    lb_Kinds->clear();
    for (const QString &kind : tObjectsWindow.lb_Kinds.Items) {
        // Lines are added in the order of Items, so a row number can serve as ItemIndex directly.
        // The text shown is the name from obiekt2nazwa(), not the kind code.
        auto *item = new QListWidgetItem(obiekt2nazwa(kind, true), lb_Kinds);
        item->setForeground(Qt::darkBlue);
    }
    lb_Kinds->setCurrentRow(tObjectsWindow.lb_Kinds.ItemIndex);
    filling_ = false;
    // A search text given by the caller has not come through the typing handler, so the list is
    // filtered by it here.
    if (!tObjectsWindow.e_Search.isEmpty())
        tObjectsWindow.odswiez_obiekty();
    show_objects();
}

// Rebuilds the object list, the found text and the status text from the state. Call it after each
// state method that may change the list.
void TtObjects::show_objects()
{
    filling_ = true;
    lb_Objects->clear();
    for (const QString &line : tObjectsWindow.lb_Objects.Items) {
        // A line is "index=text": "12=abc" shows "abc" and keeps 12, the object's place in
        // lista_obiektow, for the delegate.
        const int eq = int(line.indexOf(QChar('=')));
        auto *item = new QListWidgetItem(line.mid(eq + 1), lb_Objects);
        item->setData(Qt::UserRole, line.left(eq).toInt());
    }
    // Set while filling_ is on, so that restoring the selection does not count as a click on the
    // object.
    lb_Objects->setCurrentRow(tObjectsWindow.lb_Objects.ItemIndex);
    l_Found->setText(tObjectsWindow.l_Found);
    sb->setText(tObjectsWindow.sb);
    filling_ = false;
}

// Opens the selected object in the editor. F3 and the double click come here without passing the
// button, so its enabled state is checked again.
void TtObjects::preview()
{
    if (!tb_Preview->isEnabled() || tObjectsWindow.selected_file().isEmpty())
        return;
    TtObjectProp editor(this);
    // The kind is read from the list entry at cidx without a range check, so cidx must be valid
    // whenever selected_file() is not empty.
    editor.run_library(tObjectsWindow.selected_file(),
                       lista_obiektow.Objects[size_t(tObjectsWindow.cidx)].ms.dane_dodatkowe.typ);
    // The file may have been saved from the editor, so the list is built again whatever the
    // editor's result.
    tObjectsWindow.odswiez_obiekty();
    show_objects();
}

// Gives F3 to the object list and lets the search field steer the selection while it keeps the
// focus.
bool TtObjects::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == lb_Objects && key->key() == Qt::Key_F3) {
        preview();
        return true;
    }
    if (watched != e_Search)
        return QDialog::eventFilter(watched, event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    using K = TtObjectsState::SearchKey;
    // Stays empty for a key that does not move the selection; such a key goes on to the field as
    // normal typing.
    std::optional<K> move;
    switch (key->key()) {
    case Qt::Key_Home: move = K::Home; break;
    case Qt::Key_End: move = K::End; break;
    // Right counts as Up and Left as Down. The arrows, Home and End are consumed, so they do not
    // move the caret in the search text.
    case Qt::Key_Up:
    case Qt::Key_Right: move = K::Up; break;
    case Qt::Key_Down:
    case Qt::Key_Left: move = K::Down; break;
    default: break;
    }
    if (!move)
        return QDialog::eventFilter(watched, event);
    tObjectsWindow.search_key(*move, ctrl);
    show_objects();
    return true;
}

int run_object_browser(QWidget *parent, int tag, const QString &filter, const QString &search)
{
    // The window lives only for this call. What the user picked remains in tObjectsWindow, so the
    // caller needs just the dialog code.
    TtObjects browser(parent);
    return browser.run(tag, filter, search);
}

/*
 * Runs a dialog over the shared list of template headers: showing the window or switching the
 * hidden toggle reads the templates again, the search text narrows the rows, and the selected row
 * leads to making, editing or renaming its file. Each row carries the index of its header in
 * naglowki_szablonow, and painting, path lookup and actions go through that index, not the row
 * number. Whoever refills the headers must therefore rebuild the rows as well. Keys typed in the
 * search field or the list pass through the event filter first, so the window can be worked
 * without the mouse.
 */
#include "templates/open_project/ui/ttskojarzone.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "templates/open_project/template_list.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int header_role = Qt::UserRole;

// An item: the title at 3 pixels from the left (gray for a template without a title,
// listed by its file name), and at the right a badge of the output type, green for "htm".
class TemplateItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Between the clearing of the headers and the rebuilding of the rows a row can hold an
        // index that no longer exists; the bounds test keeps painting from reading past the end.
        const int h = index.data(header_role).toInt();
        if (h < 0 || std::size_t(h) >= naglowki_szablonow.size())
            return;
        const head_info &info = naglowki_szablonow[std::size_t(h)];
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, selected ? QColor(Qt::darkBlue) : QColor(Qt::white));
        const bool untitled = info.tytul.contains(QLatin1String(".wzr"), Qt::CaseInsensitive);
        // Gray is tested first, so an untitled template stays gray even on the dark blue of the
        // selection.
        p->setPen(untitled ? QColor(Qt::gray) : selected ? QColor(Qt::white) : QColor(Qt::black));
        QFont font = option.font;
        font.setBold(false);
        p->setFont(font);
        // In a row spanning pixels 0 to 199 the badge covers 173 to 196 and the title's rectangle
        // ends at 169, so the two do not meet. Changing the badge's width means changing the -30
        // below too.
        const QRect badge(r.right() - 26, r.top() + 2, 24, r.height() - 4);
        p->drawText(r.adjusted(3, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, info.tytul);
        p->fillRect(badge, info.typ_dokumentu == QLatin1String("htm") ? QColor(0, 128, 0) : QColor(192, 192, 192));
        p->setPen(Qt::white);
        p->drawText(badge, Qt::AlignCenter, info.typ_dokumentu.toLower());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class measures the width from the item's text; the height is fixed, which the
        // uniform item sizes set in the constructor rely on.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
    }
};

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A flat tool button showing its caption.
QToolButton *tool(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    return b;
}

} // namespace

// Builds the widgets first and connects them last, so no slot runs during the set-up. The list
// stays empty until the window is first shown. The widgets belong to the dialog through their
// parent and are deleted with it.
Ttskojarzone::Ttskojarzone(QWidget *parent) : QDialog(parent)
{
    setObjectName("tskojarzone");
    setWindowTitle(QString::fromUtf8("Szablony dokumentów"));
    resize(460, 420);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    l_Search = named(new QLabel(QStringLiteral("Szukaj: "), this), "l_Search");
    e_Search = named(new LineEdit(this), "e_Search");
    sb_TemplateEdit = tool(this, "sb_TemplateEdit", QStringLiteral("Edytuj"), QStringLiteral("Edytuj wzorzec dokumentu"));
    sb_TemplateHide = tool(this, "sb_TemplateHide", QStringLiteral("+/-"), QString::fromUtf8("Ukryj/Przywróć szablon"));
    sb_ShowHiddenTemplates =
        tool(this, "sb_ShowHiddenTemplates", QStringLiteral("Ukryte"), QString::fromUtf8("Pokaż ukryte szablony"));
    sb_ShowHiddenTemplates->setCheckable(true);
    top->addWidget(l_Search);
    top->addWidget(e_Search, 1);
    top->addWidget(sb_TemplateEdit);
    top->addWidget(sb_TemplateHide);
    top->addWidget(sb_ShowHiddenTemplates);
    layout->addLayout(top);

    cb_Templates = named(new QListWidget(this), "cb_Templates");
    cb_Templates->setItemDelegate(new TemplateItemDelegate(cb_Templates));
    cb_Templates->setUniformItemSizes(true);
    cb_Templates->setProperty("tag", 100); // the titles come from the templates
    layout->addWidget(cb_Templates, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    sb_Make = named(new QPushButton(QString::fromUtf8("Utwórz"), this), "sb_Make");
    sb_Cancel = named(new QPushButton(QStringLiteral("Anuluj"), this), "sb_Cancel");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed
    // elsewhere in the window would then click one of them. Enter is handled in list_key instead.
    sb_Make->setAutoDefault(false);
    sb_Cancel->setAutoDefault(false);
    buttons->addWidget(sb_Make);
    buttons->addWidget(sb_Cancel);
    layout->addLayout(buttons);
    sb_Status = named(new QStatusBar(this), "sb_Status");
    sb_Status->setSizeGripEnabled(false);
    layout->addWidget(sb_Status);

    // The filter sees a key before the widget does; that is how arrows typed in the search field
    // can move the selection in the list.
    e_Search->installEventFilter(this);
    cb_Templates->installEventFilter(this);
    connect(e_Search, &QLineEdit::textChanged, this, [this] { fill_list(); });
    connect(cb_Templates, &QListWidget::currentRowChanged, this, [this] { show_selected_path(); });
    connect(cb_Templates, &QListWidget::itemDoubleClicked, this, [this] { make(); });
    connect(sb_Make, &QPushButton::clicked, this, [this] { make(); });
    connect(sb_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sb_TemplateEdit, &QToolButton::clicked, this, [this] { edit(); });
    connect(sb_TemplateHide, &QToolButton::clicked, this, [this] { hide_or_restore(); });
    connect(sb_ShowHiddenTemplates, &QToolButton::toggled, this, [this] { list_templates(); });
}

// The window outlives its closing, so reading the folder at each showing picks up templates added
// or removed in the meantime.
void Ttskojarzone::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    list_templates();
}

void Ttskojarzone::list_templates()
{
    // The signal must come before the reading, because the header of a template already has the
    // tags of its document name filled. The list is emptied next, since ZnajdzPliki only appends.
    emit listing_about_to_start();
    naglowki_szablonow.clear();
    ZnajdzPliki(templates_folder(),
                sb_ShowHiddenTemplates->isChecked() ? QStringLiteral("*.~zr") : QStringLiteral("*.wzr"));
    fill_list();
    e_Search->setFocus();
}

void Ttskojarzone::fill_list()
{
    cb_Templates->clear();
    for (int h : szukaj_szablonow(e_Search->text())) {
        // The delegate draws the title from the header, so a text such as "3=Title" is not what
        // the user sees; it only feeds the width measured in sizeHint.
        auto *item = new QListWidgetItem(QString::number(h) + QLatin1Char('=') + naglowki_szablonow[std::size_t(h)].tytul);
        item->setData(header_role, h);
        cb_Templates->addItem(item);
    }
    select_row(0);
    // Needed for a search that finds nothing: select_row then does nothing, and this call empties
    // the status bar.
    show_selected_path();
}

// Pulls the row into the range of the list, so callers may pass one that has just vanished: row 4
// with four rows left selects row 3. An empty list is left alone, as std::clamp needs a lower
// bound no greater than the upper.
void Ttskojarzone::select_row(int row)
{
    if (cb_Templates->count() > 0)
        cb_Templates->setCurrentRow(std::clamp(row, 0, cb_Templates->count() - 1));
}

// Gives the empty text both when no row is current and when its index lies outside the headers, so
// callers need to test only the path.
QString Ttskojarzone::selected_path() const
{
    const QListWidgetItem *item = cb_Templates->currentItem();
    if (!item)
        return QString();
    const int h = item->data(header_role).toInt();
    return h >= 0 && std::size_t(h) < naglowki_szablonow.size() ? naglowki_szablonow[std::size_t(h)].plik_szablonu
                                                               : QString();
}

void Ttskojarzone::show_selected_path() { sb_Status->showMessage(selected_path()); }

// The button, a double click and Enter all end here. Nothing here closes the window, so it can
// serve for several documents in a row.
void Ttskojarzone::make()
{
    const QString path = selected_path();
    if (path.isEmpty())
        return;
    generuj(path);
    emit document_made();
}

void Ttskojarzone::edit()
{
    const QString path = selected_path();
    if (path.size() <= 1)
        return;
    // A non-empty path proves that there is a current item and that its index is in range, so
    // neither is tested again.
    const QString title = naglowki_szablonow[std::size_t(cb_Templates->currentItem()->data(header_role).toInt())].tytul;
    // The line breaks come in as values of the placeholders, so a translated text must keep three
    // of them in this order, the title being in the first.
    const QString question = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_DocumentTemplateEditQuestion"),
                      QString::fromUtf8("Do edycji wybrano wzorzec: %sWprowadzone zmiany będą miały wpływ %sna wygląd "
                                        "generowanych dokumentów. %sCzy napewno przejść do edycji wzorca?")),
        {title + QStringLiteral("\n\n"), QStringLiteral("\n"), QStringLiteral("\n\n")});
    if (platform::ui().ask(question, platform::Buttons::YesNo) == platform::Answer::No)
        return;
    platform::shell().edit_text(path);
}

void Ttskojarzone::hide_or_restore()
{
    // With at least one row, the selection below makes sure of a current item, which the code
    // after it uses without a test.
    if (cb_Templates->count() == 0)
        return;
    if (!cb_Templates->currentItem())
        select_row(0);
    const int row = cb_Templates->currentRow();
    const QString path = selected_path();
    const int h = cb_Templates->currentItem()->data(header_role).toInt();
    const QString key = szablon_ukryty(path) ? QStringLiteral("msg_DocumentTemplateRestoreQuestion")
                                             : QStringLiteral("msg_DocumentTemplateHideQuestion");
    const QString question = fill_placeholders(read_lang_msg(key, QString::fromUtf8("Czy ukryć szablon: %s%s?")),
                                               {QStringLiteral("\n"), naglowki_szablonow[std::size_t(h)].tytul});
    if (path.size() <= 1 || platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // The user has been told the reason by now; the row stays because the file kept its name.
    if (!ukryj_przywroc_szablon(path))
        return;
    // takeItem passes ownership to the caller, hence the delete. The renamed file is no longer of
    // the kind on show, so its row goes, and the selection moves to the row that took its place,
    // or to the new last one.
    delete cb_Templates->takeItem(row);
    select_row(row);
    show_selected_path();
}

// Up and Right select the previous item, Down and Left the next, wrapping round; with Ctrl
// the first and the last.
bool Ttskojarzone::search_key(QKeyEvent *event)
{
    const int n = cb_Templates->count();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int row = cb_Templates->currentRow();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        // With five rows, Up on row 0 goes to row 4, and so does Up with nothing selected, where
        // the current row is -1.
        if (n > 0)
            select_row(ctrl ? 0 : (row <= 0 ? n - 1 : row - 1));
        // The key counts as handled even when the list is empty, so Left and Right do not move the
        // cursor in the search text.
        return true;
    case Qt::Key_Down:
    case Qt::Key_Left:
        // With five rows, Down on row 4 goes back to row 0; with nothing selected, -1 + 1 gives
        // row 0 as well.
        if (n > 0)
            select_row(ctrl ? n - 1 : (row + 1 >= n ? 0 : row + 1));
        return true;
    default:
        return list_key(event);
    }
}

// Handles the keys that the search field and the list share. False lets the key go on to the
// widget, which keeps typing in the field and the arrows in the list working.
bool Ttskojarzone::list_key(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & Qt::ControlModifier)
            edit();
        else if (cb_Templates->currentItem())
            make();
        // Enter is used up even when nothing is selected, so it does not travel on to the dialog.
        return true;
    default:
        return false;
    }
}

// Returning true stops the event before the watched widget gets it. The cast is sound because a
// KeyPress event is a QKeyEvent.
bool Ttskojarzone::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == e_Search)
            return search_key(key);
        if (watched == cb_Templates)
            return list_key(key);
    }
    return QDialog::eventFilter(watched, event);
}

// Catches Escape while the focus is on a widget that the event filter does not watch, such as a
// button.
void Ttskojarzone::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

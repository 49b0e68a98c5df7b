#include "files/widgets/ui/text_editors.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

bool has_text(const QMimeData *data) { return data && data->hasText() && !data->text().isEmpty(); }

// The keys that paste the selection instead of the clipboard: Ctrl+Shift+Insert where the
// system has a selection.
QClipboard::Mode paste_mode(const QKeyEvent *event)
{
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// Adds its field's clear button when the field first takes the focus or text.
class ClearButtonOnce : public QObject {
public:
    explicit ClearButtonOnce(QLineEdit &field) : QObject(&field), field_(field)
    {
        field.installEventFilter(this);
        connect(&field, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!text.isEmpty())
                add();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            add();
        return QObject::eventFilter(watched, event);
    }

private:
    void add()
    {
        if (done_)
            return;
        done_ = true;
        field_.removeEventFilter(this);
        field_.setClearButtonEnabled(true);
        deleteLater();
    }

    QLineEdit &field_;
    bool done_ = false;
};

// Alt with a letter is the key of an underlined letter or of a menu, never text: one that
// reaches no control (its control disabled, or none) types nothing. Ctrl+Alt is AltGr on
// some desktops, which types the letters with marks, and is left to type.
bool alt_letter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && !event->text().isEmpty() &&
           event->text().at(0).isPrint();
}

} // namespace

void add_clear_button_when_used(QLineEdit &field)
{
    if (!field.isClearButtonEnabled())
        new ClearButtonOnce(field);
}

bool clipboard_holds_text(QClipboard::Mode mode)
{
    QClipboard *board = QGuiApplication::clipboard();
    if (!board || (mode == QClipboard::Selection && !board->supportsSelection()))
        return false;
    return has_text(board->mimeData(mode));
}

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent) {}

LineEdit *make_editable(QComboBox *box)
{
    auto *edit = new LineEdit(box);
    box->setLineEdit(edit);
    return edit;
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if (alt_letter(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && !clipboard_holds_text(paste_mode(event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !clipboard_holds_text(QClipboard::Selection)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

PlainTextEdit::PlainTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

void PlainTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (alt_letter(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool PlainTextEdit::canInsertFromMimeData(const QMimeData *source) const { return has_text(source); }

void PlainTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (has_text(source))
        insertPlainText(source->text());
}

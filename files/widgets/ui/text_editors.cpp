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

bool PlainTextEdit::canInsertFromMimeData(const QMimeData *source) const { return has_text(source); }

void PlainTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (has_text(source))
        insertPlainText(source->text());
}

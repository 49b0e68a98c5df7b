/*
 * Swallows the paste key in plain and rich text edits while the clipboard offers no format at all.
 * The filter sits on the application, so it sees the key before the edit does.
 */
#include "platform/ui/paste_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool is_text_box(QObject *o)
{
    return qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o);
}

bool clipboard_without_format()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Null data counts as not empty here, so the key then passes through.
    return data && data->formats().isEmpty();
}

} // namespace

EmptyClipboardPasteGuard::EmptyClipboardPasteGuard(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

EmptyClipboardPasteGuard::~EmptyClipboardPasteGuard()
{
    // qApp is null once the application is gone, which the guard may outlive.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool EmptyClipboardPasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && is_text_box(watched) &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && clipboard_without_format())
        return true;
    return QObject::eventFilter(watched, event);
}

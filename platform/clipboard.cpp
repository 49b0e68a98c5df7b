/*
 * Chooses between an installed clipboard and a built-in one that works through Qt or, without a
 * GUI application, through a local string.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {
Clipboard *installed_clipboard = nullptr;

QClipboard *system_clipboard()
{
    // The cast gives null both without an application object and with a plain QCoreApplication,
    // where QGuiApplication::clipboard() must not be used.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                           : nullptr;
}
} // namespace

Clipboard &clipboard()
{
    static GuiClipboard system;
    return installed_clipboard ? *installed_clipboard : system;
}

void set_clipboard(Clipboard *implementation) { installed_clipboard = implementation; }

QString GuiClipboard::text()
{
    QClipboard *board = system_clipboard();
    return board ? board->text() : local_;
}

void GuiClipboard::set_text(const QString &text)
{
    if (QClipboard *board = system_clipboard())
        board->setText(text);
    else
        local_ = text;
}

} // namespace platform

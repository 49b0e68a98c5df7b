#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {
Clipboard *installed = nullptr;

QClipboard *system_clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                           : nullptr;
}
} // namespace

Clipboard &clipboard()
{
    static GuiClipboard system;
    return installed ? *installed : system;
}

void set_clipboard(Clipboard *implementation) { installed = implementation; }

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

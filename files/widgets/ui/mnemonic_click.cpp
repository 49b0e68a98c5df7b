#include "files/widgets/ui/mnemonic_click.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace {

class MnemonicClick : public QObject {
public:
    explicit MnemonicClick(QObject *owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // A button's only shortcut is the one its caption's underlined letter gives.
        if (!button || static_cast<QShortcutEvent *>(event)->isAmbiguous() ||
            button->shortcut() != static_cast<QShortcutEvent *>(event)->key() || !button->isEnabled())
            return false;
        // As the mouse would: a checkable button takes the focus first (an edit left
        // ends there), then the click.
        const QPointer<QAbstractButton> guard(button);
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        if (guard && guard->isEnabled())
            guard->click();
        return true;
    }
};

} // namespace

void click_mnemonics_at_once(QObject *owner) { new MnemonicClick(owner); }

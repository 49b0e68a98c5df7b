/*
 * Puts the printable characters typed into a line edit through a callback that keeps, replaces or
 * refuses them before the edit sees them.
 */
#include "annotations/ui/number_key_filter.h"

#include "core/helpers/number_helpers.h"

#include <QKeyEvent>
#include <QLineEdit>

KeyFilter::KeyFilter(QLineEdit *edit, Filter filter) : QObject(edit), edit_(edit), filter_(std::move(filter))
{
    edit->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_ || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->text().size() != 1 || !key->text().at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar typed = filter_(key->text().at(0), edit_->text());
    if (typed.isNull())
        return true;
    // A replaced key is inserted here and its press swallowed, or both characters would be typed;
    // an unchanged one goes on to the edit itself.
    if (typed != key->text().at(0)) {
        edit_->insert(QString(typed));
        return true;
    }
    return false;
}

void filter_number_keys(QLineEdit *edit)
{
    new KeyFilter(edit, [](QChar key, const QString &text) { return filtr_liczby(key, text); });
}

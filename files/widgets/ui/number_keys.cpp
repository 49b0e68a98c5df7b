/*
 * Filters what is typed or pasted into a line edit before the field sees it. Each helper creates a
 * NumberKeys with its own filter; the line edit is its parent and deletes it.
 */
#include "files/widgets/ui/number_keys.h"

#include "core/helpers/number_helpers.h"
#include "files/widgets/ui/text_editors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

NumberKeys::NumberKeys(QLineEdit *edit, Filter filter) : QObject(edit), edit_(edit), filter_(std::move(filter))
{
    edit->installEventFilter(this);
}

bool NumberKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_ || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Paste)) {
        if (!clipboard_holds_text())
            return true;
        // insert() replaces the selection, so the filter judges the pasted characters against the
        // text without it.
        QString text = edit_->text();
        if (edit_->hasSelectedText())
            text.remove(edit_->selectionStart(), edit_->selectedText().size());
        QString taken;
        for (const QChar c : QGuiApplication::clipboard()->text()) {
            // `taken` is passed along too, so each character is judged with those already accepted
            // before it.
            const QChar k = c.isPrint() ? filter_(c, text + taken) : QChar();
            if (!k.isNull())
                taken += k;
        }
        edit_->insert(taken);
        return true;
    }
    // Keys without a single printable character, such as arrows and Backspace, and Ctrl
    // combinations go to the field unfiltered.
    if (key->text().size() != 1 || !key->text().at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar typed = filter_(key->text().at(0), edit_->text());
    if (typed.isNull())
        return true;
    // A substituted key is inserted here and the event consumed; an unchanged one is left for the
    // field to type itself.
    if (typed != key->text().at(0)) {
        edit_->insert(QString(typed));
        return true;
    }
    return false;
}

void number_keys_only(QLineEdit *edit)
{
    new NumberKeys(edit, [](QChar key, const QString &text) { return filtr_liczby(key, text); });
}

void integer_keys_only(QLineEdit *edit)
{
    new NumberKeys(edit, [](QChar key, const QString &) { return filtr_calkowitej(key); });
}

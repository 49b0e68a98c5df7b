/*
 * Puts the program's questions, notices, file choices and colour choices to the user through Qt's
 * modal dialogs, and turns what the user did into the plain answers of the Ui interface. Each call
 * reads the parent window anew, so a changed parent counts from the next dialog on. The calls that
 * show a dialog themselves return only after it closes; the progress window is instead handed to
 * the caller, who owns it and drives it. Status hints go to a callback and open no window.
 */
#include "platform/ui/widget_ui.h"

#include "platform/ui/progress_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
QString caption() { return QApplication::applicationDisplayName(); }
} // namespace

Answer WidgetUi::ask(const QString &text, Buttons buttons)
{
    QMessageBox::StandardButtons set;
    // NoButton leaves the choice of the default button to QMessageBox; the two DefaultNo kinds
    // override it, so that a hasty Enter answers No.
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    switch (buttons) {
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::YesNoCancelDefaultNo:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        default_button = QMessageBox::No;
        break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoDefaultNo:
        set = QMessageBox::Yes | QMessageBox::No;
        default_button = QMessageBox::No;
        break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::Yes: set = QMessageBox::Yes; break;
    }
    switch (QMessageBox::question(parent_, caption(), text, set, default_button)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    // Cancel lands here, and so would any result without a case of its own.
    default: return Answer::Cancel;
    }
}

Answer WidgetUi::ask_for_all(const QString &text, const QString &yes_to_all, const QString &no_to_all)
{
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::NoButton, parent_);
    QPushButton *yes = box.addButton(yes_to_all, QMessageBox::YesRole);
    QPushButton *no = box.addButton(no_to_all, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape and closing the window count as a click on this button, so leaving the box gives
    // NoToAll and never an accidental yes.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::YesToAll : Answer::NoToAll;
}

Answer WidgetUi::ask_each(const QString &text, const QString &yes_to_all, const QString &no_to_all)
{
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent_);
    QPushButton *yes_all = box.addButton(yes_to_all, QMessageBox::YesRole);
    QPushButton *no_all = box.addButton(no_to_all, QMessageBox::NoRole);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    if (box.clickedButton() == yes_all)
        return Answer::YesToAll;
    if (box.clickedButton() == no_all)
        return Answer::NoToAll;
    // A click on one of the two added buttons has been answered above, as standardButton() knows
    // only Yes and No here. Escape arrives as No.
    return box.standardButton(box.clickedButton()) == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void WidgetUi::notice(const QString &text) { QMessageBox::information(parent_, caption(), text); }
void WidgetUi::warning(const QString &text) { QMessageBox::warning(parent_, caption(), text); }
void WidgetUi::error(const QString &text) { QMessageBox::critical(parent_, caption(), text); }

void WidgetUi::status_hint(const QString &text)
{
    // Calling an empty std::function throws, so without an installed callback the hint is dropped.
    if (hint_sink_)
        hint_sink_(text);
}

QString WidgetUi::open_file(const QString &title, const QString &filter, const QString &folder)
{
    // Qt takes the folder before the filter, the reverse of this interface's order. A cancelled
    // dialog returns a null string.
    return QFileDialog::getOpenFileName(parent_, title, folder, filter);
}

QStringList WidgetUi::open_files(const QString &title, const QString &filter, const QString &folder)
{
    return QFileDialog::getOpenFileNames(parent_, title, folder, filter);
}

QString WidgetUi::save_file(const QString &title, const QString &filter, const QString &folder,
                            const QString &suggested_name)
{
    // Qt takes the start folder and the proposed name as one path: "C:/work" and "plan.pdf" give
    // "C:/work/plan.pdf".
    const QString start = suggested_name.isEmpty() ? folder : folder + "/" + suggested_name;
    return QFileDialog::getSaveFileName(parent_, title, start, filter);
}

QString WidgetUi::save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                                    const QString &suggested_name, int *chosen_filter)
{
    const QString start = suggested_name.isEmpty() ? folder : folder + "/" + suggested_name;
    QString selected;
    const QString chosen = QFileDialog::getSaveFileName(parent_, title, start, filter, &selected);
    // The index counts from 0 in the order of the filter string: with "PDF (*.pdf);;Text (*.txt)"
    // the text filter gives 1. A selected text that matches no entry gives -1.
    if (chosen_filter)
        *chosen_filter = int(filter.split(QStringLiteral(";;")).indexOf(selected));
    return chosen;
}

QString WidgetUi::choose_folder(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent_, title, folder);
}

std::optional<QColor> WidgetUi::choose_colour(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent_);
    // A cancelled colour dialog returns an invalid colour, which becomes an empty optional here.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

void WidgetUi::beep() { QApplication::beep(); }

std::unique_ptr<ProgressWindow> WidgetUi::progress_window(const QString &title, const QString &stop, int maximum)
{
    // The delay is passed on at creation, so a later set_progress_delay() does not reach a window
    // already made.
    return std::make_unique<ProgressDialogWindow>(parent_, title, stop, maximum, progress_delay_);
}

} // namespace platform

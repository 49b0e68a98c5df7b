/*
 * Lets the user put together an ordered list of fittings from a catalogue. `run()` turns the
 * stored text into lines, shows the dialog, and on OK turns the lines back into codes for
 * `tObjectProp`. Lines are added and removed in the widget alone, so Cancel leaves the object's
 * fittings as they were. Each line shows a name but carries its code under `Qt::UserRole`, and
 * only the code is read back.
 */
#include "objects/ui/tarmatura.h"

#include "core/model/project_state.h"
#include "core/objects/object_variables.h"
#include "core/state/sg1_state.h"
#include "objects/pipe_size_table.h"
#include "objects/tobjectprop_state.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Ttarmatura::Ttarmatura(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tarmatura"));
    setWindowTitle(QStringLiteral("Armatura"));
    resize(420, 320);
    lb_Chosen = new QListWidget(this);
    lb_Chosen->setObjectName(QStringLiteral("lb_Chosen"));
    QFont bold = lb_Chosen->font();
    bold.setBold(true);
    lb_Chosen->setFont(bold);
    lb_Catalogue = new QListWidget(this);
    lb_Catalogue->setObjectName(QStringLiteral("lb_Catalogue"));
    for (const FittingEntry &e : fittings_catalogue()) {
        // Created with the list as parent, the item is appended to it at once and owned by it.
        auto *item = new QListWidgetItem(e.name, lb_Catalogue);
        item->setData(Qt::UserRole, e.code);
    }
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("b_Cancel"));
    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *chosen = new QLabel(QStringLiteral("Wybrana:"), this);
    chosen->setObjectName(QStringLiteral("l_Chosen"));
    left->addWidget(chosen);
    left->addWidget(lb_Chosen);
    auto *right = new QVBoxLayout;
    auto *catalogue = new QLabel(QStringLiteral("Katalog: "), this);
    catalogue->setObjectName(QStringLiteral("l_Catalogue"));
    right->addWidget(catalogue);
    right->addWidget(lb_Catalogue);
    lists->addLayout(left);
    lists->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_OK);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lb_Catalogue, &QListWidget::itemDoubleClicked, this, &Ttarmatura::insert_chosen);
    // The dialog sees the keys of both lists before the lists do; `eventFilter` depends on this.
    lb_Catalogue->installEventFilter(this);
    lb_Chosen->installEventFilter(this);
}

void Ttarmatura::add_line(const QString &code, int at)
{
    // Created without a parent, which would append it; `insertItem` places it and takes ownership.
    // A negative `at` means the end. The same code may be added more than once.
    auto *item = new QListWidgetItem(fitting_name(code));
    item->setData(Qt::UserRole, code);
    lb_Chosen->insertItem(at < 0 ? lb_Chosen->count() : at, item);
}

int Ttarmatura::run(int row)
{
    // The dialog can be run again, and lines of the previous run would otherwise be mixed in.
    lb_Chosen->clear();
    QString text;
    // A manhole's fittings come from the working record, those of other kinds from the variables
    // of the current node; without a node the list starts empty.
    if (tObjectProp.l_ObjectKind == u"sump")
        text = tObjectProp.robocza_studzienka.fittings;
    else if (sg1.current_node() >= 0)
        text = wyciag_var(0, aktywny_profil, uint16_t(sg1.current_node()), true, 1, odcinki);
    for (const QString &code : fitting_codes(text))
        add_line(code, -1);
    const int result = exec();
    if (result == QDialog::Accepted) {
        // Gathered from top to bottom, repeats included, so the count passed on is the number of
        // lines.
        QStringList codes;
        for (int i = 0; i < lb_Chosen->count(); ++i)
            codes << lb_Chosen->item(i)->data(Qt::UserRole).toString();
        tObjectProp.set_fittings(row, fittings_text(codes), int(codes.size()));
    }
    return result;
}

void Ttarmatura::insert_chosen()
{
    QListWidgetItem *entry = lb_Catalogue->currentItem();
    if (!entry)
        return;
    // The new line goes in before the current one, which stays current and moves down: with X
    // current, adding A and then B gives A, B, X. With no current line it goes to the end.
    add_line(entry->data(Qt::UserRole).toString(), lb_Chosen->currentRow());
}

bool Ttarmatura::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == lb_Catalogue && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            insert_chosen();
            // Taking the key here keeps Enter from reaching the dialog, where it would press the
            // default button.
            return true;
        }
        if (watched == lb_Chosen && key == Qt::Key_Delete && lb_Chosen->currentRow() >= 0) {
            const int at = lb_Chosen->currentRow();
            // `takeItem` hands the item over to the caller, so it has to be deleted here.
            delete lb_Chosen->takeItem(at);
            // Selects the line that moved up, or the new last one: removing row 2 of 3 selects row
            // 1. Removing the only line gives -1, no current line.
            lb_Chosen->setCurrentRow(std::min(at, lb_Chosen->count() - 1));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

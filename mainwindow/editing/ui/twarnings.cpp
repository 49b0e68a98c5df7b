#include "mainwindow/editing/ui/twarnings.h"

#include "core/model/error_list.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor colour_of(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

} // namespace

TtWarnings::TtWarnings(QWidget *parent) : QDialog(parent)
{
    setObjectName("tWarnings");
    setWindowTitle(QString::fromUtf8("Ostrzeżenia i błędy"));
    resize(520, 320);
    auto *layout = new QVBoxLayout(this);
    lb_Warnings = new QListWidget(this);
    lb_Warnings->setObjectName("lb_Warnings");
    layout->addWidget(lb_Warnings, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8("&Zamknij"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lb_Warnings, &QListWidget::itemDoubleClicked, this, [this] { done(QDialog::Accepted); });
}

int TtWarnings::run()
{
    lb_Warnings->clear();
    for (const error_spec &entry : lista_bledow) {
        auto *item = new QListWidgetItem(entry.tekst, lb_Warnings);
        item->setForeground(colour_of(entry.kolor));
    }
    if (lb_Warnings->count() > 0)
        lb_Warnings->setCurrentRow(0);
    return exec() == QDialog::Accepted ? lb_Warnings->currentRow() : -1;
}

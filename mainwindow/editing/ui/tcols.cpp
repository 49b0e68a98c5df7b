/*
 * Lets the user pick the target and options of a column exchange and starts it. The widgets are
 * built once, and each run loads them from the shared `tcols`, which mi_ColExchangeClick has to
 * fill beforehand. Double click, OK and Enter in the list all lead to choose, which writes the
 * widgets back to `tcols` before calling cols_exchange, because the exchange reads its options
 * there.
 */
#include "mainwindow/editing/ui/tcols.h"

#include "mainwindow/editing/column_exchange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Ttcols::Ttcols(QWidget *parent) : QDialog(parent)
{
    setObjectName("tcols");
    setWindowTitle(QString::fromUtf8("Przenoszenie danych"));
    auto *layout = new QVBoxLayout(this);
    cb_OnlyCurrentNode = new QCheckBox(QString::fromUtf8("Tylko bieżący węzeł"), this);
    cb_OnlyCurrentNode->setObjectName("cb_OnlyCurrentNode");
    layout->addWidget(cb_OnlyCurrentNode);
    auto *from = new QLabel(QString::fromUtf8("Przenieś dane z kolumny:"), this);
    from->setObjectName("l_ColFrom");
    layout->addWidget(from);
    st_ColFrom = new QLabel(this);
    st_ColFrom->setObjectName("st_ColFrom");
    st_ColFrom->setProperty("tag", 100); // the column's caption, set at run time
    QFont bold = st_ColFrom->font();
    bold.setBold(true);
    st_ColFrom->setFont(bold);
    layout->addWidget(st_ColFrom);
    auto *source = new QGroupBox(QString::fromUtf8("Dane w niej: "), this);
    source->setObjectName("rg_SourceColData");
    auto *source_layout = new QVBoxLayout(source);
    rg_SourceColData = new QButtonGroup(source);
    // The position of each text becomes its button id and so the value of tcols.rg_SourceColData,
    // where cols_exchange takes 1 as empty and 2 as swap. Reordering the texts would change what
    // they do.
    const QStringList items{QString::fromUtf8("pozostaw niezmienione"), QString::fromUtf8("usuń"),
                            QString::fromUtf8("zamień na dane z kolumny docelowej")};
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], source);
        button->setObjectName("rg_SourceColData_" + QString::number(i));
        rg_SourceColData->addButton(button, i);
        source_layout->addWidget(button);
    }
    layout->addWidget(source);
    auto *to = new QLabel(QString::fromUtf8("do kolumny:"), this);
    to->setObjectName("l_ColTo");
    layout->addWidget(to);
    lb_ColumnList = new QListWidget(this);
    lb_ColumnList->setObjectName("lb_ColumnList");
    layout->addWidget(lb_ColumnList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    sb_Ok = new QPushButton(QString::fromUtf8("&OK"), this);
    sb_Ok->setObjectName("sb_Ok");
    sb_Cancel = new QPushButton(QString::fromUtf8("&Anuluj"), this);
    sb_Cancel->setObjectName("sb_Cancel");
    buttons->addWidget(sb_Ok);
    buttons->addWidget(sb_Cancel);
    layout->addLayout(buttons);

    // The filter sees the list's key presses before the list does, which is how Enter gets to
    // choose.
    lb_ColumnList->installEventFilter(this);
    // The clicked item is not passed on, since choose reads the current row, which the double
    // click has already set.
    connect(lb_ColumnList, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(sb_Ok, &QPushButton::clicked, this, &Ttcols::choose);
    // Only choose writes to `tcols`, so options altered before a cancel are forgotten at the next
    // run.
    connect(sb_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool Ttcols::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lb_ColumnList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            // The key stops here. Passed on, it could reach the dialog's default button and answer
            // the same press twice.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only the caption of a line "code=caption" is shown.
bool Ttcols::run(int row)
{
    row_ = row;
    cb_OnlyCurrentNode->setChecked(tcols.cb_OnlyCurrentNode);
    // The stored value must be 0, 1 or 2, as button() returns null for an id it does not know.
    rg_SourceColData->button(tcols.rg_SourceColData)->setChecked(true);
    st_ColFrom->setText(tcols.st_ColFrom);
    lb_ColumnList->clear();
    // Lines are added in the order of tcols.lb_ColumnList, so a row number here is also the line
    // number cols_target expects. Sorting or filtering the widget would break that.
    for (const QString &line : tcols.lb_ColumnList)
        lb_ColumnList->addItem(line.section(QChar(u'='), 1));
    lb_ColumnList->setCurrentRow(tcols.ItemIndex);
    lb_ColumnList->setFocus();
    return exec() == QDialog::Accepted;
}

void Ttcols::choose()
{
    tcols.cb_OnlyCurrentNode = cb_OnlyCurrentNode->isChecked();
    tcols.rg_SourceColData = rg_SourceColData->checkedId();
    tcols.ItemIndex = lb_ColumnList->currentRow();
    // Without a valid target the dialog stays open, though the options read above are already kept
    // in `tcols`.
    const auto target = cols_target(tcols.ItemIndex);
    if (!target)
        return;
    // row_ matters only when the current node alone is exchanged; otherwise cols_exchange ignores
    // it.
    cols_exchange(ColumnCode(uint8_t(tcols.source)), *target, row_);
    accept();
}

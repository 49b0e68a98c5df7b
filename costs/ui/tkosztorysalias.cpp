#include "costs/ui/tkosztorysalias.h"

#include "costs/tkosztorysalias_state.h"
#include "costs/ui/library_delegate.h"
#include "files/widgets/ui/text_editors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TtKosztorysAlias::TtKosztorysAlias(QWidget *parent) : QDialog(parent)
{
    setObjectName("tKosztorysAlias");
    setWindowTitle(QString::fromUtf8("Użyj istniejącej pozycji"));
    resize(520, 380);
    auto *layout = new QVBoxLayout(this);
    auto *search_row = new QHBoxLayout;
    auto *search_label = new QLabel(QStringLiteral("Szukaj"), this);
    search_label->setObjectName("l_search");
    e_search = new LineEdit(this);
    e_search->setObjectName("e_search");
    e_search->installEventFilter(this);
    search_row->addWidget(search_label);
    search_row->addWidget(e_search, 1);
    layout->addLayout(search_row);
    lb_knrs = new QListWidget(this);
    lb_knrs->setObjectName("lb_knrs");
    lb_knrs->setItemDelegate(new LibraryDelegate(lb_knrs));
    lb_knrs->installEventFilter(this);
    layout->addWidget(lb_knrs, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName("b_OK");
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    for (QPushButton *b : {b_OK, b_Cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(e_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        tKosztorysAlias.e_search = text;
        tKosztorysAlias.e_searchChange();
        fill();
    });
    connect(lb_knrs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            tKosztorysAlias.ItemIndex = row;
    });
    connect(lb_knrs, &QListWidget::itemDoubleClicked, this, &TtKosztorysAlias::choose);
    connect(b_OK, &QPushButton::clicked, this, &TtKosztorysAlias::choose);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TtKosztorysAlias::run(const QString &key, int tree_index)
{
    tKosztorysAlias.e_search.clear();
    {
        const QSignalBlocker quiet(e_search);
        e_search->clear();
    }
    tKosztorysAlias.FormShow(key, tree_index);
    fill();
    e_search->setFocus();
    return exec() == QDialog::Accepted;
}

void TtKosztorysAlias::fill()
{
    filling_ = true;
    lb_knrs->clear();
    for (int row = 0; row < int(tKosztorysAlias.lb_knrs.size()); ++row) {
        auto *item = new QListWidgetItem(tKosztorysAlias.item_text(row), lb_knrs);
        item->setData(Qt::UserRole, tKosztorysAlias.lb_knrs[std::size_t(row)]);
    }
    lb_knrs->setCurrentRow(tKosztorysAlias.ItemIndex);
    filling_ = false;
}

void TtKosztorysAlias::choose()
{
    switch (tKosztorysAlias.b_OKClick()) {
    case TtKosztorysAliasState::Outcome::Written: accept(); break;
    case TtKosztorysAliasState::Outcome::NoLibrary: reject(); break;
    case TtKosztorysAliasState::Outcome::Refused:
    case TtKosztorysAliasState::Outcome::Failed: break;
    }
}

bool TtKosztorysAlias::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == e_search || watched == lb_knrs)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (watched == e_search && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            tKosztorysAlias.move_selection(key == Qt::Key_Up ? -1 : 1);
            filling_ = true;
            lb_knrs->setCurrentRow(tKosztorysAlias.ItemIndex);
            filling_ = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

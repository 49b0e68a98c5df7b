/*
 * Presents the search state `tSearch` as a dialog: typing, clicks and keys go into that object,
 * and the results, the selected index and the status line are read back from it. A change of the
 * text rebuilds the result list, while a change of the selection refreshes only the current row
 * and the status. One key filter serves both the search box and the list and runs before either
 * sees the key. `filling_` marks writes made by the program, so that they do not return as user
 * input.
 */
#include "mainwindow/ui/ttsearch.h"

#include "files/widgets/ui/text_editors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In pixels. page() divides by the same number, so the rows drawn and the step of PageUp and
// PageDown agree.
constexpr int result_item_height = 18;

// Keys without an entry give nullopt, which eventFilter() leaves to the control; ordinary typing
// reaches the search box that way.
std::optional<ProjectSearch::Key> search_key(int key)
{
    using K = ProjectSearch::Key;
    switch (key) {
    case Qt::Key_Up: return K::Up;
    case Qt::Key_Down: return K::Down;
    case Qt::Key_Left: return K::Left;
    case Qt::Key_Right: return K::Right;
    case Qt::Key_Home: return K::Home;
    case Qt::Key_End: return K::End;
    case Qt::Key_PageUp: return K::PageUp;
    case Qt::Key_PageDown: return K::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return K::Enter;
    case Qt::Key_Escape: return K::Escape;
    default: return std::nullopt;
    }
}

} // namespace

TtSearch::TtSearch(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tSearch"));
    setWindowTitle(QStringLiteral("Szukaj"));
    e_Search = new LineEdit(this);
    e_Search->setObjectName(QStringLiteral("e_Search"));
    QFont font = e_Search->font();
    font.setPixelSize(16);
    e_Search->setFont(font);
    b_GoTo = new QPushButton(QString::fromUtf8("&Przejdź"), this);
    b_GoTo->setObjectName(QStringLiteral("b_GoTo"));
    // Push buttons in a dialog are auto-default, so Enter could press this one by itself; what
    // Enter does is decided in eventFilter().
    b_GoTo->setAutoDefault(false);
    l_Results = new QListWidget(this);
    l_Results->setObjectName(QStringLiteral("l_Results"));
    l_Results->setUniformItemSizes(true);
    sb = new QLabel(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setFrameShape(QFrame::StyledPanel);

    auto *top = new QHBoxLayout;
    top->addWidget(e_Search, 1);
    top->addWidget(b_GoTo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(l_Results, 1);
    layout->addWidget(sb);
    resize(420, 360);

    e_Search->installEventFilter(this);
    l_Results->installEventFilter(this);
    connect(e_Search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (filling_)
            return;
        tSearch.e_Search = text;
        tSearch.e_SearchChange();
        show_results();
    });
    connect(l_Results, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0)
            return;
        tSearch.ItemIndex = row;
        show_selection();
    });
    connect(l_Results, &QListWidget::itemDoubleClicked, this, [this] { go_to(); });
    connect(b_GoTo, &QPushButton::clicked, this, [this] { go_to(); });
}

bool TtSearch::run(int tag, const std::vector<SearchEstimate> &estimates)
{
    tSearch.Tag = tag;
    tSearch.FormShow(estimates);
    // The state is already set up, so the text is written with the handler held back;
    // show_results() then does the drawing the handler would have done.
    filling_ = true;
    e_Search->setText(tSearch.e_Search);
    e_Search->selectAll();
    filling_ = false;
    show_results();
    e_Search->setFocus();
    return exec() == QDialog::Accepted;
}

void TtSearch::show_results()
{
    // Clearing and refilling move the list's current row; unguarded, that would overwrite
    // `tSearch.ItemIndex`. The flag is no counter and show_selection() lowers it, so the rebuild
    // has to be finished before that call.
    filling_ = true;
    l_Results->clear();
    for (int i = 0; i < tSearch.result_count(); ++i) {
        auto *item = new QListWidgetItem(tSearch.result_display(i), l_Results);
        item->setSizeHint(QSize(0, result_item_height));
    }
    filling_ = false;
    b_GoTo->setEnabled(tSearch.b_GoTo_Enabled());
    show_selection();
}

void TtSearch::show_selection()
{
    filling_ = true;
    l_Results->setCurrentRow(tSearch.ItemIndex);
    filling_ = false;
    sb->setText(tSearch.status_text());
}

int TtSearch::page() const
{
    // A viewport of 300 px gives 300 / 18 = 16.7, rounded to 17, less one row kept in view: 16.
    // The lower bound stops a very small list from giving -1.
    return std::max(qRound(double(l_Results->viewport()->height()) / result_item_height) - 1, 0);
}

void TtSearch::go_to()
{
    // Reached by double click and Enter as well as by the button, so the button's disabled look is
    // not enough of a guard.
    if (!tSearch.b_GoTo_Enabled() || tSearch.ItemIndex < 0)
        return;
    tSearch.b_GoToClick();
    accept();
}

bool TtSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != e_Search && watched != l_Results))
        return QDialog::eventFilter(watched, event);
    auto *key_event = static_cast<QKeyEvent *>(event);
    const auto key = search_key(key_event->key());
    if (!key)
        return QDialog::eventFilter(watched, event);
    const bool ctrl = key_event->modifiers() & Qt::ControlModifier;
    const ProjectSearch::Outcome outcome = watched == e_Search ? tSearch.e_SearchKeyDown(*key, ctrl, page())
                                                               : tSearch.l_ResultsKeyDown(*key, page());
    // The key may have moved the selection, so it is drawn before the outcome closes the dialog.
    show_selection();
    if (outcome == ProjectSearch::Outcome::Close)
        reject();
    else if (outcome == ProjectSearch::Outcome::GoTo)
        go_to();
    // Left and Right stay with the search box's cursor only when there are no results.
    return !(watched == e_Search && (*key == ProjectSearch::Key::Left || *key == ProjectSearch::Key::Right) &&
             tSearch.result_count() == 0);
}

/*
 * Runs the modal dialog that lists the pipe systems of biezacy_projekt and changes them. The
 * project and the global tPipeSystem hold the state; the widget list is a copy of
 * tPipeSystem.lb_System.Items. Button handlers pass the selected row on through
 * tPipeSystem.lb_System.ItemIndex, call the shared actions and then rebuild the widget with
 * show_list. The delegate draws a row straight from biezacy_projekt.typoszeregi by its row number,
 * so list rows and project entries have to keep the same order.
 */
#include "objects/ui/tpipesystem.h"

#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "objects/pipe_system_actions.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"
#include "platform/colour_text.h"
#include "platform/ui.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A pipe system: its colour swatch, "name [producer]", bold when it is the current
// profile's default.
class SystemLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const size_t i = size_t(index.row());
        // The row number comes from the widget and not from the project, so a row past the last
        // system gets its background only.
        if (i >= biezacy_projekt.typoszeregi.size())
            return;
        const mat_rura_typosz &t = biezacy_projekt.typoszeregi[i];
        painter->fillRect(QRect(option.rect.left() + 2, option.rect.top() + 2, 14, option.rect.height() - 3),
                          platform::colour_to_qcolor(t.dane_dodatkowe.kolor));
        QFont font = option.font;
        // A negative main_typosz_id means the profile has no default, so nothing is bold. The
        // profile index is checked first because odcinki may be empty.
        font.setBold(aktywny_profil < odcinki.size() && odcinki[aktywny_profil].main_typosz_id >= 0 &&
                     odcinki[aktywny_profil].main_typosz_id == t.dane_glowne.indeks);
        painter->setFont(font);
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        // The text starts 20 pixels in, clear of the swatch that covers pixels 2 to 15. The
        // two-argument arg() fills both places in one pass, so a "%2" inside a name stays as
        // typed.
        painter->drawText(option.rect.adjusted(20, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          QStringLiteral("%1 [%2]").arg(t.dane_glowne.nazwa, t.dane_dodatkowe.producent));
    }
};

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TtPipeSystem::TtPipeSystem(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tPipeSystem"));
    setWindowTitle(QStringLiteral("Typoszeregi rur w projekcie"));
    resize(560, 360);
    lb_System = new QListWidget(this);
    lb_System->setObjectName(QStringLiteral("lb_System"));
    // setItemDelegate does not take ownership; the list as parent deletes the delegate.
    lb_System->setItemDelegate(new SystemLineDelegate(lb_System));
    lb_System->installEventFilter(this);
    a_Add = button(this, "a_Add", QStringLiteral("Dodaj..."));
    a_Edit = button(this, "a_Edit", QStringLiteral("Edytuj..."));
    a_Delete = button(this, "a_Delete", QStringLiteral("Usuń..."));
    a_SetAsDefault = button(this, "a_SetAsDefault", QStringLiteral("Domyślny dla profilu"));
    a_SetAsDefaultForAllTheSameType = button(this, "a_SetAsDefaultForAllTheSameType", QStringLiteral("Domyślny dla typu sieci"));
    a_SetAsDefaultForAll = button(this, "a_SetAsDefaultForAll", QStringLiteral("Domyślny dla wszystkich"));
    auto *close = button(this, "b_Close", QStringLiteral("Zamknij"));
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {a_Add, a_Edit, a_Delete, a_SetAsDefault, a_SetAsDefaultForAllTheSameType, a_SetAsDefaultForAll})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(close);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lb_System, 1);
    layout->addLayout(side);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(a_Add, &QPushButton::clicked, this, &TtPipeSystem::add);
    connect(a_Edit, &QPushButton::clicked, this, &TtPipeSystem::edit);
    // The clicked item is dropped from the signal; edit() reads the current row, which the click
    // has already set.
    connect(lb_System, &QListWidget::itemDoubleClicked, this, &TtPipeSystem::edit);
    connect(a_Delete, &QPushButton::clicked, this, [this] {
        tPipeSystem.lb_System.ItemIndex = lb_System->currentRow();
        usun(lb_System->currentRow());
        show_list();
    });
    // The "::" is needed because the button member a_SetAsDefault hides the free function of the
    // same name inside the class.
    connect(a_SetAsDefault, &QPushButton::clicked, this, [this] {
        tPipeSystem.lb_System.ItemIndex = lb_System->currentRow();
        ::a_SetAsDefault();
        show_list();
    });
    // The flag picks the reach of the default: false for the network type, true for all profiles.
    connect(a_SetAsDefaultForAllTheSameType, &QPushButton::clicked, this, [this] {
        tPipeSystem.lb_System.ItemIndex = lb_System->currentRow();
        SetAsDefault(false);
        show_list();
    });
    connect(a_SetAsDefaultForAll, &QPushButton::clicked, this, [this] {
        tPipeSystem.lb_System.ItemIndex = lb_System->currentRow();
        SetAsDefault(true);
        show_list();
    });
    connect(lb_System, &QListWidget::currentRowChanged, this,
            [](int row) { tPipeSystem.lb_System.ItemIndex = row; });
}

int TtPipeSystem::run()
{
    tPipeSystem.Visible = true;
    // Both states are worked out once per run, before exec(), and are not refreshed while the
    // dialog is open.
    a_SetAsDefaultForAll->setEnabled(set_for_all_enabled());
    a_SetAsDefaultForAllTheSameType->setEnabled(set_for_type_enabled());
    // odswiez() goes before show_list(), which copies the Items as they stand at that moment.
    tPipeSystem.odswiez();
    show_list();
    const int result = exec();
    pipe_systems_closed();
    return result;
}

void TtPipeSystem::show_list()
{
    // Without the blocker, clear() would report row -1 through currentRowChanged, and the handler
    // would overwrite ItemIndex before the last line here reads it to restore the selection.
    const QSignalBlocker block(lb_System);
    lb_System->clear();
    lb_System->addItems(tPipeSystem.lb_System.Items);
    lb_System->setCurrentRow(tPipeSystem.lb_System.ItemIndex);
}

void TtPipeSystem::add()
{
    // The limit is tested before the library browser opens, so the user does not pick a system
    // that cannot be added.
    if (biezacy_projekt.typoszeregi.size() >= size_t(max_pipe_systems)) {
        platform::ui().notice(pipe_systems_limit_text());
        return;
    }
    if (run_object_browser(this, 0, QStringLiteral("pipe"), pipe_system_search_text(topcje.cb_Language == 0)) ==
        QDialog::Accepted)
        pipe_system_added();
    show_list();
}

void TtPipeSystem::edit()
{
    const int row = lb_System->currentRow();
    if (row < 0 || size_t(row) >= biezacy_projekt.typoszeregi.size())
        return;
    tPipeSystem.lb_System.ItemIndex = row;
    // The id is kept across the edit because main_typosz_id of a profile refers to a system by it;
    // with another id the profile would lose its default.
    const int32_t id = biezacy_projekt.typoszeregi[size_t(row)].dane_glowne.indeks;
    TtObjectProp editor(this);
    // The size is tested again because the editor has run since the first test.
    if (editor.run_project(QStringLiteral("pipe"), -1) == QDialog::Accepted && size_t(row) < biezacy_projekt.typoszeregi.size()) {
        biezacy_projekt.typoszeregi[size_t(row)].dane_glowne.indeks = id;
        if (aktywny_profil < odcinki.size())
            przelicz(aktywny_profil, false, GridSlot::all());
    }
    // Runs after a cancelled edit too, so the list is rebuilt in both cases.
    tPipeSystem.odswiez();
    show_list();
}

bool TtPipeSystem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lb_System && event->type() == QEvent::KeyPress) {
        // Returning true consumes the key. Otherwise Enter would go on to the dialog, which may
        // press its default button. Delete goes through the button's click(), so it shares that
        // handler and does nothing while the button is disabled.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: edit(); return true;
        case Qt::Key_Delete: a_Delete->click(); return true;
        case Qt::Key_Insert: add(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int run_pipe_systems(QWidget *parent)
{
    TtPipeSystem window(parent);
    return window.run();
}

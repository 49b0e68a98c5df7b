/*
 * Builds the modal form in which a user describes a change to many cell values, and moves the
 * choices between its controls and the shared state tNewValue. run() prepares that state, load()
 * copies it into the controls, and exec() waits for the user. OK goes through b_OKClick(), which
 * stores the controls back before calling TtNewValue_OK(), since that call is handed only the row
 * range. The state keeps a radio choice as a button id, which equals the button's position in its
 * group.
 */
#include "mainwindow/editing/ui/tnewvalue.h"

#include "files/widgets/ui/text_editors.h"
#include "mainwindow/editing/bulk_change.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds a titled box of radio buttons whose ids are their positions in items, so three items give
// ids 0, 1 and 2. The group comes back through the reference parameter and the buttons are
// appended to the vector, while the box owns them as their Qt parent. Box and group share one
// object name; a button adds its number, as in rg_NewValue_0.
QGroupBox *radio_group(QWidget *parent, const char *name, const QString &title, const QStringList &items,
                       QButtonGroup *&group, bool horizontal, std::vector<QRadioButton *> &buttons)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    QBoxLayout *layout = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        button->setObjectName(QString::fromLatin1(name) + "_" + QString::number(i));
        // Without an explicit id QButtonGroup hands out negative ones, and load() could not find a
        // button by the number kept in the state.
        group->addButton(button, i);
        layout->addWidget(button);
        buttons.push_back(button);
    }
    return box;
}

} // namespace

TtNewValue::TtNewValue(QWidget *parent) : QDialog(parent)
{
    setObjectName("tNewValue");
    setWindowTitle(QString::fromUtf8("Zmiana wartości"));
    auto *layout = new QVBoxLayout(this);
    // Only the second button of range and of profiles is kept, because its caption comes from the
    // state; values is there just to fill the parameter.
    std::vector<QRadioButton *> range, profiles, values;
    layout->addWidget(radio_group(this, "rg_ChangeInSelection_Column", QString::fromUtf8("Zmień w: "),
                                  {QString::fromUtf8("zaznaczeniu"), QString()}, rg_ChangeInSelection_Column, false,
                                  range));
    column_item = range[1];
    gb_ChangeInCurrent_All = radio_group(this, "rg_ChangeInCurrent_All", QString(),
                                         {QString::fromUtf8("bieżącym profilu"), QString(),
                                          QString::fromUtf8("wszystkich profilach")},
                                         rg_ChangeInCurrent_All, false, profiles);
    profiles_item = profiles[1];
    layout->addWidget(gb_ChangeInCurrent_All);
    gb_NewValue = radio_group(this, "rg_NewValue", QString::fromUtf8("Nowa wartość: "),
                              {QString::fromUtf8("jak poniżej"), QString::fromUtf8("pomnóż przez"),
                               QString::fromUtf8("zmień o")},
                              rg_NewValue, true, values);
    layout->addWidget(gb_NewValue);
    e_NewValue = new LineEdit(this);
    e_NewValue->setObjectName("e_NewValue");
    layout->addWidget(e_NewValue);
    gb_Conditions = new QGroupBox(QString::fromUtf8("Tylko jeżeli obecna wartość jest"), this);
    gb_Conditions->setObjectName("gb_Conditions");
    auto *conditions = new QVBoxLayout(gb_Conditions);
    auto *checks = new QHBoxLayout;
    cb_CondLowerThan = new QCheckBox(QString::fromUtf8("mniejsza niż"), gb_Conditions);
    cb_CondLowerThan->setObjectName("cb_CondLowerThan");
    cb_CondEqual = new QCheckBox(QString::fromUtf8("równa"), gb_Conditions);
    cb_CondEqual->setObjectName("cb_CondEqual");
    cb_CondBiggerThan = new QCheckBox(QString::fromUtf8("większa niż"), gb_Conditions);
    cb_CondBiggerThan->setObjectName("cb_CondBiggerThan");
    checks->addWidget(cb_CondLowerThan);
    checks->addWidget(cb_CondEqual);
    checks->addWidget(cb_CondBiggerThan);
    conditions->addLayout(checks);
    e_CurrentValue = new LineEdit(gb_Conditions);
    e_CurrentValue->setObjectName("e_CurrentValue");
    conditions->addWidget(e_CurrentValue);
    layout->addWidget(gb_Conditions);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_OK = new QPushButton(QString::fromUtf8("&OK"), this);
    b_OK->setObjectName("b_OK");
    b_OK->setDefault(true);
    b_Cancel = new QPushButton(QString::fromUtf8("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    buttons->addWidget(b_OK);
    buttons->addWidget(b_Cancel);
    layout->addLayout(buttons);

    e_NewValue->installEventFilter(this);
    e_CurrentValue->installEventFilter(this);
    // idClicked comes from a user's click and not from setChecked(), so load() does not set this
    // off. The new id has to be in the state before rg_ChangeInSelection_ColumnClick(), which
    // takes no argument, and the enabled flag is read back after it.
    connect(rg_ChangeInSelection_Column, &QButtonGroup::idClicked, this, [this](int id) {
        tNewValue.rg_ChangeInSelection_Column = id;
        rg_ChangeInSelection_ColumnClick();
        gb_ChangeInCurrent_All->setEnabled(tNewValue.rg_ChangeInCurrent_All_Enabled);
    });
    connect(b_OK, &QPushButton::clicked, this, &TtNewValue::b_OKClick);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Passes a typed character through e_NewValueKeyPress() before either edit sees it. If another
// character comes back, that one is inserted and the original key press is stopped; otherwise the
// edit handles the key as usual.
bool TtNewValue::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().size() == 1) {
            const QChar typed = key->text()[0];
            const QChar taken = e_NewValueKeyPress(typed);
            if (taken != typed) {
                // insert() replaces selected text, as typing would, so a value selected by load()
                // is overwritten here too.
                edit->insert(QString(taken));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The window is translated as it shows; the items that name the column and the profile
// are the program's.
void TtNewValue::showEvent(QShowEvent *event)
{
    column_item->setText(tNewValue.column_item);
    profiles_item->setText(tNewValue.profiles_item);
    QDialog::showEvent(event);
}

// Stored ids must belong to existing buttons (0 or 1 for the first group, 0 to 2 for the other
// two), as button() gives a null pointer for an unknown id.
void TtNewValue::load()
{
    rg_ChangeInSelection_Column->button(tNewValue.rg_ChangeInSelection_Column)->setChecked(true);
    column_item->setText(tNewValue.column_item);
    rg_ChangeInCurrent_All->button(tNewValue.rg_ChangeInCurrent_All)->setChecked(true);
    profiles_item->setText(tNewValue.profiles_item);
    gb_ChangeInCurrent_All->setEnabled(tNewValue.rg_ChangeInCurrent_All_Enabled);
    rg_NewValue->button(tNewValue.rg_NewValue)->setChecked(true);
    gb_NewValue->setEnabled(tNewValue.rg_NewValue_Enabled);
    e_NewValue->setText(tNewValue.e_NewValue);
    e_NewValue->selectAll();
    cb_CondLowerThan->setChecked(tNewValue.cb_CondLowerThan);
    cb_CondLowerThan->setEnabled(tNewValue.cb_CondLowerThan_Enabled);
    cb_CondEqual->setChecked(tNewValue.cb_CondEqual);
    cb_CondBiggerThan->setChecked(tNewValue.cb_CondBiggerThan);
    cb_CondBiggerThan->setEnabled(tNewValue.cb_CondBiggerThan_Enabled);
    e_CurrentValue->setText(tNewValue.e_CurrentValue);
}

// The reverse of load(), without the captions and enabled flags, which the user cannot edit.
// checkedId() would be -1 with no button checked, but load() has checked one in each group and an
// exclusive group keeps one checked.
void TtNewValue::store()
{
    tNewValue.rg_ChangeInSelection_Column = rg_ChangeInSelection_Column->checkedId();
    tNewValue.rg_ChangeInCurrent_All = rg_ChangeInCurrent_All->checkedId();
    tNewValue.rg_NewValue = rg_NewValue->checkedId();
    tNewValue.e_NewValue = e_NewValue->text();
    tNewValue.cb_CondLowerThan = cb_CondLowerThan->isChecked();
    tNewValue.cb_CondEqual = cb_CondEqual->isChecked();
    tNewValue.cb_CondBiggerThan = cb_CondBiggerThan->isChecked();
    tNewValue.e_CurrentValue = e_CurrentValue->text();
}

// When TtNewValue_OK() returns false the dialog stays open with the entries as typed, and the
// focus returns to the new value.
void TtNewValue::b_OKClick()
{
    store();
    if (TtNewValue_OK(first_row_, last_row_))
        accept();
    else
        e_NewValue->setFocus();
}

// TtNewValue_FormShow() has to precede load(), or the controls would show the state as it was
// before that call. The rows are kept in members because OK needs them later, while exec() is
// running.
bool TtNewValue::run(int first_row, int last_row)
{
    first_row_ = first_row;
    last_row_ = last_row;
    TtNewValue_FormShow();
    load();
    e_NewValue->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    // On acceptance b_OKClick() has already stored the controls, before the change ran.
    if (!accepted)
        store(); // the controls keep what the user left in them
    return accepted;
}

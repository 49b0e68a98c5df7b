#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/widgets/ui/after_event.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_panel_fields.h"
#include "mainwindow/ui/profile_panel_widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

void ProfilePanelWidget::connect_controls()
{
    connect(cb_NetworkType, &QComboBox::activated, this, [](int item) {
        Form1.cb_NetworkType = item;
        cb_NetworkTypeChange();
    });
    for (QRadioButton *rb : {rb_FlowDirectionLR, rb_FlowDirectionRL})
        connect(rb, &QRadioButton::clicked, this, [this] {
            Form1.rb_FlowDirectionLR = rb_FlowDirectionLR->isChecked();
            Form1.rb_FlowDirectionRL = rb_FlowDirectionRL->isChecked();
            rb_FlowDirectionClick();
        });
    connect(manually_value_, &QButtonGroup::idClicked, this, [](int item) {
        Form1.rg_ManuallyValue = item;
        rg_ManuallyValueClick(false);
    });
    connect(manually_distance_, &QButtonGroup::idClicked, this, [](int item) {
        Form1.rg_ManuallyValueDistance = item;
        rg_ManuallyValueClick(true);
    });
    connect(ordinate_mode_, &QButtonGroup::idClicked, this, [](int item) {
        Form1.rg_PipeOrdinateMode = item;
        rg_PipeOrdinateModeClick();
    });
    connect(cb_CalculateTerrainFromDepth, &QCheckBox::clicked, this, [](bool on) {
        Form1.cb_CalculateTerrainFromDepth = on;
        cb_CalculateTerrainFromDepthClick();
    });
    connect(cb_PipellTerrain, &QCheckBox::clicked, this, [this](bool on) {
        Form1.cb_PipellTerrain = on;
        if (cb_PipellTerrainClick(true))
            emit grid_focus_wanted();
    });
    connect(cb_CompareLevel, &QCheckBox::clicked, this, [](bool on) {
        Form1.cb_CompareLevel = on;
        cb_CompareLevelClick();
    });
    connect(cb_CustomXScale, &QCheckBox::clicked, this, [](bool on) {
        Form1.cb_CustomXScale = on;
        cb_CustomXScaleClick();
    });
}

void ProfilePanelWidget::connect_fields()
{
    for (QLineEdit *edit : {e_CompareLevel, e_ProfileXScale, e_StartX, e_StartY, e_StartAngle}) {
        const PanelField field = field_of(edit);
        // The typing in the field ends an undo step once the field is left.
        connect(edit, &QLineEdit::editingFinished, this, [] { panel_field_left(); });
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            // What is typed goes to the profile shown: the field is that profile's now.
            field_profile_ = aktywny_profil < odcinki.size() ? int(odcinki[aktywny_profil].idp) : -1;
            field_text(field) = text;
            e_CompareLevelChange(field);
            if (on_field_edited)
                on_field_edited();
        });
        // After Return the field is left once the key is done with, so that leaving it
        // runs after the Return's own end of editing, not within it.
        // Only while the profile of the Return is still the one shown.
        connect(edit, &QLineEdit::returnPressed, this, [this, field] {
            const int idp = field_profile_;
            QTimer::singleShot(0, this, [this, field, idp] {
                if (aktywny_profil < odcinki.size() && int(odcinki[aktywny_profil].idp) == idp &&
                    panel_field_enter(field) == PanelFieldEnter::focus_grid)
                    emit grid_focus_wanted();
            });
        });
    }
    // A start value of the drawing (X, Y, the angle) confirmed by Return or left by Tab
    // with another text than it had makes the preview anew at once, keeping its view.
    for (QLineEdit *edit : {e_StartX, e_StartY, e_StartAngle})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->text() == edit->property("drawn_text").toString())
                return;
            edit->setProperty("drawn_text", edit->text());
            after_leaving([this] { emit preview_remake_wanted(); });
        });
    connect(e_CompareLevel, &QLineEdit::editingFinished, this, [this] { after_leaving(e_CompareLevelExit); });
    connect(e_ProfileXScale, &QLineEdit::editingFinished, this, [this] { after_leaving(e_ProfileXScaleExit); });
}

void ProfilePanelWidget::after_leaving(const std::function<void()> &exit)
{
    const int idp = field_profile_;
    after_event(this, [exit, idp] {
        if (aktywny_profil < odcinki.size() && int(odcinki[aktywny_profil].idp) == idp)
            exit();
    });
}

PanelField ProfilePanelWidget::field_of(const QObject *edit) const
{
    return static_cast<PanelField>(edit->property("panel_field").toInt());
}

// The key filters of the number fields: decimal numbers, or whole numbers without a sign
// for the X scale. Shortcuts (copy, paste) pass; a pasted text that is no number gets its
// message when it is stored.
bool ProfilePanelWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::FocusIn) {
        field_profile_ = aktywny_profil < odcinki.size() ? int(odcinki[aktywny_profil].idp) : -1;
        edit->setProperty("drawn_text", edit->text()); // what the preview was made with
    }
    if (!edit || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key_event = static_cast<QKeyEvent *>(event);
    const QString text = key_event->text();
    if (text.size() != 1 || (text[0] < QChar(0x20) && text[0] != QChar(8)) ||
        key_event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar key = text[0];
    QChar taken;
    if (field_of(edit) == PanelField::e_ProfileXScale)
        taken = key == QChar('-') ? QChar(0) : filtr_calkowitej(key);
    else
        taken = filtr_liczby(key, edit->text());
    if (taken.isNull())
        return true;
    if (taken == key)
        return false;
    edit->insert(QString(taken)); // "." or "," typed as the system separator
    return true;
}

void ProfilePanelWidget::sync_radio(QButtonGroup *buttons, int item)
{
    const QSignalBlocker blocker(buttons);
    if (QAbstractButton *button = buttons->button(item)) {
        button->setChecked(true);
        return;
    }
    // An item outside the group: no button is shown checked.
    buttons->setExclusive(false);
    for (QAbstractButton *button : buttons->buttons())
        button->setChecked(false);
    buttons->setExclusive(true);
}

void ProfilePanelWidget::sync_field(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text) {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
}

void ProfilePanelWidget::sync()
{
    const Form1State &f = Form1;
    {
        const QSignalBlocker blocker(cb_NetworkType);
        const QStringList names = network_type_names();
        for (int i = 0; i < cb_NetworkType->count() && i < names.size(); ++i)
            cb_NetworkType->setItemText(i, names[i]);
        cb_NetworkType->setCurrentIndex(f.cb_NetworkType);
    }
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             rb_FlowDirectionLR, rb_FlowDirectionRL, cb_CalculateTerrainFromDepth, cb_PipellTerrain,
             cb_CompareLevel, cb_CustomXScale})
        b->blockSignals(true);
    rb_FlowDirectionLR->setChecked(f.rb_FlowDirectionLR);
    rb_FlowDirectionRL->setChecked(f.rb_FlowDirectionRL);
    cb_CalculateTerrainFromDepth->setChecked(f.cb_CalculateTerrainFromDepth);
    cb_PipellTerrain->setChecked(f.cb_PipellTerrain);
    cb_CompareLevel->setChecked(f.cb_CompareLevel);
    cb_CustomXScale->setChecked(f.cb_CustomXScale);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             rb_FlowDirectionLR, rb_FlowDirectionRL, cb_CalculateTerrainFromDepth, cb_PipellTerrain,
             cb_CompareLevel, cb_CustomXScale})
        b->blockSignals(false);
    sync_radio(manually_value_, f.rg_ManuallyValue);
    sync_radio(manually_distance_, f.rg_ManuallyValueDistance);
    sync_radio(ordinate_mode_, f.rg_PipeOrdinateMode);
    sync_field(e_CompareLevel, f.e_CompareLevel);
    sync_field(e_ProfileXScale, f.e_ProfileXScale);
    sync_field(e_StartX, f.e_StartX);
    sync_field(e_StartY, f.e_StartY);
    sync_field(e_StartAngle, f.e_StartAngle);
    rg_ManuallyValue->setEnabled(rg_ManuallyValue_enabled());
    cb_CalculateTerrainFromDepth->setEnabled(cb_CalculateTerrainFromDepth_enabled());
    e_CompareLevel->setEnabled(e_CompareLevel_enabled());
    e_ProfileXScale->setEnabled(e_ProfileXScale_enabled());
    e_StartAngle->setEnabled(f.CR == 2);
    sync_descriptions();
}

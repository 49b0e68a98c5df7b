// The label settings of the preview group: the three label lists of the scheme and the
// label patterns of crossings and protective tubes with their "Jak w edytorze" boxes.
#include "core/state/form1_state.h"
#include "files/open_save/project_step_settings.h"
#include "files/options/value_lists.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/grid/value_list_popup.h"
#include "mainwindow/ui/profile_panel_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <array>

namespace {

// A list of the group and the Form1 member that keeps its text.
struct DescriptionList {
    QComboBox *box;
    QString *text;
    int value_list;
};

// A pattern field with its box and the members behind them.
struct PatternField {
    QLineEdit *edit;
    QCheckBox *like_editor;
    QString *text;
    bool *like_editor_on;
};

std::array<DescriptionList, 3> description_lists(ProfilePanelWidget &w)
{
    Form1State &f = Form1;
    return {{{w.cb_NodeDescription, &f.cb_NodeDescription, preview_node_list},
             {w.cb_NodeWithSumpDescription, &f.cb_NodeWithSumpDescription, preview_node_with_sump_list},
             {w.cb_SectionDescription, &f.cb_SectionDescription, preview_section_list}}};
}

std::array<PatternField, 2> pattern_fields(ProfilePanelWidget &w)
{
    Form1State &f = Form1;
    return {{{w.e_CrossingDescription, w.cb_CrossingDescLikeInEditor, &f.e_CrossingDescription,
              &f.cb_CrossingDescLikeInEditor},
             {w.e_ProtectingPipeDescription, w.cb_ProtectingPipeDescLikeInEditor, &f.e_ProtectingPipeDescription,
              &f.cb_ProtectingPipeDescLikeInEditor}}};
}

} // namespace

void ProfilePanelWidget::build_descriptions(QGroupBox *group, QGridLayout *grid, int row)
{
    const auto list = [&](const char *name, const char *label, const char *caption) {
        auto *box = new QComboBox(group);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("tag", 100); // its items are the user's patterns
        make_editable(box);
        box->setInsertPolicy(QComboBox::NoInsert);
        auto *title = new QLabel(QString::fromUtf8(caption), group);
        title->setObjectName(QString::fromLatin1(label));
        title->setBuddy(box);
        grid->addWidget(title, row++, 0, 1, 2);
        grid->addWidget(box, row++, 0, 1, 2);
        return box;
    };
    cb_NodeDescription = list("cb_NodeDescription", "l_NodeDescription", "Opi&s węzła:");
    cb_NodeWithSumpDescription =
        list("cb_NodeWithSumpDescription", "l_NodeWithSumpDescription", "Opis węzł&a ze studzienką:");
    cb_SectionDescription = list("cb_SectionDescription", "l_SectionDescription", "Opis odcinka:");
    const auto pattern = [&](const char *name, const char *label, const char *caption, const char *box_name,
                             QCheckBox *&box) {
        auto *edit = new LineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setProperty("tag", 100); // holds a pattern
        auto *title = new QLabel(QString::fromUtf8(caption), group);
        title->setObjectName(QString::fromLatin1(label));
        title->setBuddy(edit);
        box = new QCheckBox(QStringLiteral("Jak w edytorze"), group);
        box->setObjectName(QString::fromLatin1(box_name));
        grid->addWidget(title, row, 0);
        grid->addWidget(box, row++, 1);
        grid->addWidget(edit, row++, 0, 1, 2);
        return edit;
    };
    e_CrossingDescription = pattern("e_CrossingDescription", "l_CrossingDescription", "Opis koliz&ji:",
                                    "cb_CrossingDescLikeInEditor", cb_CrossingDescLikeInEditor);
    e_ProtectingPipeDescription =
        pattern("e_ProtectingPipeDescription", "l_ProtectingPipeDescription", "Opis rury osłonowej:",
                "cb_ProtectingPipeDescLikeInEditor", cb_ProtectingPipeDescLikeInEditor);
}

void ProfilePanelWidget::connect_descriptions()
{
    for (const DescriptionList &l : description_lists(*this)) {
        // The customising entry is never a label: the list goes back to its first entry,
        // a change of the label like any other (a step of its own), and the options dialog
        // opens on the value list.
        connect(l.box, &QComboBox::activated, this, [this, l](int index) {
            if (index != l.box->count() - 1)
                return;
            label_step(l.box, l.box, [&] {
                const QSignalBlocker blocker(l.box);
                l.box->setCurrentIndex(0);
                *l.text = l.box->currentText();
            });
            ++label_typing_;
            emit value_list_customise_wanted(l.value_list);
        });
        connect(l.box, &QComboBox::currentTextChanged, this, [this, l](const QString &text) {
            if (l.box->currentIndex() != l.box->count() - 1 || text != l.box->itemText(l.box->count() - 1))
                label_step(l.box, l.box, [&] { *l.text = text; });
        });
        connect(l.box->lineEdit(), &QLineEdit::editingFinished, this, [this] { ++label_typing_; });
    }
    for (const PatternField &p : pattern_fields(*this)) {
        connect(p.edit, &QLineEdit::textEdited, this,
                [this, p](const QString &text) { label_step(p.edit, p.edit, [&] { *p.text = text; }); });
        connect(p.edit, &QLineEdit::editingFinished, this, [this] { ++label_typing_; });
        connect(p.like_editor, &QCheckBox::clicked, this, [this, p](bool on) {
            label_step(p.edit, p.like_editor, [&] { *p.like_editor_on = on; });
            p.edit->setEnabled(!on);
            emit preview_remake_wanted();
        });
    }
}

void ProfilePanelWidget::label_step(QWidget *field, QObject *control, const std::function<void()> &change)
{
    // Named by the field's caption.
    QString name;
    for (const QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == field)
            name = label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    // The keys of one typing in one field make one step.
    run_settings_step(name, change, QStringLiteral("labels %1 %2").arg(control->objectName()).arg(label_typing_));
}

void ProfilePanelWidget::sync_descriptions()
{
    const Form1State &f = Form1;
    for (const DescriptionList &l : description_lists(*this)) {
        const QSignalBlocker blocker(l.box);
        // The list's values, then the customising entry ("dostosuj listę...").
        const QStringList items = najczestsze_wartosci_items(l.value_list) << customise_item_text();
        QStringList shown;
        for (int i = 0; i < l.box->count(); ++i)
            shown << l.box->itemText(i);
        if (shown != items) {
            l.box->clear();
            l.box->addItems(items);
        }
        // A list without a text shows its first entry, the pattern in force.
        const QString shown_text = wzor_opisu_schematu(*l.text, l.value_list);
        if (l.box->currentText() != shown_text)
            l.box->setCurrentText(shown_text);
        l.box->setEnabled(f.CR == 2);
    }
    for (const PatternField &p : pattern_fields(*this)) {
        sync_field(p.edit, *p.text);
        const QSignalBlocker blocker(p.like_editor);
        p.like_editor->setChecked(*p.like_editor_on);
        p.edit->setEnabled(!*p.like_editor_on);
    }
}

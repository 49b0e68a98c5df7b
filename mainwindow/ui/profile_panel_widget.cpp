/*
 * Builds the profile panel once, in the constructor: a column with the data group on top and the
 * preview group below it, then the signal connections. The build helpers create the controls,
 * store them in the members and give each one an object name. Radio buttons and number fields also
 * get a number, a button id or the `panel_field` property, by which the binding code later tells
 * them apart. No value of Form1 is read here; the controls show the profile only after `sync()`.
 */
#include "mainwindow/ui/profile_panel_widget.h"

#include "files/widgets/ui/text_editors.h"
#include "mainwindow/tabs/profile_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int panel_width = 290; // px

QLabel *panel_label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QCheckBox *panel_check_box(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// The order of the steps matters: groups first, then their contents, and the connections last.
ProfilePanelWidget::ProfilePanelWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("Panel_profile");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Must exist before the helpers below run, as `build_type_and_direction`, `radio_group` and
    // `build_levels` take it as the parent of what they make.
    gb_DataPanel = new QGroupBox(QStringLiteral("Profil"), this);
    gb_DataPanel->setObjectName("gb_DataPanel");
    auto *panel = new QVBoxLayout(gb_DataPanel);
    panel->addWidget(build_type_and_direction());
    // The order of the captions is part of the data: the position of the chosen one, 0 to 3 here,
    // is written to `Form1.rg_ManuallyValue`. Moving a caption would change the meaning of the
    // stored number.
    rg_ManuallyValue = radio_group("rg_ManuallyValue", QStringLiteral("Wartość wprowadzana ręcznie"),
                                   {QStringLiteral("Rzędn&a rury"), QStringLiteral("Zagłę&bienie"),
                                    QStringLiteral("&Spadek"), QStringLiteral("Wsz&ystkie")},
                                   manually_value_, false);
    panel->addWidget(rg_ManuallyValue);
    cb_CalculateTerrainFromDepth =
        panel_check_box(gb_DataPanel, "cb_CalculateTerrainFromDepth", QStringLiteral("Oblicz teren z zagłębienia"));
    panel->addWidget(cb_CalculateTerrainFromDepth);
    rg_ManuallyValueDistance = radio_group("rg_ManuallyValueDistance", QString(),
                                           {QStringLiteral("Długość"), QStringLiteral("Odległość")},
                                           manually_distance_, true);
    panel->addWidget(rg_ManuallyValueDistance);
    rg_PipeOrdinateMode = radio_group("rg_PipeOrdinateMode", QStringLiteral("Rzędna rury"),
                                      {QStringLiteral("dna"), QStringLiteral("osi"), QStringLiteral("góry")},
                                      ordinate_mode_, true);
    panel->addWidget(rg_PipeOrdinateMode);
    cb_PipellTerrain = panel_check_box(gb_DataPanel, "cb_PipellTerrain", QStringLiteral("Rura równolegle do terenu"));
    panel->addWidget(cb_PipellTerrain);
    panel->addWidget(build_levels());
    column->addWidget(gb_DataPanel);
    gb_PreviewPanel = build_preview_panel();
    // An explicit hide also keeps the group hidden when the panel itself is shown.
    gb_PreviewPanel->hide(); // the preview page shows it
    column->addWidget(gb_PreviewPanel);
    column->addStretch(1);
    setFixedWidth(panel_width);
    // The connect methods use the button groups and fields made above, so they can't run earlier.
    connect_controls();
    connect_fields();
    connect_descriptions();
}

QWidget *ProfilePanelWidget::build_type_and_direction()
{
    auto *box = new QWidget(gb_DataPanel);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    cb_NetworkType = new QComboBox(box);
    cb_NetworkType->setObjectName("cb_NetworkType");
    // The number of entries is settled here: `sync()` only renames the existing ones and selects
    // by index.
    cb_NetworkType->addItems(network_type_names());
    QLabel *type = panel_label(box, "l_NetworkType", QStringLiteral("Sieć"));
    type->setBuddy(cb_NetworkType);
    grid->addWidget(type, 0, 0);
    grid->addWidget(cb_NetworkType, 0, 1, 1, 2);
    grid->addWidget(panel_label(box, "l_FlowDirection", QStringLiteral("Przepływ")), 1, 0);
    // The two arrows need no button group: radio buttons with the same parent exclude each other,
    // and `box` holds no others.
    rb_FlowDirectionLR = new QRadioButton(QStringLiteral("-->"), box);
    rb_FlowDirectionLR->setObjectName("rb_FlowDirectionLR");
    rb_FlowDirectionLR->setProperty("tag", 100); // an arrow
    rb_FlowDirectionRL = new QRadioButton(QStringLiteral("<--"), box);
    rb_FlowDirectionRL->setObjectName("rb_FlowDirectionRL");
    rb_FlowDirectionRL->setProperty("tag", 100);
    grid->addWidget(rb_FlowDirectionLR, 1, 1);
    grid->addWidget(rb_FlowDirectionRL, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return box;
}

// Makes a titled box of radio buttons and hands their button group back through `buttons`, which
// the box owns. The caller's member is set only by this call.
QGroupBox *ProfilePanelWidget::radio_group(const char *name, const QString &caption, const QStringList &items,
                                           QButtonGroup *&buttons, bool horizontal)
{
    auto *group = new QGroupBox(caption, gb_DataPanel);
    group->setObjectName(QString::fromLatin1(name));
    buttons = new QButtonGroup(group);
    auto *grid = new QGridLayout(group);
    // Without a caption the box has no title above its buttons, so they get a little more room at
    // the top.
    grid->setContentsMargins(8, caption.isEmpty() ? 4 : 2, 8, 4);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], group);
        // The id is the item's position, which `sync_radio` looks up and `idClicked` reports. In
        // the two-column layout item 2 of four goes to row 1, column 0, and item 3 beside it.
        buttons->addButton(button, i);
        // Four items stand two by two, fewer in one row.
        if (horizontal)
            grid->addWidget(button, 0, i);
        else
            grid->addWidget(button, i / 2, i % 2);
    }
    return group;
}

QWidget *ProfilePanelWidget::build_levels()
{
    auto *box = new QWidget(gb_DataPanel);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    cb_CompareLevel = panel_check_box(box, "cb_CompareLevel", QStringLiteral("Poziom porówn. [m n.p.m.]"));
    // The field starts as a child of the panel and moves into `box` when the grid takes it.
    e_CompareLevel = number_field("e_CompareLevel", PanelField::e_CompareLevel);
    cb_CustomXScale = panel_check_box(box, "cb_CustomXScale", QStringLiteral("Skala &X                             1:"));
    e_ProfileXScale = number_field("e_ProfileXScale", PanelField::e_ProfileXScale);
    grid->addWidget(cb_CompareLevel, 0, 0);
    grid->addWidget(e_CompareLevel, 0, 1);
    grid->addWidget(cb_CustomXScale, 1, 0);
    grid->addWidget(e_ProfileXScale, 1, 1);
    grid->setColumnStretch(0, 1);
    return box;
}

// A child of the panel and not of `gb_DataPanel`, so that either group can be shown without the
// other.
QGroupBox *ProfilePanelWidget::build_preview_panel()
{
    auto *group = new QGroupBox(QStringLiteral("Początek rysunku"), this);
    group->setObjectName("gb_PreviewPanel");
    auto *grid = new QGridLayout(group);
    e_StartX = number_field("e_StartX", PanelField::e_StartX);
    e_StartY = number_field("e_StartY", PanelField::e_StartY);
    e_StartAngle = number_field("e_StartAngle", PanelField::e_StartAngle);
    struct Row {
        const char *label;
        const char *caption;
        QLineEdit *edit;
    };
    const Row rows[] = {
        {"l_StartX", "&X:", e_StartX}, {"l_StartY", "&Y:", e_StartY}, {"l_StartAngle", "Kąt:", e_StartAngle}};
    int r = 0;
    // The label uses `r` before the field's line raises it, so both share a row. After three
    // passes `r` is 3, the first free row for `build_descriptions`.
    for (const Row &row : rows) {
        row.edit->setParent(group);
        QLabel *label = panel_label(group, row.label, QString::fromUtf8(row.caption));
        // The buddy makes the caption's "&" letter move the focus to the field.
        label->setBuddy(row.edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.edit, r++, 1);
    }
    build_descriptions(group, grid, r);
    return group;
}

QLineEdit *ProfilePanelWidget::number_field(const char *name, PanelField field)
{
    auto *edit = new LineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setProperty("tag", 100); // holds a value
    // Read back by `field_of` to choose the key filter and the Form1 text the field writes to. A
    // field without it would read as 0 and pass for another one.
    edit->setProperty("panel_field", int(field));
    edit->setFixedWidth(70);
    edit->setAlignment(Qt::AlignRight);
    // The panel's `eventFilter` checks the typed keys and, as the focus comes in, notes which
    // profile the field is edited for.
    edit->installEventFilter(this);
    return edit;
}

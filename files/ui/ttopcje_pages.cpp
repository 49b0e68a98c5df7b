/*
 * Builds the controls of the options dialog, page by page, and ties them to the global topcje
 * state. A page method fetches its page's layout by name, then hands helpers such as check, edit,
 * combo and radio an object name, a Polish caption and a reference into topcje; grids are built
 * directly and kept in members of the dialog. State reaches the controls through load() and goes
 * back through store(), so the font folder and language handlers store first, change the state and
 * then load. Where only a label can change, the handlers call refresh_labels() instead. The
 * bindings hold references into topcje, so it must outlive the dialog.
 */
#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/options_dialog/option_grids.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/settings/language_setup.h"
#include "files/styles/drawing_styles_fonts.h"
#include "files/ui/option_grid.h"
#include "files/ui/ttopcje.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The pages of the options dialog, in page order: each control bound to its member of
// the state object, with the captions the program carries in Polish (the language file
// translates them by the controls' names).

namespace {

// The cast is unchecked, so the widget must carry a layout that really is a QBoxLayout, such as a
// QVBoxLayout or QHBoxLayout. A widget without a layout gives null, which a page method would hit
// at its first use. The direct casts of group(...)->layout() further down rest on the same
// condition.
QBoxLayout *box_layout(QWidget *widget) { return static_cast<QBoxLayout *>(widget->layout()); }

// The button comes back without a parent, so the caller has to add it to a layout; once that
// layout belongs to a widget, Qt makes the widget the parent and deletes the button with it. The
// name goes through fromLatin1 and must stay within Latin-1, while the caption is a QString and
// may hold Polish letters.
QToolButton *tool_button(const char *name, const QString &text)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

// Caption becomes the visible text and Hint the tooltip. The value_label callbacks pass members of
// topcje that are read when the callback runs, so running it again shows the current state without
// rebuilding the label.
void show_label(QLabel *label, const TopcjeState::Label &value)
{
    label->setText(value.Caption);
    label->setToolTip(value.Hint);
}

} // namespace

// Meant to run once for a dialog: every step creates new controls, and page_fonts also appends to
// bindings_, so a second call would double them. The steps also set the grid pointers (sag_...),
// cb_listy and mm, so none of these may be used before the step that creates it has run.
void Ttopcje::build_pages()
{
    page_scale();
    page_table();
    page_lines();
    page_fonts();
    page_other();
    page_data_columns();
    page_cross_section();
    page_layers();
    page_auto_fill();
    page_company();
    page_value_lists();
    page_auto_save();
    page_drawing_params();
    page_drawing_params2();
    page_data_table();
    page_warnings();
    page_personnel();
}

// Mixes plain bound controls with two label rows whose buttons act at once. The local t is only a
// shorter name for the global topcje, which is why the callbacks below can name topcje directly
// without capturing anything.
void Ttopcje::page_scale()
{
    QBoxLayout *layout = box_layout(page("ts_Scale"));
    TopcjeState &t = topcje;
    combo(layout, "cb_jedn", QStringLiteral("Jednostka"), t.cb_jedn, TopcjeState::cb_jedn_items());
    auto *fit = row(layout);
    check(fit, "cb_Fit2Page", QStringLiteral("Dopasuj rysunek profilu do strony"), t.cb_Fit2Page);
    // Sits in the same row as the check box above it, because the two settings belong together:
    // fitting the profile to the page and the step by which the X scale may change while doing so.
    edit(fit, "e_skala_krot", QStringLiteral("Zmieniaj skalę \"X\" co:"), t.e_skala_krot, NumberKind::decimal);
    sag_DrawingProperties = new OptionGrid(QStringLiteral("sag_DrawingProperties"), t.sag_DrawingProperties);
    sag_DrawingProperties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sag_DrawingProperties->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Comes to 4 * 20 + 30 = 110 pixels. With both scroll bars switched off the grid has no bar to
    // reach a row that does not fit, so adding rows to sag_DrawingProperties means raising this
    // height too.
    sag_DrawingProperties->setFixedHeight(4 * 20 + 30);
    layout->addWidget(sag_DrawingProperties);
    colour_panel(layout, "p_BackgroundColor", QStringLiteral("Kolor tła"), t.p_BackgroundColor);
    edit(layout, "e_TrimSections", QStringLiteral("Skracaj odcinki dłuższe niż... (rysunek schematu) [m]:"),
         t.e_TrimSections, NumberKind::decimal, 6);
    // The control is limited to 50 to 150 percent, and the tooltip names 100 as the default.
    // spin() returns the box it made, so the tooltip can be chained on without a local variable.
    spin(layout, "se_SymbolSize", QStringLiteral("Rozmiar symboli armatury [%]"), t.se_SymbolSize, 50, 150)
        ->setToolTip(QStringLiteral("Wartość domyślna: 100%"));
    check(layout, "cb_MarkFlowDirect", QStringLiteral("Zaznaczaj kierunek przepływu na rysunkach profilu i schematu"),
          t.cb_MarkFlowDirect);
    // The caption only makes sense as a continuation of the flow direction option above it ("on
    // the scheme drawing, on every section"), so the two have to stay next to each other.
    check(layout, "cb_MarkFlowDirectOnEverySectionOnScheme", QStringLiteral("Na rysunku schematu na każdym odcinku"),
          t.cb_MarkFlowDirectOnEverySectionOnScheme);
    check(layout, "cb_ProfilesNamesOnScheme", QStringLiteral("Umieszczaj nazwy profili na rysunku schematu"),
          t.cb_ProfilesNamesOnScheme);
    check(layout, "cb_AddZOrdinateOnScheme", QStringLiteral("Na rysunku schematu przypisz rzędną rury jako współrzędną Z"),
          t.cb_AddZOrdinateOnScheme);
    auto *infotable = row(layout);
    value_label(infotable, "l_DefaultInfotableChoose", QString(),
                [](QLabel *label) { show_label(label, topcje.l_DefaultInfotableChoose); });
    auto *choose = tool_button("sb_DefaultInfotableChoose", QStringLiteral("..."));
    infotable->addWidget(choose);
    // choose_default_infotable() reports whether something was chosen. On false the labels stay as
    // they are; on true only the labels are refreshed, not the whole dialog, so values typed into
    // other controls but not yet stored are left alone.
    connect(choose, &QToolButton::clicked, this, [this] {
        if (choose_default_infotable())
            refresh_labels();
    });
    auto *settings = row(layout);
    value_label(settings, "l_FileSettings", QString(),
                [](QLabel *label) { show_label(label, topcje.l_FileSettings); });
    auto *clear = tool_button("sb_ClearSettingsFile", QStringLiteral("X"));
    settings->addWidget(clear);
    connect(clear, &QToolButton::clicked, this, &Ttopcje::clear_settings_clicked);
}

// The grid takes the spare height (stretch 1) and the unit settings form one row beneath it:
// distance, slope, and the lines that enter the table on their own when they are not empty.
void Ttopcje::page_table()
{
    QBoxLayout *layout = box_layout(page("ts_Table"));
    TopcjeState &t = topcje;
    // This grid and sag_Lines work on members of the dialog, bands_ and lines_, while the other
    // grids are given a member of topcje. Edits made here are therefore not in topcje by
    // themselves.
    sag_TableContent = new OptionGrid(QStringLiteral("sag_TableContent"), bands_);
    layout->addWidget(sag_TableContent, 1);
    auto *units = row(layout);
    auto *distance = new QVBoxLayout;
    units->addLayout(distance);
    // A check box in spite of its l_ prefix. The object name is the key by which the language file
    // finds the caption, so renaming it would cut it off from its translation.
    check(distance, "l_Distance", QStringLiteral("Odległość"), t.l_Distance);
    combo(distance, "cb_Distance", QString(), t.cb_Distance, TopcjeState::cb_Distance_items());
    distance->addStretch();
    QBoxLayout *slope = static_cast<QBoxLayout *>(group(units, "gb_Gradient", QStringLiteral("Spadek"))->layout());
    // The limit of 5 is stated twice, as the last argument and in the tooltip text, and the
    // translated tooltips repeat it as well, so a change has to reach all of them.
    edit(slope, "e_GradientPrefix", QStringLiteral("Przedrostek:"), t.e_GradientPrefix, NumberKind::text, 5)
        ->setToolTip(QStringLiteral("Przedrostek może się składać z maks. 5 znaków"));
    // The list comes from gradient_mode_items(), which also fills cb_GradientMode on the data
    // columns page. The two members are separate, so drawing and data table can use different
    // units, but reordering the list changes what a stored index means in both.
    combo(slope, "cb_GradientModeDrawing", QStringLiteral("Jednostka:"), t.cb_GradientModeDrawing,
          TopcjeState::gradient_mode_items());
    check(slope, "cb_GradientUnitAfterValue", QStringLiteral("Jednostka po każdej wartości"), t.cb_GradientUnitAfterValue);
    QBoxLayout *automatic =
        static_cast<QBoxLayout *>(group(units, "gb_AutoLines", QStringLiteral("Umieść w tabeli jeżeli niepuste"))->layout());
    check(automatic, "cb_AutoLine", QStringLiteral("\"Linia\" i \"Linia2\""), t.cb_AutoLine);
    check(automatic, "cb_AutoAngle", QStringLiteral("\"Kąt\""), t.cb_AutoAngle);
    check(automatic, "cb_AutoTerrainDesc", QStringLiteral("\"Opis terenu\""), t.cb_AutoTerrainDesc);
    check(automatic, "cb_AutoProjGroundLevel", QStringLiteral("\"Teren proj.\""), t.cb_AutoProjGroundLevel);
}

// The grid gets the spare height and the pipe line options follow it. The first colour choice
// refers to "the table above", so the radio group has to stay below the grid.
void Ttopcje::page_lines()
{
    QBoxLayout *layout = box_layout(page("ts_Lines"));
    TopcjeState &t = topcje;
    sag_Lines = new OptionGrid(QStringLiteral("sag_Lines"), lines_);
    layout->addWidget(sag_Lines, 1);
    check(layout, "cb_1PipeLine", QStringLiteral("Pojedyncza linia rury"), t.cb_1PipeLine);
    edit(layout, "e_DrawAxisFrom", QStringLiteral("Rysuj oś rury od średnicy [mm]"), t.e_DrawAxisFrom, NumberKind::integer);
    // The member holds the choice as a position in this list: 0 is the colour from the table
    // above, 1 the colour from the pipe series, 2 the colour given to the network type. New
    // choices belong at the end, or settings saved earlier would select a different one.
    radio(layout, "rg_PipeLineColor", QStringLiteral("Kolor linii rury taki jak kolor:"), t.rg_PipeLineColor,
          {QStringLiteral("rury z powyższej tabeli"), QStringLiteral("rury w typoszeregu"),
           QStringLiteral("przypisany do typu sieci")});
}

// The folder row decides which fonts are offered, the cb_fonts list shows them, and the two grids
// below assign fonts to drawing elements and to crossings. The list has no helper to bind it,
// because its items change at run time along with the index, so its binding is written out by
// hand.
void Ttopcje::page_fonts()
{
    QBoxLayout *layout = box_layout(page("ts_Fonts"));
    TopcjeState &t = topcje;
    auto *folder = row(layout);
    auto *choose = tool_button("sb_Folder", QStringLiteral("Katalog: "));
    choose->setToolButtonStyle(Qt::ToolButtonTextOnly);
    folder->addWidget(choose);
    value_label(folder, "lab_kat", QString(), [](QLabel *label) {
        label->setText(topcje.lab_kat);
        label->setToolTip(topcje.lab_kat);
    });
    // Cancelling returns an empty path and the handler stops there; the store() already done does
    // no harm, since the controls and the state simply agree.
    connect(choose, &QToolButton::clicked, this, [this] {
        // Has to come first. The load() at the end refills the controls from topcje, so whatever
        // the user has changed on any page since the last store would otherwise be overwritten by
        // the old values.
        store();
        const QString chosen = platform::ui().choose_folder(
            read_lang_msg(QStringLiteral("msg_ChooseFolder"), QStringLiteral("Wybierz katalog")), topcje.lab_kat);
        if (chosen.isEmpty())
            return;
        // The path must be set before laduj_czcionki(), which takes no argument and so can only
        // learn of the new folder from shared state. load() then shows the new folder and the
        // reloaded list together.
        topcje.lab_kat = chosen;
        laduj_czcionki();
        load();
    });
    auto *faces = row(layout);
    auto *face_label = new QLabel(QStringLiteral("Nazwa:"));
    face_label->setObjectName(QStringLiteral("lb_cb_fonts"));
    faces->addWidget(face_label);
    auto *fonts = new QComboBox;
    fonts->setObjectName(QStringLiteral("cb_fonts"));
    fonts->setProperty("tag", 100); // faces and file names, never translated
    fonts->setMinimumWidth(220);
    faces->addWidget(fonts);
    faces->addStretch();
    // A binding is the widget, a function that fills it from topcje and a function that writes it
    // back. Only ItemIndex is written back; the items themselves run one way, from the state to
    // the box. The lambdas capture the pointer by value, since the local variable is gone by the
    // time they run.
    bindings_.push_back({fonts,
                         [fonts] {
                             // The box is rebuilt on each load, and without this the items would
                             // pile up after a change of folder.
                             fonts->clear();
                             for (const QString &item : topcje.cb_fonts.Items) {
                                 fonts->addItem(item);
                                 // A dot is taken as the sign of a file name, which is shown in
                                 // gray: "txt.shx" turns gray while "Arial" keeps the normal
                                 // colour. The test looks only at the text, so a face name with a
                                 // dot in it would turn gray too. count() - 1 is the item just
                                 // added.
                                 if (item.contains(QLatin1Char('.')))
                                     fonts->setItemData(fonts->count() - 1, QColor(Qt::gray), Qt::ForegroundRole);
                             }
                             // Must follow the loop. Qt moves the current index to 0 when the
                             // first item enters an empty box, so an earlier call would be lost;
                             // an ItemIndex of -1 leaves the box with nothing selected.
                             fonts->setCurrentIndex(topcje.cb_fonts.ItemIndex);
                         },
                         [fonts] { topcje.cb_fonts.ItemIndex = fonts->currentIndex(); }});
    sag_Fonts = new OptionGrid(QStringLiteral("sag_Fonts"), t.sag_Fonts);
    sag_Fonts->setMaximumHeight(215);
    layout->addWidget(sag_Fonts);
    check(layout, "cb_CrossingsColorByMediumType", QStringLiteral("Kolor opisu kolizji wg rodzaju medium:"),
          t.cb_CrossingsColorByMediumType);
    sag_CrossingsFonts = new OptionGrid(QStringLiteral("sag_CrossingsFonts"), t.sag_CrossingsFonts);
    layout->addWidget(sag_CrossingsFonts, 1);
    check(layout, "cb_DescriptionOnLeft", QStringLiteral("Opisy rzędnych na profilu z lewej strony"), t.cb_DescriptionOnLeft);
    // The two boxes in this group refer back to the elements listed above ("for the above elements
    // except nodes"), so the group depends on its place under the grids.
    QBoxLayout *like = static_cast<QBoxLayout *>(
        group(layout, "gb_TextInTable",
              QStringLiteral("W tabeli pod profilem, dla ww. elementów poza węzłami, zastosuj zdefiniowane dla nich:"))
            ->layout());
    auto *both = row(like);
    check(both, "cb_TextHeightInTableLikeForType", QStringLiteral("Wysokość"), t.cb_TextHeightInTableLikeForType);
    check(both, "cb_TextColorInTableLikeForType", QStringLiteral("Kolor"), t.cb_TextColorInTableLikeForType);
    both->addStretch();
}

void Ttopcje::page_other()
{
    QBoxLayout *layout = box_layout(page("ts_Other"));
    TopcjeState &t = topcje;
    auto *language = combo(layout, "cb_Language", QStringLiteral("Język / Language:"), t.cb_Language,
                           TopcjeState::cb_Language_items());
    // The same mark that page_fonts puts on its list to keep the items out of translation. The
    // language names have to read the same whichever language is active, so that users can find
    // their own.
    language->setProperty("tag", 100);
    // activated is sent only when the user picks an item, not when code sets the index. The load()
    // inside this handler can therefore reset the box without starting the handler again. Picking
    // the current language again does run it.
    connect(language, &QComboBox::activated, this, [this](int item) {
        store();
        // Set after store(), so the picked item stands whatever store() has just written, and
        // before setup_language(), which is not handed the item and has to find it in the state.
        topcje.cb_Language = item;
        setup_language({std::nullopt, QLocale::system(), katalog_programu});
        load();
    });
    combo(layout, "cb_dokl", QStringLiteral("Dokładność wyświetlania liczb w tabelach:"), t.cb_dokl,
          TopcjeState::cb_dokl_items());
    edit(layout, "e_FileNamePattern", QStringLiteral("Szablon nazwy pliku:"), t.e_FileNamePattern)
        ->setToolTip(QStringLiteral("Szablon nazwy pliku proponowanej przez program"));
    check(layout, "cb_DropUp", QStringLiteral("Dodatnia wartość spadku - rura wznosząca"), t.cb_DropUp);
    check(layout, "cb_ShowSewageTreatTab", QStringLiteral("Pokazuj zakładkę Oczyszczalnia ścieków"), t.cb_ShowSewageTreatTab);
    // Created and bound like the others but hidden, so the option still has a control under its
    // name although the user cannot change it here. Qt keeps a widget hidden explicitly out of
    // sight even when its page is shown.
    check(layout, "cb_RoundingModeE", QStringLiteral("Zaokrąglenia liczb wg \"europejskiego\" algorytmu"), t.cb_RoundingModeE)
        ->setVisible(false);
    check(layout, "cb_SplitPipes", QStringLiteral("Dziel rury na długości handlowe, zgodnie z ustawieniami typoszeregu"),
          t.cb_SplitPipes);
    check(layout, "cb_PrintPreviewMovingByMiddleButton",
          QStringLiteral("Przesuwanie podglądu za pomocą środkowego przycisku myszy (rolki)"),
          t.cb_PrintPreviewMovingByMiddleButton);
    QBoxLayout *crossings = static_cast<QBoxLayout *>(group(layout, "gb_CrossingEditor", QStringLiteral("Edytor kolizji"))->layout());
    check(crossings, "cb_CrossingDepthLikeConst", QStringLiteral("Stałe zagłębienie kolizji w \"Edytorze kolizji\""),
          t.cb_CrossingDepthLikeConst);
    // The stored value is the position in this list: 0 always, 1 only for designed crossings, 2
    // never, which means depth is measured to the existing terrain.
    radio(crossings, "rg_CrossingEditorCalculateDepthToProjGroundLevel",
          QStringLiteral("Zagłębienie licz w stosunku do terenu projektowanego"),
          t.rg_CrossingEditorCalculateDepthToProjGroundLevel,
          {QStringLiteral("Zawsze"), QStringLiteral("Tylko dla kolizji projektowanych"),
           QStringLiteral("Nigdy (licz do terenu istniejącego)")});
    edit(layout, "e_AutoBackdrop",
         QStringLiteral("Uwzględniaj przepad w studzience jeżeli różnica zagłębienia większa niż [mm]:"), t.e_AutoBackdrop,
         NumberKind::integer, 6);
}

// Unit changes on this page take effect at once on the grid above, without waiting for store():
// the handlers pass the new index on directly and then refresh sag_DataTable.
void Ttopcje::page_data_columns()
{
    QBoxLayout *layout = box_layout(page("ts_DataTableColumns"));
    TopcjeState &t = topcje;
    sag_DataTable = new OptionGrid(QStringLiteral("sag_DataTable"), t.sag_DataTable);
    layout->addWidget(sag_DataTable, 1);
    auto *gradient = combo(layout, "cb_GradientMode", QStringLiteral("Jednostka spadku:"), t.cb_GradientMode,
                           TopcjeState::gradient_mode_items());
    connect(gradient, &QComboBox::activated, this, [this](int item) {
        // The unit has to be set before the refresh, or the grid would be redrawn with the
        // previous one.
        data_table_set_gradient_unit(item);
        sag_DataTable->refresh();
    });
    auto *flow = row(layout);
    auto *volume = combo(flow, "cb_FlowUnitV", QStringLiteral("Jednostka przepływu:"), t.cb_FlowUnitV,
                         TopcjeState::cb_FlowUnitV_items());
    auto *time = combo(flow, "cb_FlowUnitT", QStringLiteral("/"), t.cb_FlowUnitT, TopcjeState::cb_FlowUnitT_items());
    flow->setStretch(0, 0); // the two lists side by side, the room after them
    flow->setStretch(1, 0);
    flow->addStretch(1);
    // A flow unit is a pair, volume over time, so both boxes get the same handler and it reads
    // both indexes. Changing only the time from index 0 to 1 while the volume stays at 2 passes
    // (2, 1). Qt has already updated currentIndex() when activated is sent, so the fresh choice is
    // included.
    for (QComboBox *box : {volume, time})
        connect(box, &QComboBox::activated, this, [this, volume, time] {
            data_table_set_flow_unit(volume->currentIndex(), time->currentIndex());
            sag_DataTable->refresh();
        });
}

// Only bound fields, no handlers. The letters in the captions (Ho, Hp, O, I, R) are the dimension
// symbols shown to the user, and translations should keep them the same.
void Ttopcje::page_cross_section()
{
    QBoxLayout *layout = box_layout(page("ts_CrossSection"));
    TopcjeState &t = topcje;
    edit(layout, "e_obsypka", QStringLiteral("Wysokość obsypki [m]: Ho ="), t.e_obsypka, NumberKind::decimal);
    edit(layout, "e_podsypka", QStringLiteral("Wysokość podsypki [m]: Hp ="), t.e_podsypka, NumberKind::decimal);
    edit(layout, "e_SlopeWidthAddition", QStringLiteral("Dodatek do szerokości nasypu [m]: O ="), t.e_SlopeWidthAddition,
         NumberKind::decimal);
    auto *slope = row(layout);
    check(slope, "cb_Slope", QStringLiteral("Nachylenie zbocza nasypu [-]:"), t.cb_Slope);
    edit(slope, "e_Slope", QStringLiteral("i = 1:"), t.e_Slope, NumberKind::decimal);
    // The tooltip lists the placeholders the text may hold: @m for material, @d for diameter, @r
    // for the level of the pipe bottom and @z for its depth. Without a NumberKind the field falls
    // back on the default of edit().
    edit(layout, "e_PipeDescription", QStringLiteral("Opis rury:"), t.e_PipeDescription)
        ->setToolTip(QStringLiteral(
            "Należy wykorzystać zmienne: @m-materiał, @d-średnica, @r-rzędna dna rury, @z-zagłębienie dna rury"));
    edit(layout, "e_SumpWallThickness", QStringLiteral("Grubość ścianki studzienki [m]: I ="), t.e_SumpWallThickness,
         NumberKind::decimal);
    edit(layout, "e_SumpHollow", QStringLiteral("Szerokość rozkopu [m]: R ="), t.e_SumpHollow, NumberKind::decimal);
}

void Ttopcje::page_layers()
{
    QBoxLayout *layout = box_layout(page("ts_Layers"));
    sag_Layers = new OptionGrid(QStringLiteral("sag_Layers"), topcje.sag_Layers);
    layout->addWidget(sag_Layers, 1);
}

// Each row starts with a check box that turns one automatic value on, followed by the rule for it:
// usually a choice between the previous node's value and a fixed one, with the field for the fixed
// value at the end.
void Ttopcje::page_auto_fill()
{
    QBoxLayout *layout = box_layout(page("ts_AutoFill"));
    TopcjeState &t = topcje;
    auto *drop = row(layout);
    check(drop, "cb_Drop", QStringLiteral("Spadek [%]"), t.cb_Drop);
    radio(drop, "rg_AutoDrop", QString(), t.rg_AutoDrop, {QStringLiteral("jak w poprzednim węźle"), QStringLiteral("inny: ")}, 2);
    // Belongs to the second radio choice ("other:"), whose caption ends in a colon because this
    // field follows it. The same pattern repeats in the diameter row.
    edit(drop, "Edit1", QString(), t.Edit1, NumberKind::decimal, 6);
    drop->addStretch();
    auto *diameter = row(layout);
    check(diameter, "cb_Diameter", QStringLiteral("Średnica [mm]"), t.cb_Diameter);
    radio(diameter, "rg_AutoDiameter", QString(), t.rg_AutoDiameter,
          {QStringLiteral("jak w poprzednim węźle"), QStringLiteral("inna: ")}, 2);
    edit(diameter, "e_AutoDiameter", QString(), t.e_AutoDiameter, NumberKind::decimal);
    diameter->addStretch();
    auto *material = row(layout);
    check(material, "cb_Material", QStringLiteral("Materiał"), t.cb_Material)
        ->setToolTip(QStringLiteral("Domyślną nazwą materiału jest pierwsza z listy danych \"Materiały\""));
    check(material, "cb_AutoFillMaterialLikePrevious", QStringLiteral("jak w poprzednim węźle"),
          t.cb_AutoFillMaterialLikePrevious);
    material->addStretch();
    auto *terrain = row(layout);
    check(terrain, "cb_TerrainProj", QStringLiteral("Teren projektowany"), t.cb_TerrainProj);
    radio(terrain, "cb_AutoTerrainProjLikeTerrainExist", QStringLiteral("jak \"Teren istniejący\""),
          t.cb_AutoTerrainProjLikeTerrainExist, {QStringLiteral("jeżeli pusty"), QStringLiteral("zawsze")}, 2);
    terrain->addStretch();
    // Finds the second button ("always") of the group just made: radio() names its buttons after
    // the group with a zero-based suffix, so _1 is the second. The search covers children of this
    // dialog, so it works only after the radio() call and with the page already inside the dialog.
    // Reordering the captions would move the warning to the other choice.
    auto *always = findChild<QRadioButton *>(QStringLiteral("cb_AutoTerrainProjLikeTerrainExist_1"));
    // clicked is sent for a user's click but not when load() checks the button, and isVisible()
    // further keeps the notice from appearing while the dialog is closed. The notice only warns
    // that existing values in the column will be lost; the choice itself stands until the user
    // changes it.
    connect(always, &QRadioButton::clicked, this, [this] {
        if (isVisible())
            platform::ui().notice(read_lang_msg(
                                      QStringLiteral("msg_CurrentSettingsMayDamageExistingData"),
                                      QStringLiteral("Niniejsze ustawienie spowoduje utratę danych istniejących w kolumnie "
                                                     "\"Teren proj.\"%sJeżeli chcesz temu zapobiec przywróć poprzednie "
                                                     "ustawienie opcji."))
                                      .replace(QLatin1String("%s"), QStringLiteral("\r\n")));
    });
    auto *node = row(layout);
    check(node, "cb_Node", QStringLiteral("Węzeł"), t.cb_Node);
    QGroupBox *node_group = group(node, "gb_Node", QString());
    QBoxLayout *node_layout = static_cast<QBoxLayout *>(node_group->layout());
    auto *prefix = row(node_layout);
    radio(prefix, "rg_NodePrefix", QStringLiteral("Przedrostek"), t.rg_NodePrefix,
          {QStringLiteral("Automatyczny"), QStringLiteral("Stały:")}, 2);
    // As with the slope prefix, the limit of 3 characters is given both here and in the tooltip.
    // The field belongs to the "fixed:" choice to its left.
    QLineEdit *prefix_text = edit(prefix, "e_wez", QString(), t.e_wez, NumberKind::text, 3);
    prefix_text->setToolTip(QStringLiteral("Przedrostek może się składać z maks. 3 znaków"));
    prefix_text->setMaximumWidth(60);
    prefix->addStretch();
    check(node_layout, "cb_NodeIncrementation", QStringLiteral("Inkrementacja"), t.cb_NodeIncrementation)
        ->setToolTip(QStringLiteral("Automatyczna numeracja węzłów"));
    check(node_layout, "cb_WholeProjectNodeIncrementation", QStringLiteral("Jedna dla całego projektu"),
          t.cb_WholeProjectNodeIncrementation);
    auto *trench = row(layout);
    check(trench, "cb_TrenchWidth", QStringLiteral("Szerokość wykopu [m]"), t.cb_TrenchWidth);
    radio(trench, "rg_AutoTrenchWidth", QString(), t.rg_AutoTrenchWidth,
          {QStringLiteral("jak w poprzednim węźle"), QStringLiteral("stała:"), QStringLiteral("średnica zwiększona o:")}, 2);
    // Two fields stacked in one column, in the order of the last two radio choices: the first is
    // for the fixed width, the second for the amount added to the diameter. The first choice, the
    // previous node's width, needs no field.
    auto *trench_values = new QVBoxLayout;
    trench->addLayout(trench_values);
    edit(trench_values, "e_szer", QString(), t.e_szer, NumberKind::decimal);
    edit(trench_values, "e_AutoAdd2Diameter", QString(), t.e_AutoAdd2Diameter, NumberKind::decimal);
    trench->addStretch();
    auto *trench_slope = row(layout);
    check(trench_slope, "cb_AutoTrenchSlope", QStringLiteral("Nachylenie ścian 1:"), t.cb_AutoTrenchSlope);
    edit(trench_slope, "e_AutoTrenchSlope", QString(), t.e_AutoTrenchSlope, NumberKind::decimal);
    check(layout, "cb_NetworkTypeLikeCurrent", QStringLiteral("Nowy profil z typem sieci bieżącego profilu"),
          t.cb_NetworkTypeLikeCurrent);
    check(layout, "cb_CrossingEditorAutoDescription",
          QStringLiteral("Opis w Edytorze kolizji jak pierwsza linia na Liście danych \"Opis [kolizje]\""),
          t.cb_CrossingEditorAutoDescription);
}

void Ttopcje::page_company()
{
    QBoxLayout *layout = box_layout(page("ts_Company"));
    sag_Company = new OptionGrid(QStringLiteral("sag_Company"), topcje.sag_Company);
    layout->addWidget(sag_Company, 1);
}

// One editor serves all the lists. cb_listy and mm are created without the binding helpers, so
// moving text between the editor, topcje.mm and the separate lists is done by hand in the handler
// below.
void Ttopcje::page_value_lists()
{
    QBoxLayout *layout = box_layout(page("ts_Auto_list"));
    cb_listy = new QComboBox;
    cb_listy->setObjectName(QStringLiteral("cb_listy"));
    // The order matters, because the handler passes on only the position: "Medium [kolizje]" is 2
    // and the last of the 14 items is 13. An item inserted in the middle would shift every later
    // one onto another list.
    cb_listy->addItems({QStringLiteral("Materiał rury/rury osłonowej"), QStringLiteral("Komentarz [tabela \"Dane\"]"),
                        QStringLiteral("Medium [kolizje]"), QStringLiteral("Opis [kolizje]"),
                        QStringLiteral("Opis [rury osłonowe]"), QStringLiteral("Opis węzła [schemat]"),
                        QStringLiteral("Opis odcinka [schemat]"), QStringLiteral("Typ rury [rury osłonowe]"),
                        QStringLiteral("Typ kosztorysu [kosztorys]"), QStringLiteral("Opis terenu [opisy terenu]"),
                        QStringLiteral("Opis studzienki [studzienki]"),
                        QStringLiteral("Opis węzła ze studzienką [schemat]"), QStringLiteral("Opis obiektu [obiekty]"),
                        QStringLiteral("Opis rzędnej [dodatkowe rzędne]")});
    layout->addWidget(cb_listy);
    mm = new PlainTextEdit;
    mm->setObjectName(QStringLiteral("mm"));
    // Sends the editor's events through the dialog's eventFilter before the editor sees them.
    mm->installEventFilter(this);
    layout->addWidget(mm, 1);
    // The box already shows the new item when this runs, so the text still in the editor belongs
    // to the list being left. It is copied to topcje.mm and stored before show_value_list()
    // replaces topcje.mm. Going from item 0 to item 2 thus saves the text of 0, then shows 2;
    // swapping the steps would lose the edits or put them in the wrong list.
    connect(cb_listy, &QComboBox::activated, this, [this](int index) {
        topcje.mm = mm->toPlainText();
        store_value_list();
        show_value_list(index);
        mm->setPlainText(topcje.mm);
    });
}

void Ttopcje::page_auto_save()
{
    QBoxLayout *layout = box_layout(page("ts_AutoSave"));
    TopcjeState &t = topcje;
    check(layout, "cb_AutoBackup", QStringLiteral("Twórz kopię zapasową otwieranego pliku"), t.cb_AutoBackup);
    // The lower bound has to stay 0, since the tooltip gives 0 minutes as the way to switch
    // automatic saving off; 120 minutes is the longest interval.
    spin(layout, "se_AutoSave", QStringLiteral("Automatyczny zapis otwartego pliku co... [min.]"), t.se_AutoSave, 0, 120)
        ->setToolTip(QStringLiteral("0 minut wyłącza opcję automatycznego zapisu"));
    QBoxLayout *folders = static_cast<QBoxLayout *>(group(layout, "gb_Folders", QStringLiteral("Lokalizacja katalogów"))->layout());
    // Builds one folder row: the label, a button that opens the folder and one that changes it.
    // member is captured by reference in lambdas that run long after this call returns. That holds
    // because the reference is bound to a member of the global topcje; passing a local Label would
    // leave them dangling.
    const auto folder_row = [&](const char *label_name, const QString &caption, TopcjeState::Label &member,
                                const char *explore, const char *change, bool documents) {
        auto *line = row(folders);
        value_label(line, label_name, caption, [&member](QLabel *label) { show_label(label, member); });
        auto *open = tool_button(explore, QStringLiteral("Otwórz"));
        auto *choose = tool_button(change, QStringLiteral("..."));
        line->addWidget(open);
        line->addWidget(choose);
        // Opens the path in Hint, the text shown as the tooltip, and not Caption, which is only
        // what the label displays. The path is read at the click, so a folder changed meanwhile is
        // the one opened.
        connect(open, &QToolButton::clicked, this, [&member] { platform::shell().open_folder(member.Hint); });
        // documents is captured by value and tells change_folder() which of the two folders is
        // meant. The labels are refreshed only when it reports a change.
        connect(choose, &QToolButton::clicked, this, [this, documents] {
            if (change_folder(documents))
                refresh_labels();
        });
    };
    folder_row("l_DocsDirValue", QStringLiteral("Projekty, kosztorysy:"), t.l_DocsDirValue, "sb_DocsExplore",
               "sb_ChangeDocsDirectory", true);
    folder_row("l_ConfigDirValue", QStringLiteral("Pliki konfiguracyjne, szablony, obiekty:"), t.l_ConfigDirValue,
               "sb_ConfigExplore", "sb_ChangeConfigDirectory", false);
}

void Ttopcje::page_drawing_params()
{
    QBoxLayout *layout = box_layout(page("ts_DrawingParams"));
    TopcjeState &t = topcje;
    QBoxLayout *ordinate = static_cast<QBoxLayout *>(group(layout, "gb_OrdinateNextTo", QStringLiteral("Rysuj kotę obok"))->layout());
    check(ordinate, "cb_CrossingOrdinate", QStringLiteral("kolizji"), t.cb_CrossingOrdinate);
    check(ordinate, "cb_ChamberBottomOrdinate", QStringLiteral("dna studzienki, o rzędnej podanej przez użytkownika"),
          t.cb_ChamberBottomOrdinate);
    check(ordinate, "cb_TankBottomOrdinate", QStringLiteral("dna zbiornika"), t.cb_TankBottomOrdinate);
    auto *pairs = row(layout);
    // Makes a group with two check boxes in the pairs row. The members are taken as non-const
    // references, because check() binds to the state itself and a copy would be lost when the
    // lambda returns. The crossing group has three boxes and is therefore written out; being added
    // first, it stands leftmost.
    const auto pair = [&](const char *group_name, const QString &caption, const char *first, const QString &first_text,
                          bool &first_member, const char *second, const QString &second_text, bool &second_member) {
        QBoxLayout *box = static_cast<QBoxLayout *>(group(pairs, group_name, caption)->layout());
        check(box, first, first_text, first_member);
        check(box, second, second_text, second_member);
    };
    QBoxLayout *crossing =
        static_cast<QBoxLayout *>(group(pairs, "gb_AtCrossing", QStringLiteral("Wpisz w miejscu kolizji"))->layout());
    check(crossing, "cb_CrossingDistance", QStringLiteral("odległość od początku profilu"), t.cb_CrossingDistance);
    check(crossing, "cb_CrossingPipeOrdinate", QStringLiteral("rzędną rurociągu"), t.cb_CrossingPipeOrdinate);
    check(crossing, "cb_CrossingPipeDepth", QStringLiteral("zagłębienie rurociągu"), t.cb_CrossingPipeDepth);
    pair("gb_AtExtraOrdinate", QStringLiteral("Wpisz w miejscu \"dodatkowej rzędnej\":"),
         "cb_PipeOrdinateWhereExtraTerrainOrdinate", QStringLiteral("rzędną rurociągu"),
         t.cb_PipeOrdinateWhereExtraTerrainOrdinate, "cb_PipeDepthWhereExtraTerrainOrdinate",
         QStringLiteral("zagłębienie rurociągu"), t.cb_PipeDepthWhereExtraTerrainOrdinate);
    pair("gb_AtTubeStart", QStringLiteral("Wpisz w miejscu początku rury osłonowej:"), "cb_ProtTubesOrdinate",
         QStringLiteral("rzędną rurociągu"), t.cb_ProtTubesOrdinate, "cb_ProtTubesDistance",
         QStringLiteral("odległość od początku profilu"), t.cb_ProtTubesDistance);
    pair("gb_AtTubeEnd", QStringLiteral("Wpisz w miejscu końca rury osłonowej:"), "cb_ProtTubesEndOrdinate",
         QStringLiteral("rzędną rurociągu"), t.cb_ProtTubesEndOrdinate, "cb_ProtTubesEndDistance",
         QStringLiteral("odległość od początku profilu"), t.cb_ProtTubesEndDistance);
    combo(layout, "cb_ProtectingTubesDescPlace", QStringLiteral("Miejsce doczepienia opisów rur osłonowych:"),
          t.cb_ProtectingTubesDescPlace, TopcjeState::cb_ProtectingTubesDescPlace_items());
    check(layout, "cb_MarkInlets", QStringLiteral("Zaznaczaj dopływy studzienek (nie dotyczy obiektu \"rewizyjna\")"),
          t.cb_MarkInlets);
    check(layout, "cb_MarkInletsFromDeactivatedProfiles", QStringLiteral("Zaznaczaj dopływy z wyłączonych profili"),
          t.cb_MarkInletsFromDeactivatedProfiles);
    check(layout, "cb_SludgeManholeDetailsInTable",
          QStringLiteral("Wpisz w tabeli pod profilem rzędną dna oraz zagłębienie studzienki osadnikowej"),
          t.cb_SludgeManholeDetailsInTable);
    check(layout, "cb_ManholeInletsSchemeNextToManhole", QStringLiteral("Schemat podłączeń studzienki obok studzienki"),
          t.cb_ManholeInletsSchemeNextToManhole);
    check(layout, "cb_DynamicCrossingOrdinate",
          QStringLiteral("Kota obok kolizji w odniesieniu do jej dna lub wierzchu - w zależności od jej położenia"),
          t.cb_DynamicCrossingOrdinate);
    check(layout, "cb_DimensionBetweenCrossingAndPipe",
          QStringLiteral("Wymiar pomiędzy kolizją, a projektowanym rurociągiem"), t.cb_DimensionBetweenCrossingAndPipe);
}

// Layout options of the profile drawing, from column widths down to the reference level. As on the
// other pages, the order of the calls is the order on screen.
void Ttopcje::page_drawing_params2()
{
    QBoxLayout *layout = box_layout(page("ts_DrawingParams2"));
    TopcjeState &t = topcje;
    // Zero is a meaningful value here: the caption gives it as automatic width, so it must not be
    // treated as missing input.
    edit(layout, "e_TableTitleColumnWidth",
         QStringLiteral("Szerokość kolumny tytułowej na rysunku profilu (0-automat) [mm]"), t.e_TableTitleColumnWidth,
         NumberKind::integer, 6);
    edit(layout, "e_odstep", QStringLiteral("Odstęp pomiędzy profilami [mm]:"), t.e_odstep, NumberKind::integer, 6);
    check(layout, "cb_VerticalRuler", QStringLiteral("Pionowa linijka na rysunku profilu"), t.cb_VerticalRuler);
    check(layout, "cb_MarkScaleBelowProfile", QStringLiteral("Oznaczenie skali na rysunku profilu"),
          t.cb_MarkScaleBelowProfile);
    check(layout, "cb_RearrangeCommentsWithoutMoveNodes",
          QStringLiteral("Rozsuwaj napisy pod profilem, nienaruszając pozycji opisów węzłów"),
          t.cb_RearrangeCommentsWithoutMoveNodes);
    check(layout, "cb_InGeoCrossDescriptionsInMiddle",
          QStringLiteral("W przekroju geotechnicznym opisy na środku wysokości warstw"), t.cb_InGeoCrossDescriptionsInMiddle);
    check(layout, "cb_GeoCrossAboveTerrainLine", QStringLiteral("Przekrój geotechniczny umieść ponad linią terenu"),
          t.cb_GeoCrossAboveTerrainLine);
    QBoxLayout *labels = static_cast<QBoxLayout *>(
        group(layout, "gb_NodeLabels", QStringLiteral("Nazwy węzłów na rysunku profilu:"))->layout());
    check(labels, "cb_NodeLabelsInCircle", QStringLiteral("w kółkach"), t.cb_NodeLabelsInCircle);
    check(labels, "cb_NodeLabelsInTwoLines", QStringLiteral("naprzemiennie w dwóch liniach"), t.cb_NodeLabelsInTwoLines);
    check(layout, "cb_VerticalLinesToTerrainLine", QStringLiteral("Dociągaj pionowe linie opisów do linii terenu"),
          t.cb_VerticalLinesToTerrainLine);
    check(layout, "cb_ProfilesNames", QStringLiteral("Nazwy profili"), t.cb_ProfilesNames);
    check(layout, "cb_TitleColumnBeforeEveryProfile", QStringLiteral("Kolumna tytułowa przed każdym profilem"),
          t.cb_TitleColumnBeforeEveryProfile);
    QBoxLayout *level =
        static_cast<QBoxLayout *>(group(layout, "gb_AOD", QStringLiteral("Poziom porównawczy terenu"))->layout());
    check(level, "cb_ppt", QStringLiteral("w pierwszym profilu w poziomie"), t.cb_ppt);
    check(level, "cb_DontMarkTheSameAOD",
          QStringLiteral("nie oznaczaj w kolejnych profilach jeżeli taki sam jak w pierwszym"), t.cb_DontMarkTheSameAOD);
    // The row reads as one sentence: the caption, the number, then "m below the lowest level" as
    // the caption of the combo, then its choice. With 2 in the field it reads "2 m below the
    // lowest level", so the two controls cannot be swapped or split.
    auto *automatic = row(level);
    edit(automatic, "e_AODDistanceFrom", QStringLiteral("Automatyczne wyznaczanie wartości"), t.e_AODDistanceFrom,
         NumberKind::decimal);
    combo(automatic, "cb_AODDependency", QStringLiteral("m poniżej najmniejszej rzędnej"), t.cb_AODDependency,
          TopcjeState::cb_AODDependency_items());
}

// Settings of the data table: font height limited to 8 to 16, the reference for depths,
// interpolation and extrapolation side by side, cell colours, and how connections follow the main
// profile.
void Ttopcje::page_data_table()
{
    QBoxLayout *layout = box_layout(page("ts_DataTable"));
    TopcjeState &t = topcje;
    spin(layout, "se_wys", QStringLiteral("Wysokość czcionki:"), t.se_wys, 8, 16);
    check(layout, "cb_DepthAlways2BottomPipe", QStringLiteral("Zagłębienie licz zawsze do dna rury"),
          t.cb_DepthAlways2BottomPipe);
    check(layout, "cb_AlwaysShowBottomPipe", QStringLiteral("Zawsze pokazuj rzędną DNA rury"), t.cb_AlwaysShowBottomPipe);
    check(layout, "cb_CalculateDepthToProjGroundLevel",
          QStringLiteral("Zagłębienie licz w stosunku do terenu projektowanego"), t.cb_CalculateDepthToProjGroundLevel);
    auto *lines = row(layout);
    QBoxLayout *interpolation =
        static_cast<QBoxLayout *>(group(lines, "gb_Interpolation", QStringLiteral("Interpolacja rzędnej ..."))->layout());
    check(interpolation, "cb_InterpolationGroundExists", QStringLiteral("terenu istn."), t.cb_InterpolationGroundExists);
    check(interpolation, "cb_InterpolationGroundProj", QStringLiteral("terenu proj."), t.cb_InterpolationGroundProj);
    check(interpolation, "cb_InterpolationLine1", QStringLiteral("linii 1"), t.cb_InterpolationLine1);
    check(interpolation, "cb_InterpolationLine2", QStringLiteral("linii 2"), t.cb_InterpolationLine2);
    check(interpolation, "cb_InterpolationPipeBottom", QStringLiteral("rury"), t.cb_InterpolationPipeBottom);
    // Hidden on purpose while the five boxes above it stay visible; it remains bound to its member
    // under its own name.
    check(interpolation, "cb_InterpolationEmpty", QStringLiteral("jej brak"), t.cb_InterpolationEmpty)->setVisible(false);
    QBoxLayout *extrapolation =
        static_cast<QBoxLayout *>(group(lines, "gb_Extrapolation", QStringLiteral("Ekstrapolacja rzędnej ..."))->layout());
    check(extrapolation, "cb_ExtrapolationGroundExists", QStringLiteral("terenu istn."), t.cb_ExtrapolationGroundExists);
    check(extrapolation, "cb_ExtrapolationGroundProj", QStringLiteral("terenu proj."), t.cb_ExtrapolationGroundProj);
    extrapolation->addStretch();
    QBoxLayout *colours =
        static_cast<QBoxLayout *>(group(layout, "gb_TableColours", QStringLiteral("Kolorowanie tabeli"))->layout());
    auto *automatic = row(colours);
    check(automatic, "cb_AutoCalculatedCellColor", QStringLiteral("Kolor tła automatycznie wyliczanej komórki"),
          t.cb_AutoCalculatedCellColor);
    colour_panel(automatic, "p_AutoColor", QString(), t.p_AutoColor);
    auto *active = row(colours);
    check(active, "cb_ActiveRowColor", QStringLiteral("Kolor tła aktywnego wiersza/węzła"), t.cb_ActiveRowColor);
    // Only the panel is hidden. The check box beside it stays visible, so the user can turn the
    // highlight of the active row on or off but not pick its colour here.
    colour_panel(active, "p_ActiveRowColor", QString(), t.p_ActiveRowColor)->setVisible(false);
    active->addStretch();
    check(layout, "cb_CalculateInvertsAccordToMainSection",
          QStringLiteral("Przeliczaj rzędne rury w przyłączach na podstawie danych z profilu głównego"),
          t.cb_CalculateInvertsAccordToMainSection);
    check(layout, "cb_CalculateTerrainAccordToMainSection",
          QStringLiteral("Przeliczaj rzędne terenu w przyłączach na podstawie danych z profilu głównego"),
          t.cb_CalculateTerrainAccordToMainSection);
    // Reads as an exception to the options above it ("except nodes with a manhole object"), so it
    // has to stay directly below them.
    check(layout, "cb_DontCalculateNodeWithManholeObject", QStringLiteral("z wyjątkiem węzłów z obiektem \"Studzienka\""),
          t.cb_DontCalculateNodeWithManholeObject);
    check(layout, "cb_WhereTrenchCalculateDepthToGroundLevel",
          QStringLiteral("W węźle z obiektem \"Rów\" zagłębienie/rzędną rury licz w stosunku do rzędnej terenu"),
          t.cb_WhereTrenchCalculateDepthToGroundLevel);
    // Has no cb_ prefix, unlike its neighbours. The name is what the language file looks up, so it
    // should not be brought into line with the others without changing the translations as well.
    check(layout, "CalcLengthAngleFromCoords", QStringLiteral("Licz długość i kąt na podstawie współrzędnych"),
          t.CalcLengthAngleFromCoords);
    edit(layout, "e_CalcColumnFormula", QStringLiteral("Formuła kolumny \"wyliczeniowej\":"), t.e_CalcColumnFormula);
}

// A page with a single grid, as are layers, company and personnel. Stretch 1 lets the grid fill
// the page, and it is given the member of topcje directly, so no binding is written here.
void Ttopcje::page_warnings()
{
    QBoxLayout *layout = box_layout(page("ts_Warnings"));
    sag_Rules = new OptionGrid(QStringLiteral("sag_Rules"), topcje.sag_Rules);
    layout->addWidget(sag_Rules, 1);
}

void Ttopcje::page_personnel()
{
    QBoxLayout *layout = box_layout(page("ts_Personnel"));
    sag_Workers = new OptionGrid(QStringLiteral("sag_Workers"), topcje.sag_Workers);
    layout->addWidget(sag_Workers, 1);
}

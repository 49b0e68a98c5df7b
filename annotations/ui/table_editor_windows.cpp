/*
 * Extends the shared annotation dialog for four kinds of table: the constructors add to the
 * layout, popup and signals the base has built, and the overrides do their part before or after
 * handing on to AnnotationDialog. The position worked on comes from the editor's own sag cursor,
 * not from the widget. Table changes are made in the editor object, and sync() then shows them.
 */
#include "annotations/ui/table_editor_windows.h"

#include "annotations/table_editors.h"
#include "annotations/ui/tgeo.h"
#include "platform/clipboard.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

// ---- Terrain descriptions

TerrainDescDialog::TerrainDescDialog(TerrainDescEditor &editor, QWidget *parent) : AnnotationDialog(editor, parent)
{
    setMinimumSize(673, 323);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(
        QString::fromUtf8("Kreskowanie terenu poza powyżej zdefiniowanymi opisami oraz innymi wykluczeniami (np. studzienkami):"),
        this);
    label->setObjectName(QStringLiteral("l_TerrainHatchingAs"));
    label->setWordWrap(true);
    cb_TerrainHatchingAs = new QComboBox(this);
    cb_TerrainHatchingAs->setObjectName(QStringLiteral("cb_TerrainHatchingAs"));
    cb_TerrainHatchingAs->addItems(hatching_items());
    row->addWidget(label, 1);
    row->addWidget(cb_TerrainHatchingAs);
    // Needs the base constructor to have set a QVBoxLayout: the cast is unchecked.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    // activated comes only from the user's choice, so setting the box in showEvent does not write
    // the value back.
    connect(cb_TerrainHatchingAs, &QComboBox::activated, this,
            [](int item) { TerrainDescEditor::set_default_hatching(item); });
}

void TerrainDescDialog::showEvent(QShowEvent *event)
{
    cb_TerrainHatchingAs->setCurrentIndex(TerrainDescEditor::default_hatching());
    AnnotationDialog::showEvent(event);
}

void TerrainDescDialog::grid_paste()
{
    const int col = frame().sag.Col;
    if ((col == terrain_columns::dlugosc || col == terrain_columns::odleglosc) &&
        !paste_is_number(platform::clipboard().text()))
        return;
    AnnotationDialog::grid_paste();
}

// ---- Cross sections

CrossSectionDialog::CrossSectionDialog(CrossSectionEditor &editor, QWidget *parent)
    : AnnotationDialog(editor, parent), editor_(editor), tGeo_(new TtGeo(this))
{
    setMinimumSize(578, 321);
    // open_soil_profile takes the row from the editor's cursor, not from this signal, so the
    // cursor must already be on the clicked row.
    connect(sag, &QTableWidget::cellClicked, this, [this](int, int col) {
        if (col == cross_section_columns::geo)
            open_soil_profile();
    });
}

void CrossSectionDialog::open_soil_profile()
{
    const auto i = editor_.current_section();
    if (!i)
        return;
    const int row = editor_.sag.Row;
    if (tGeo_->edytuj(aktywny_profil, int(*i))) {
        editor_.odswiez_1(*i, row, aktywny_profil);
        sync();
    }
}

bool CrossSectionDialog::sagKeyDown(QKeyEvent *event, bool in_editor)
{
    // Enter in an open cell editor, with a modifier, or in a row without a section stays with the
    // base handling.
    if (!in_editor && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        editor_.sag.Col == cross_section_columns::geo && editor_.current_section()) {
        open_soil_profile();
        return true;
    }
    return AnnotationDialog::sagKeyDown(event, in_editor);
}

void CrossSectionDialog::done(int result)
{
    // Runs for accepting and rejecting alike. Rows 0 and 1 are the titles, so the cursor is left
    // on row 2, the first data row.
    editor_.sag.Row = 2;
    editor_.sag.Col = 0;
    AnnotationDialog::done(result);
}

// ---- Extra ordinates

OrdinateDialog::OrdinateDialog(OrdinateEditor &editor, QWidget *parent) : AnnotationDialog(editor, parent)
{
    setMinimumSize(573, 323);
}

void OrdinateDialog::done(int result)
{
    // The base closes first; zamknij then runs whatever the result was.
    AnnotationDialog::done(result);
    OrdinateEditor::zamknij();
}

// ---- Plot boundaries

BoundaryDialog::BoundaryDialog(BoundaryEditor &editor, QWidget *parent) : AnnotationDialog(editor, parent), editor_(editor)
{
    setMinimumSize(673, 323);
    popup->addSeparator();
    mi_Automatic = popup->addAction(QStringLiteral("Z automatu"));
    mi_Automatic->setObjectName(QStringLiteral("mi_Automatic"));
    mi_Automatic->setToolTip(QStringLiteral("Automat"));
    mi_Automatic->setCheckable(true);
    // The mark is read again at each opening, since the cursor may have moved to another row;
    // without a current boundary it shows unchecked.
    connect(popup, &QMenu::aboutToShow, this, [this] { mi_Automatic->setChecked(editor_.automat_of_current().value_or(false)); });
    connect(mi_Automatic, &QAction::triggered, this, [this] {
        editor_.toggle_automat();
        sync();
    });
}

void BoundaryDialog::grid_paste()
{
    if (frame().sag.Col == boundary_columns::odleglosc && !paste_is_number(platform::clipboard().text()))
        return;
    AnnotationDialog::grid_paste();
}

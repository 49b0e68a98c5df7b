/*
 * Shows the state object tDXFImport in a modal dialog and writes the user's choices back to it. A
 * command first has the file chosen, then refresh fills the controls, and OK runs take_choices
 * before the dialog closes, so the import works from the state and not from the widgets. The
 * search text and the layer row are stored as soon as they change, the other choices only on OK.
 * Filling controls from code fires the same signals as the user does, so refreshing_ marks that
 * time and the handlers ignore it.
 */
#include "files/dxf_import/ui/tdxfimport.h"

#include "core/helpers/number_helpers.h"
#include "files/language/ui/window_translator.h"
#include "files/options/value_lists.h"
#include "files/styles/drawing_styles.h"
#include "files/widgets/ui/text_editors.h"
#include "files/widgets/ui/window_parts.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TtDXFImport::TtDXFImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tDXFImport"));
    setWindowTitle(QStringLiteral("Import DXF"));
    auto *layout = new QVBoxLayout(this);
    l_LayerChoosing = named(new QLabel(QString::fromUtf8("Wybierz warstwę, z której zostaną wczytane dane:"), this),
                            "l_LayerChoosing");
    layout->addWidget(l_LayerChoosing);
    auto *search = new QHBoxLayout;
    search->addWidget(named(new QLabel(QStringLiteral("Szukaj:"), this), "l_Search"));
    e_Search = named(new LineEdit(this), "e_Search");
    search->addWidget(e_Search, 1);
    layout->addLayout(search);
    lb_Layers = named(new QListWidget(this), "lb_Layers");
    lb_Layers->setProperty("tag", untranslated_widget_tag);
    layout->addWidget(lb_Layers, 1);
    // Has to come after the layer list is added, because it puts the precision row into the layout
    // itself. The two group boxes are only created there and are added here.
    build_choices();
    layout->addWidget(gb_ImportAs);
    layout->addWidget(gb_ImportCrossingsAs); // in the same place: only one of them shows
    cb_ForceNodeNamesForExistingProfiles = named(
        new QCheckBox(QString::fromUtf8("Nadawaj nazwy nienazwanym wspólnym węzłom w istniejących profilach"), this),
        "cb_ForceNodeNamesForExistingProfiles");
    layout->addWidget(cb_ForceNodeNamesForExistingProfiles);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_OK = named(new QPushButton(QStringLiteral("OK"), this), "b_OK");
    b_Cancel = named(new QPushButton(QStringLiteral("Anuluj"), this), "b_Cancel");
    b_OK->setDefault(true);
    buttons->addWidget(b_OK);
    buttons->addWidget(b_Cancel);
    layout->addLayout(buttons);

    // The text goes into the state before e_SearchChange runs, and refresh then shows the state
    // that leaves. Without the guard, the setText in refresh would start another round.
    connect(e_Search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (refreshing_)
            return;
        tDXFImport.e_Search = text;
        e_SearchChange();
        refresh();
    });
    // Clearing the list in refresh reports row -1; unguarded, that would overwrite the stored row
    // just before refresh selects it.
    connect(lb_Layers, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing_)
            tDXFImport.lb_Layers_ItemIndex = row;
    });
    // A double click goes through the button, so it takes the choices exactly as OK does.
    connect(lb_Layers, &QListWidget::itemDoubleClicked, b_OK, &QPushButton::click);
    // take_choices comes before accept, since exec returns to the import code once the dialog is
    // accepted. Cancel skips it, leaving the choices made only in the controls out of the state.
    connect(b_OK, &QPushButton::clicked, this, [this] {
        take_choices();
        accept();
    });
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 520);
}

TtDXFImport::~TtDXFImport() = default;

void TtDXFImport::build_choices()
{
    cb_Precision = named(new QComboBox(this), "cb_Precision");
    // The state holds the index in this box, not the number of decimals: index 0 is no rounding,
    // index 1 is 0 decimals and index 11 is 10. An entry put in front would shift the meaning of
    // stored values.
    cb_Precision->addItem(QString::fromUtf8("Bez zaokrąglania"));
    for (int decimals = 0; decimals <= 10; ++decimals)
        cb_Precision->addItem(QString::number(decimals));
    auto *precision = new QFormLayout;
    precision->addRow(named(new QLabel(QString::fromUtf8("Liczba miejsc po przecinku importowanych liczb: "), this),
                            "l_Precision"),
                      cb_Precision);
    // The cast relies on the constructor having installed a QVBoxLayout before it calls this
    // method.
    static_cast<QVBoxLayout *>(layout())->addLayout(precision);

    gb_ImportAs = named(new QGroupBox(QString::fromUtf8("Importuj jako: "), this), "gb_ImportAs");
    auto *as = new QFormLayout(gb_ImportAs);
    cb_NetworkType = named(new QComboBox(gb_ImportAs), "cb_NetworkType");
    cb_NetworkType->setProperty("tag", untranslated_widget_tag);
    cb_Z = named(new QComboBox(gb_ImportAs), "cb_Z");
    cb_Z->setProperty("tag", untranslated_widget_tag);
    as->addRow(named(new QLabel(QString::fromUtf8("Typ sieci"), gb_ImportAs), "l_NetworkType"), cb_NetworkType);
    as->addRow(named(new QLabel(QString::fromUtf8("Współrzędna wysokościowa (Z)"), gb_ImportAs), "l_Z"), cb_Z);

    gb_ImportCrossingsAs = named(new QGroupBox(QString::fromUtf8("Importuj jako: "), this), "gb_ImportCrossingsAs");
    auto *crossings = new QFormLayout(gb_ImportCrossingsAs);
    cb_Medium = named(new QComboBox(gb_ImportCrossingsAs), "cb_Medium");
    // The medium may be free text, so it is stored and restored as text, not as an index.
    make_editable(cb_Medium);
    cb_Medium->setProperty("tag", untranslated_widget_tag);
    e_Depth = named(new LineEdit(gb_ImportCrossingsAs), "e_Depth");
    e_Depth->installEventFilter(this);
    crossings->addRow(named(new QLabel(QStringLiteral("Medium"), gb_ImportCrossingsAs), "l_Medium"), cb_Medium);
    crossings->addRow(named(new QLabel(QString::fromUtf8("Zagłębienie"), gb_ImportCrossingsAs), "l_Depth"), e_Depth);
}

bool TtDXFImport::eventFilter(QObject *watched, QEvent *event)
{
    // `e_DepthKeyPress`: the number filter.
    if (watched == e_Depth && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Backspace, Enter and the arrows give no single printable character, so they go on to the
        // edit unfiltered.
        if (typed.size() == 1 && typed[0].isPrint()) {
            // filtr_liczby judges the character against the text already there. A null answer
            // swallows the key, the same character lets the edit handle it as usual, and a
            // different one is inserted in its place, with the original key swallowed.
            const QChar taken = filtr_liczby(typed[0], e_Depth->text());
            if (taken.isNull())
                return true;
            if (taken != typed[0]) {
                e_Depth->insert(QString(taken));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TtDXFImport::refresh()
{
    refreshing_ = true;
    const TDXFImportState &s = tDXFImport;
    // setText moves the cursor to the end. As refresh also runs on each typed letter, setting an
    // equal text would throw the cursor out of the middle of a word.
    if (e_Search->text() != s.e_Search)
        e_Search->setText(s.e_Search);
    lb_Layers->clear();
    lb_Layers->addItems(s.lb_Layers);
    // The row is selected only once the items are in; -1 selects none.
    lb_Layers->setCurrentRow(s.lb_Layers_ItemIndex);
    cb_Precision->setCurrentIndex(s.cb_Precision);
    // The boxes are emptied first because refresh runs many times in the dialog's life and would
    // otherwise add the items again each time.
    cb_NetworkType->clear();
    cb_NetworkType->addItems(network_names());
    cb_NetworkType->setCurrentIndex(s.cb_NetworkType);
    cb_Z->clear();
    for (const DxfZItem &item : s.cb_Z_Items)
        cb_Z->addItem(item.caption);
    cb_Z->setCurrentIndex(s.cb_Z);
    cb_Medium->clear();
    cb_Medium->addItems(najczestsze_wartosci_items(2));
    // Comes after addItems, which makes the first suggestion current in an empty box; the stored
    // text replaces it even when it is not among the suggestions.
    cb_Medium->setEditText(s.cb_Medium);
    e_Depth->setText(s.e_Depth);
    cb_ForceNodeNamesForExistingProfiles->setChecked(s.cb_ForceNodeNamesForExistingProfiles);
    cb_ForceNodeNamesForExistingProfiles->setVisible(s.cb_ForceNodeNamesForExistingProfiles_Visible);
    gb_ImportAs->setVisible(s.gb_ImportAs_Visible);
    gb_ImportCrossingsAs->setVisible(s.gb_ImportCrossingsAs_Visible);
    refreshing_ = false;
}

// The counterpart of refresh: a new control needs a line in both, or its value is lost on OK or
// not shown. The search text is missing here because its own handler has already stored it. The
// depth is passed on as typed, without conversion.
void TtDXFImport::take_choices()
{
    TDXFImportState &s = tDXFImport;
    s.lb_Layers_ItemIndex = lb_Layers->currentRow();
    s.cb_Precision = cb_Precision->currentIndex();
    s.cb_NetworkType = cb_NetworkType->currentIndex();
    s.cb_Z = cb_Z->currentIndex();
    s.cb_Medium = cb_Medium->currentText();
    s.e_Depth = e_Depth->text();
    s.cb_ForceNodeNamesForExistingProfiles = cb_ForceNodeNamesForExistingProfiles->isChecked();
}

// False when no file is chosen or the dialog is cancelled, in which case nothing is imported;
// otherwise the answer is that of the import itself.
bool TtDXFImport::mi_ImportFromDxfFileClick(const QString &sender)
{
    DxfPlanImport command(dxf_import_mode(sender));
    if (!command.choose_file())
        return false;
    // Follows choose_file, so that the controls show the state as it stands once the file is
    // chosen.
    refresh();
    if (exec() != QDialog::Accepted)
        return false;
    return command.run(dxf_import_choices());
}

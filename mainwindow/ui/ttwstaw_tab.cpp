/*
 * Fills a dialog from the state object `twstaw_tab` for two uses: inserting profiles, with a
 * position, a repeat count and a source list, or changing a name alone. run() prepares the state
 * and copies it into the controls. The source buttons and a double click in the list act on the
 * state at once, and the list or the name is then read back from it. The selected rows and the
 * other entries are collected only on OK, where the state decides whether the dialog ends as
 * accepted.
 */
#include "mainwindow/ui/ttwstaw_tab.h"

#include "core/state/folders.h"
#include "files/particulars/particulars_links.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/tabs/profile_insert.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

Ttwstaw_tab::Ttwstaw_tab(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("twstaw_tab"));
    // One window, two titles ("Wstaw profil", "Zmień nazwę"): each use sets its own,
    // translated, which the translation of the window on its first showing leaves alone.
    setProperty("tag", 100);
    setWindowFlag(Qt::Tool);
    l_ProfileName = new QLabel(QStringLiteral("Nazwa: "), this);
    l_ProfileName->setObjectName(QStringLiteral("l_ProfileName"));
    e_tab_nazwa = new LineEdit(this);
    e_tab_nazwa->setObjectName(QStringLiteral("e_tab_nazwa"));
    cb_InsertBefore = new QCheckBox(QString::fromUtf8("&Przed bieżącym profilem"), this);
    cb_InsertBefore->setObjectName(QStringLiteral("cb_InsertBefore"));
    l_Quantity = new QLabel(QString::fromUtf8("Krotność"), this);
    l_Quantity->setObjectName(QStringLiteral("l_Quantity"));
    se_Quantity = new QSpinBox(this);
    se_Quantity->setObjectName(QStringLiteral("se_Quantity"));
    // The spin box holds any value to this range: a state value of 0 would show as 1, and 1 is
    // then what take_controls() stores.
    se_Quantity->setRange(1, 200);
    gb_InsertFromFile = new QGroupBox(QStringLiteral("Wstaw z pliku "), this);
    gb_InsertFromFile->setObjectName(QStringLiteral("gb_InsertFromFile"));
    rb_InsertFromCurrentFile = new QRadioButton(QString::fromUtf8("bieżącego "), gb_InsertFromFile);
    rb_InsertFromCurrentFile->setObjectName(QStringLiteral("rb_InsertFromCurrentFile"));
    rb_InsertFromFile = new QRadioButton(QString::fromUtf8("istniejącego... "), gb_InsertFromFile);
    rb_InsertFromFile->setObjectName(QStringLiteral("rb_InsertFromFile"));
    lb_odcinki = new QListWidget(gb_InsertFromFile);
    lb_odcinki->setObjectName(QStringLiteral("lb_odcinki"));
    // Ctrl and Shift can pick several rows, which is why take_controls() records one flag for each
    // row instead of an index.
    lb_odcinki->setSelectionMode(QAbstractItemView::ExtendedSelection);
    st_FileName = new QLabel(gb_InsertFromFile);
    st_FileName->setObjectName(QStringLiteral("st_FileName"));
    st_FileName->setProperty("tag", 100); // the file's name, set by the program
    sb_cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    sb_cancel->setObjectName(QStringLiteral("sb_cancel"));
    sb_ok = new QPushButton(QStringLiteral("OK"), this);
    sb_ok->setObjectName(QStringLiteral("sb_ok"));
    // Enter in the name field presses OK.
    sb_ok->setDefault(true);

    auto *group = new QGridLayout(gb_InsertFromFile);
    group->addWidget(rb_InsertFromCurrentFile, 0, 0);
    group->addWidget(rb_InsertFromFile, 0, 1);
    group->addWidget(lb_odcinki, 1, 0, 1, 2);
    group->addWidget(st_FileName, 2, 0, 1, 2);
    auto *grid = new QGridLayout;
    grid->addWidget(l_ProfileName, 0, 0);
    grid->addWidget(e_tab_nazwa, 0, 1);
    grid->addWidget(cb_InsertBefore, 1, 1);
    grid->addWidget(l_Quantity, 2, 0);
    grid->addWidget(se_Quantity, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sb_ok);
    buttons->addWidget(sb_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(gb_InsertFromFile, 1);
    layout->addLayout(buttons);

    lb_odcinki->installEventFilter(this);
    connect(sb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sb_ok, &QPushButton::clicked, this, [this] {
        // sb_okClick() gets no arguments, so the entries must be in the state before it runs. When
        // it returns false the window closes too, but as rejected, and run() reports false.
        take_controls();
        if (twstaw_tab.sb_okClick())
            accept();
        else
            reject();
    });
    // `clicked` comes only from the user, so the setChecked() calls in run() load no list. It also
    // comes when the button is already checked, so a second click on the file button opens the
    // file dialog again.
    connect(rb_InsertFromCurrentFile, &QRadioButton::clicked, this, [this] {
        twstaw_tab.rb_InsertFromCurrentFileClick();
        show_list();
    });
    connect(rb_InsertFromFile, &QRadioButton::clicked, this, &Ttwstaw_tab::sb_ChooseFileClick);
    connect(lb_odcinki, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The double click may change the name in the state, so the field is read back from there.
        twstaw_tab.lb_odcinkiDblClick(lb_odcinki->row(item));
        e_tab_nazwa->setText(twstaw_tab.e_tab_nazwa);
    });
}

bool Ttwstaw_tab::run(int tag, const QString &caption)
{
    // The mode and the caption go in before FormShow(), which takes no arguments and can learn of
    // them only from the state.
    twstaw_tab.l_ProfileName_Tag = tag;
    twstaw_tab.Caption = caption;
    twstaw_tab.FormShow();
    setWindowTitle(caption);
    const bool insert = tag == 1;
    gb_InsertFromFile->setVisible(insert);
    gb_InsertFromFile->setEnabled(insert);
    cb_InsertBefore->setEnabled(insert);
    cb_InsertBefore->setVisible(insert);
    l_Quantity->setVisible(insert);
    se_Quantity->setVisible(insert);
    // In an exclusive group Qt does not let the checked button be unchecked, so the exclusiveness
    // is lifted for the reset. Without this the choice of the last showing would remain.
    rb_InsertFromCurrentFile->setAutoExclusive(false);
    rb_InsertFromFile->setAutoExclusive(false);
    rb_InsertFromCurrentFile->setChecked(false);
    rb_InsertFromFile->setChecked(false);
    rb_InsertFromCurrentFile->setAutoExclusive(true);
    rb_InsertFromFile->setAutoExclusive(true);
    se_Quantity->setValue(twstaw_tab.se_Quantity);
    e_tab_nazwa->setText(twstaw_tab.e_tab_nazwa);
    e_tab_nazwa->selectAll();
    e_tab_nazwa->setFocus();
    show_list();
    // Fits the window to the controls visible in this mode; then only the width is kept, and the
    // height comes from the state.
    adjustSize();
    resize(width(), twstaw_tab.Height);
    return exec() == QDialog::Accepted;
}

void Ttwstaw_tab::show_list()
{
    lb_odcinki->clear();
    lb_odcinki->addItems(twstaw_tab.lb_odcinki);
    // NoUpdate makes the first row current without selecting it: the keyboard has a starting
    // point, yet no profile counts as chosen until the user picks one.
    if (lb_odcinki->count() > 0)
        lb_odcinki->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    st_FileName->setText(twstaw_tab.st_FileName);
}

void Ttwstaw_tab::take_controls()
{
    twstaw_tab.e_tab_nazwa = e_tab_nazwa->text();
    twstaw_tab.cb_InsertBefore = cb_InsertBefore->isChecked();
    twstaw_tab.se_Quantity = se_Quantity->value();
    // Index i stands for row i of the list as shown. With five rows, of which the second and the
    // fourth are selected, this gives false, true, false, true, false.
    twstaw_tab.selected.assign(std::size_t(lb_odcinki->count()), false);
    for (int i = 0; i < lb_odcinki->count(); ++i)
        twstaw_tab.selected[std::size_t(i)] = lb_odcinki->item(i)->isSelected();
}

void Ttwstaw_tab::sb_ChooseFileClick()
{
    // The main window's project open dialog, starting in the folder of the settings'
    // [program] path, as the particulars' one does.
    const QString path = project_open_dialog(program_path_folder(katalog_konfiguracji, katalog_dokumentow));
    if (path.isEmpty())
        return; // the list stays as it was
    // The state reads the file first; show_list() then replaces both the rows and the file name
    // from it.
    twstaw_tab.choose_file(path);
    show_list();
}

bool Ttwstaw_tab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lb_odcinki && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The modifier is tested as a bit, so Ctrl+Shift+A selects everything too. Returning true
        // keeps the key from the list itself.
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            lb_odcinki->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

/*
 * Translates a sample window that holds one component of each supported kind and compares its
 * texts with a small language file. The window's object name selects the section and a component's
 * object name selects the entry. The tests cover captions and hints, lists and selections, grids,
 * components exempted by the tag 100, and dialogs nested in another window. One test runs the
 * complete language setup and translates through the notifier, using the program-wide caption
 * table; the others load a table of their own.
 */
#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/language/ui/window_translator.h"
#include "files/settings/language_setup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Creates a widget under the object name by which its text is looked up. The parent must already
// have a layout, since the widget is added to it without a check; the parent also owns the widget.
template <typename T>
T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    parent->layout()->addWidget(widget);
    return widget;
}


// A window with one component of every kind the translation knows, in Polish.
struct SampleWindow {
    // Owns the components below through Qt's parent relation. The plain pointers stay valid as
    // long as this window lives, except for a component that is deleted by hand.
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();
    QPushButton *b_OK;
    QPushButton *b_Arrow;
    QPushButton *b_Cancel;
    QCheckBox *cb_Check;
    QLabel *l_Text;
    QLabel *l_Kept;
    QLineEdit *e_Name;
    QGroupBox *gb_Group;
    QTabWidget *PageControl1;
    QWidget *ts_One;
    QWidget *ts_Two;
    QComboBox *cb_Unit;
    QListWidget *clb_Kinds;
    QListWidget *lb_Plain;
    QGroupBox *rg_Mode;
    QTreeWidget *tv_Tree;
    QTableWidget *sag_Grid;
    QToolButton *tb_Free;
    QToolButton *tb_Bound;
    QAction *a_Open;
    QMenu *mi_File;
    QAction *mi_Exit;
    // Counts textChanged signals of e_Name, to show whether the translation sets off change
    // handlers.
    int name_changes = 0;

    SampleWindow()
    {
        // The same name serves twice in the language file: as the section [tsample] and, within
        // it, as the key of the window's title.
        window->setObjectName("tsample");
        window->setWindowTitle("Próbka");
        // Must come before the first call of named(), which adds to this layout.
        new QVBoxLayout(window.get());
        b_OK = named<QPushButton>(window.get(), "b_OK");
        b_OK->setText("Zatwierdź");
        b_Arrow = named<QPushButton>(window.get(), "b_Arrow");
        b_Arrow->setText("->");
        b_Arrow->setToolTip("strzałka");
        // The value 100 exempts the caption and the hint from translation. The language file has
        // texts for this button, so a missing exemption would show.
        b_Arrow->setProperty("tag", 100);
        b_Cancel = named<QPushButton>(window.get(), "b_Cancel");
        b_Cancel->setText("Anuluj");
        cb_Check = named<QCheckBox>(window.get(), "cb_Check");
        cb_Check->setText("Zaznacz");
        l_Text = named<QLabel>(window.get(), "l_Text");
        l_Text->setText("Etykieta");
        l_Kept = named<QLabel>(window.get(), "l_Kept");
        l_Kept->setText("Bez tłumaczenia");
        e_Name = named<QLineEdit>(window.get(), "e_Name");
        e_Name->setText("nazwa");
        // Connected after the first text has been set, so the count starts at 0 and covers later
        // changes alone.
        QObject::connect(e_Name, &QLineEdit::textChanged, [this] { ++name_changes; });
        gb_Group = named<QGroupBox>(window.get(), "gb_Group");
        gb_Group->setTitle("Grupa");
        add_pages();
        add_lists();
        add_radio_group();
        add_grids();
        add_buttons_and_menus();
    }

    void add_pages()
    {
        PageControl1 = named<QTabWidget>(window.get(), "PageControl1");
        ts_One = new QWidget;
        // The caption of a tab is looked up under the name of its page, so the pages need object
        // names although the texts belong to the tab widget.
        ts_One->setObjectName("ts_One");
        ts_Two = new QWidget;
        ts_Two->setObjectName("ts_Two");
        PageControl1->addTab(ts_One, "Pierwsza");
        PageControl1->addTab(ts_Two, "Druga");
    }
    void add_lists()
    {
        cb_Unit = named<QComboBox>(window.get(), "cb_Unit");
        cb_Unit->addItems({"metr", "centymetr", "milimetr"});
        // A selection other than the first item, so a combo box that was refilled and fell back to
        // index 0 would be noticed.
        cb_Unit->setCurrentIndex(2);
        clb_Kinds = named<QListWidget>(window.get(), "clb_Kinds");
        for (const char *text : {"woda", "gaz", "ścieki", "ciepło"}) {
            auto *item = new QListWidgetItem(QString::fromUtf8(text), clb_Kinds);
            // These items can be checked, unlike those of lb_Plain. The language file has three
            // pieces for the four of them, which must leave the whole list unchanged.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        lb_Plain = named<QListWidget>(window.get(), "lb_Plain");
        lb_Plain->addItems({"jeden", "dwa"});
        lb_Plain->setCurrentRow(1);
    }
    void add_radio_group()
    {
        rg_Mode = named<QGroupBox>(window.get(), "rg_Mode");
        rg_Mode->setTitle("Tryb");
        auto *layout = new QVBoxLayout(rg_Mode);
        for (const char *text : {"dna", "osi", "góry"}) {
            // The buttons get their texts from the entry of the group, in the order in which they
            // are created here.
            auto *button = new QRadioButton(QString::fromUtf8(text), rg_Mode);
            button->setObjectName(QString("rb_") + text);
            layout->addWidget(button);
        }
    }
    void add_grids()
    {
        tv_Tree = named<QTreeWidget>(window.get(), "tv_Tree");
        // The entry of the tree lists the nodes from top to bottom, children before the next root:
        // root, leaf 1, leaf 2, second.
        auto *root = new QTreeWidgetItem(tv_Tree, {"korzeń"});
        new QTreeWidgetItem(root, {"liść 1"});
        new QTreeWidgetItem(root, {"liść 2"});
        new QTreeWidgetItem(tv_Tree, {"drugi"});
        sag_Grid = named<QTableWidget>(window.get(), "sag_Grid");
        sag_Grid->setProperty("editable_grid", true);
        sag_Grid->setColumnCount(2);
        sag_Grid->setRowCount(3);
        // Three of the six cells get an item. The others have none, so the translation has to
        // create the item when a piece falls on such a cell, as on row 2 of column 0.
        sag_Grid->setItem(0, 0, new QTableWidgetItem("Lp."));
        sag_Grid->setItem(0, 1, new QTableWidgetItem("Nazwa"));
        sag_Grid->setItem(1, 1, new QTableWidgetItem("dane"));
    }
    void add_buttons_and_menus()
    {
        a_Open = new QAction("Otwórz", window.get());
        a_Open->setObjectName("a_Open");
        tb_Free = named<QToolButton>(window.get(), "tb_Free");
        tb_Free->setText("Wolny");
        tb_Bound = named<QToolButton>(window.get(), "tb_Bound");
        // The button now shows the text of a_Open. It has an entry of its own in the language
        // file, "Bound", which must not replace the caption of the action.
        tb_Bound->setDefaultAction(a_Open);
        auto *bar = new QMenuBar(window.get());
        bar->setObjectName("MainMenu");
        mi_File = new QMenu("Plik", bar);
        mi_File->setObjectName("mi_File");
        bar->addMenu(mi_File);
        mi_File->addAction(a_Open);
        auto *separator = mi_File->addSeparator();
        separator->setObjectName("N1");
        separator->setProperty("tag", 100);
        mi_Exit = mi_File->addAction("Zakończ");
        mi_Exit->setObjectName("mi_Exit");
    }
};

// In the raw string the line ends part the entries, while \n and \r within a value stay a
// backslash and a letter, the separators of the list and table rules. Some entries are odd on
// purpose: ts_Two is empty, cb_Unit has a piece too many and clb_Kinds one too few.
platform::IniDocument sample_language()
{
    return platform::IniDocument::parse(QString::fromUtf8(R"([tsample]
tsample=Sample
b_OK=Apply
b_Arrow=<-
cb_Check=Check
l_Text=Label
e_Name=name
gb_Group=Group
ts_One=First
ts_Two=
cb_Unit=metre\ncentimetre\nmillimetre\nkilometre
clb_Kinds=water\ngas\nsewage
lb_Plain=one\n
rg_Mode=Mode\rbottom\n\ntop
tv_Tree=root\nleaf 1\nleaf 2\nsecond
sag_Grid=No.\n\nx\rName
tb_Free=Free
tb_Bound=Bound
a_Open=Open
mi_File=File
mi_Exit=Exit
N1=never
[h]
b_OK=Applies the changes
b_Arrow=arrow
a_Open=Opens a project
)"));
}

} // namespace

class WindowTranslatorTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each test function, so the program-wide captions,
    // messages and options do not pass from one test to the next.
    void init()
    {
        caption_table.clear();
        clear_teksty_jezyka();
        reset_language_state();
        reset_topcje_state();
        reset_column_layout();
    }
    void cleanup() { init(); }

    void captionsAndTextsOfEveryKind()
    {
        SampleWindow w;
        CaptionTable table;
        table.load(sample_language());
        translate_window(w.window.get(), table);

        QCOMPARE(w.window->windowTitle(), QString("Sample"));
        QCOMPARE(w.b_OK->text(), QString("Apply"));
        QCOMPARE(w.b_OK->toolTip(), QString("Applies the changes"));
        QCOMPARE(w.cb_Check->text(), QString("Check"));
        QCOMPARE(w.l_Text->text(), QString("Label"));
        QCOMPARE(w.l_Kept->text(), QString::fromUtf8("Bez tłumaczenia"));
        // A button the language file does not name used to lose its caption and show an
        // empty face; it now keeps the text it has.
        QCOMPARE(w.b_Cancel->text(), QString("Anuluj"));
        QCOMPARE(w.e_Name->text(), QString("name"));
        // The text of e_Name has changed from "nazwa" to "name", yet the handler connected in
        // SampleWindow was not called. Handlers would otherwise treat a translation as input by
        // the user.
        QCOMPARE(w.name_changes, 0); // no change handler runs
        QCOMPARE(w.gb_Group->title(), QString("Group"));
        QCOMPARE(w.PageControl1->tabText(0), QString("First"));
        // An empty entry counts as a translation and clears the caption, unlike a missing one,
        // which keeps it.
        QCOMPARE(w.PageControl1->tabText(1), QString());
        QCOMPARE(w.tb_Free->text(), QString("Free"));
        QCOMPARE(w.tb_Bound->text(), QString("Open")); // shows its action's caption
        QCOMPARE(w.a_Open->text(), QString("Open"));
        QCOMPARE(w.a_Open->toolTip(), QString("Opens a project"));
        QCOMPARE(w.a_Open->statusTip(), QString("Opens a project")); // the status bar's text too
        QCOMPARE(w.mi_File->title(), QString("File"));
        QCOMPARE(w.mi_Exit->text(), QString("Exit"));
    }

    void listsKeepTheirSizeAndSelection()
    {
        SampleWindow w;
        CaptionTable table;
        table.load(sample_language());
        translate_window(w.window.get(), table);

        // The fourth piece, "kilometre", has no item and is dropped.
        QCOMPARE(texts_of(w.cb_Unit), (QStringList{"metre", "centimetre", "millimetre"}));
        QCOMPARE(w.cb_Unit->currentIndex(), 2);
        // A text typed into an editable box, none of its items, was wiped by the translation.
        for (const QStringList &items : {QStringList{}, QStringList{"jeden"}}) {
            // The sample file has no entry for this box. It is tried without items and with one
            // item, since the typed text matches none in either case.
            auto *typed = named<QComboBox>(w.window.get(), "cb_Typed");
            typed->setEditable(true);
            typed->addItems(items);
            typed->setEditText("@_ts_nazwa");
            translate_window(w.window.get(), table);
            QCOMPARE(typed->currentText(), QString("@_ts_nazwa"));
            // Removed before the next round, so that the window does not hold two boxes of the
            // same name.
            delete typed;
        }
        QCOMPARE(texts_of(w.clb_Kinds), (QStringList{"woda", "gaz", QString::fromUtf8("ścieki"),
                                                     QString::fromUtf8("ciepło")})); // 3 pieces for 4 items
        // The value "one" followed by a separator has an empty last piece, which keeps "dwa".
        QCOMPARE(texts_of(w.lb_Plain), (QStringList{"one", "dwa"}));
        QCOMPARE(w.lb_Plain->currentRow(), 1);
        QCOMPARE(w.rg_Mode->title(), QString("Mode"));
        const auto radios = w.rg_Mode->findChildren<QRadioButton *>();
        // QCOMPARE leaves the test on a mismatch, so the indexes below stay within the list. The
        // buttons come back in the order of their creation.
        QCOMPARE(radios.size(), 3);
        QCOMPARE(radios[0]->text(), QString("bottom"));
        // The empty piece between two separators clears the middle button, where an empty last
        // piece would have kept its text.
        QCOMPARE(radios[1]->text(), QString());
        QCOMPARE(radios[2]->text(), QString("top"));
        QTreeWidgetItem *root = w.tv_Tree->topLevelItem(0);
        QCOMPARE(root->text(0), QString("root"));
        QCOMPARE(root->child(1)->text(0), QString("leaf 2"));
        QCOMPARE(w.tv_Tree->topLevelItem(1)->text(0), QString("second"));
    }

    void gridsTakeCellsAndTitles()
    {
        SampleWindow w;
        CaptionTable table;
        table.load(sample_language());
        translate_window(w.window.get(), table);

        // The value has the pieces "No.", empty and "x" for rows 0 to 2 of column 0, then "Name"
        // for row 0 of column 1.
        QCOMPARE(w.sag_Grid->item(0, 0)->text(), QString("No."));
        QCOMPARE(w.sag_Grid->item(0, 1)->text(), QString("Name"));
        QCOMPARE(w.sag_Grid->item(1, 1)->text(), QString("dane")); // empty piece: unchanged
        QCOMPARE(w.sag_Grid->item(2, 0)->text(), QString("x"));
        // The sample window sets no header items. The titles are made by the translation from the
        // texts of row 0.
        QCOMPARE(w.sag_Grid->horizontalHeaderItem(0)->text(), QString("No."));
        QCOMPARE(w.sag_Grid->horizontalHeaderItem(1)->text(), QString("Name"));
    }

    void tagHundredKeepsCaptionAndHint()
    {
        SampleWindow w;
        // On the window itself the tag covers its title alone; the components are still visited,
        // and b_Arrow is left out because of its own tag.
        w.window->setProperty("tag", 100);
        CaptionTable table;
        table.load(sample_language());
        translate_window(w.window.get(), table);

        QCOMPARE(w.window->windowTitle(), QString::fromUtf8("Próbka"));
        QCOMPARE(w.b_OK->text(), QString("Apply")); // its components are translated
        QCOMPARE(w.b_Arrow->text(), QString("->"));
        QCOMPARE(w.b_Arrow->toolTip(), QString::fromUtf8("strzałka"));
    }

    // A language setup at start-up with the stored choice 0 shows the windows in English,
    // and a switch back to Polish brings the Polish texts again.
    void languageSetupTranslatesEveryWindow()
    {
        QDialog dialog;
        dialog.setObjectName("twstaw_tab");
        dialog.setWindowTitle("Wstaw profil");
        QTemporaryDir program; // without "lang": the files of the source tree are used
        // The context of the connection below. It ends with this test, so the notifier, which
        // lives on, does not translate windows for later tests.
        QObject windows;
        // The program-wide table is read when the signal arrives, so the setup must have loaded it
        // by then.
        connect(&project_notifier(), &ProjectNotifier::language_changed, &windows, [] { translate_all_windows(caption_table); });

        LanguageSetupInput start_up;
        start_up.stored_lang = 0;
        start_up.system = QLocale(QLocale::Polish, QLocale::Poland);
        start_up.program_folder = program.path();
        QVERIFY(setup_language(start_up));
        QCOMPARE(nazwa_programu, QString("Profilo"));
        QCOMPARE(dialog.windowTitle(), QString("Insert profile"));

        // A switch by the user: the selection is set first, and the input leaves the stored choice
        // at its default so that the selection counts.
        topcje.cb_Language = 1;
        LanguageSetupInput pick;
        pick.program_folder = program.path();
        QVERIFY(setup_language(pick));
        QCOMPARE(nazwa_programu, QString("Trasomat"));
        // The title was in English just before, so this text comes from the Polish file and is not
        // the one set at the top.
        QCOMPARE(dialog.windowTitle(), QString("Wstaw profil"));
    }

    void otherWindowsAreNotWalkedAsComponents()
    {
        QDialog owner;
        owner.setObjectName("tsample");
        // A child of the owner in Qt's object tree, but a window in its own right with its own
        // section name.
        auto *child = new QDialog(&owner);
        child->setObjectName("tother");
        auto *button = new QPushButton("Zamknij", child);
        // The owner's section has the entry b_OK=Apply. If the walk entered the nested dialog,
        // this button would wrongly take that text.
        button->setObjectName("b_OK");
        CaptionTable table;
        table.load(sample_language());
        translate_window(&owner, table);
        QCOMPARE(button->text(), QString("Zamknij"));
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots as
// tests.
QTEST_MAIN(WindowTranslatorTest)
#include "window_translator_test.moc"

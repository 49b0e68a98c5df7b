#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "core/columns/column_model.h"
#include "files/open_save/project_open.h"
#include "files/particulars/ui/ttdane.h"
#include "files/settings/language_setup.h"
#include "files/text_import/ui/ttimport.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/editing/ui/tcols.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/editing/ui/tnewvalue.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/program_windows_support.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/treatment_plant_page.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "objects/ui/tarmatura.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"
#include "objects/ui/tpipesparams.h"
#include "objects/ui/tpipesystem.h"
#include "platform/text_file.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

// Every window built so far, started as the program starts in one language and opened
// on a new project: no text of the other language may show, neither the program's own
// (from the language file's section of each window) nor Qt's (standard buttons).
class WindowLanguageTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    ProgramHome &home = program.home;
    std::unique_ptr<TForm1> &form = program.form;

    // Starts the program in the language of `cb_Language` index `lang` (0 English,
    // 1 Polish), on a new project, with the particulars dialog open on `page`.
    Ttdane *start(int lang)
    {
        const QByteArray ini = "[inne]\r\nlang=" + QByteArray::number(lang) + "\r\n";
        if (!platform::write_text_file(home.config("trasomat.ini"), QString::fromLatin1(ini),
                                       platform::TextEncoding::Utf8, true))
            return nullptr;
        if (!program.start({}))
            return nullptr;
        form->action("a_ProjectNew")->trigger();
        Ttdane *particulars = &program.wiring->commands().particulars();
        particulars->show();
        return particulars;
    }

    // Texts with the name of the object that shows them: "name\ttext".
    using Texts = QStringList;

    static void add(Texts &texts, const QObject *source, const QString &text)
    {
        if (!text.isEmpty())
            texts << source->objectName() + QChar('\t') + text;
    }

    static void add_model_texts(const QAbstractItemView *view, Texts &texts)
    {
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        for (int col = 0; col < model->columnCount(); ++col)
            add(texts, view, model->headerData(col, Qt::Horizontal).toString());
        for (int row = 0; row < model->rowCount(); ++row) {
            add(texts, view, model->headerData(row, Qt::Vertical).toString());
            for (int col = 0; col < model->columnCount(); ++col) {
                add(texts, view, model->index(row, col).data().toString());
                add(texts, view, model->index(row, col).data(Qt::ToolTipRole).toString());
            }
        }
    }

    // The captions a widget shows: a button's, label's or group's text, a tab bar's tabs.
    static void add_caption_texts(QWidget *w, Texts &texts)
    {
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(texts, w, button->text());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(texts, w, label->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(texts, w, group->title());
        if (auto *bar = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < bar->count(); ++i)
                add(texts, w, bar->tabText(i));
    }

    static void add_widget_texts(QWidget *w, Texts &texts)
    {
        add(texts, w, w->toolTip());
        add(texts, w, w->statusTip());
        add_caption_texts(w, texts);
        if (auto *menu = qobject_cast<QMenu *>(w))
            add(texts, w, menu->title());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(texts, w, edit->placeholderText());
        if (auto *bar = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < bar->count(); ++i)
                add(texts, w, bar->tabToolTip(i));
        if (auto *box = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < box->count(); ++i)
                add(texts, w, box->itemText(i));
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            add_model_texts(view, texts);
    }

    // Every text a window shows or hints: its title, its widgets' texts, items, grid
    // cells and titles, tool tips, and its actions.
    static Texts texts_of(QWidget *window)
    {
        Texts texts;
        add(texts, window, window->windowTitle());
        add_widget_texts(window, texts);
        for (QWidget *w : window->findChildren<QWidget *>())
            add_widget_texts(w, texts);
        for (QAction *a : window->findChildren<QAction *>()) {
            add(texts, a, a->text());
            add(texts, a, a->toolTip());
            add(texts, a, a->statusTip());
        }
        texts.removeDuplicates();
        return texts;
    }

    static bool set_by_program(const QObject *o) { return o->property("tag").toInt() == 100; }

    // The captions of a window: its title, the texts of its buttons, labels, group boxes,
    // tabs and the column titles of its tables; not the data its lists and cells show, nor
    // what the program sets at run time (tag 100).
    static Texts captions_of(QWidget *window)
    {
        Texts texts;
        if (!set_by_program(window))
            add(texts, window, window->windowTitle());
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (set_by_program(w) || w->window() != window) // another window's, or the program's
                continue;
            add_caption_texts(w, texts);
            if (auto *header = qobject_cast<QHeaderView *>(w); header && header->orientation() == Qt::Horizontal &&
                                                                 header->model())
                for (int col = 0; col < header->model()->columnCount(); ++col)
                    add(texts, w, header->model()->headerData(col, Qt::Horizontal).toString());
        }
        texts.removeDuplicates();
        return texts;
    }

    static QStringList matching(const Texts &texts, const QRegularExpression &pattern)
    {
        QStringList found;
        for (const QString &t : texts)
            if (pattern.match(t.section(QChar('\t'), 1)).hasMatch())
                found << t;
        return found;
    }

    static QStringList standard_button_texts()
    {
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        return {box.button(QDialogButtonBox::Yes)->text(), box.button(QDialogButtonBox::No)->text(),
                box.button(QDialogButtonBox::Cancel)->text()};
    }

    // Runs `command` with the scripted user answering No and cancelling every file dialog;
    // the program's own dialogs close at once; the insert-profile window first asks for
    // another project file ("Insert from another file"), the options dialog for a settings
    // file to open and one to save as.
    void run_cancelled(QAction *action)
    {
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto *insert = qobject_cast<Ttwstaw_tab *>(dialog); insert && insert->rb_InsertFromFile->isVisible())
                insert->rb_InsertFromFile->click();
            if (auto *options = qobject_cast<Ttopcje *>(dialog)) {
                options->b_PreferencesOpen->click();
                options->b_PreferencesSaveAs->click();
            }
            dialog->reject();
        });
        closer.start(10);
        action->trigger();
        closer.stop();
    }

    // Types `text` into the node grid's cell of node `row` in column `column` and ends the
    // edit with Enter, as a user does.
    void type_into_cell(int row, LogicalColumn column, const QString &text)
    {
        NodeGrid *grid = form->node_table()->grid();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        grid->setFocus();
        grid->setCurrentIndex(grid->table()->index(row, pozycje_kolumn[column].value));
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The first entry of the import's column list, as the import dialog shows it over a
    // small text file.
    QString import_clear_entry()
    {
        const QString file = home.dir->filePath("docs/punkty.txt");
        if (!platform::write_text_file(file, "Nr X Y\r\n1 10 20\r\n", platform::TextEncoding::Utf8, false))
            return QString();
        home.ui->fake.file_choices = {file};
        QString entry;
        on_modal_dialog<TtImport>([&] { form->action("mi_Import")->trigger(); },
                                  [&](TtImport &dialog) { entry = dialog.lb_Columns->item(0)->text(); }, false);
        return entry;
    }

    const QRegularExpression polish{QString::fromUtf8(
        "[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]|\\b(Dane|Projekt|Plik|Edycja|Widok|Pomoc|Wstaw|Kopiuj|Wklej|Inwestor|Gmina|"
        "Parametr|Profil|profil\\d+|Skala|Poziom|Rura|Tak|Nie|Anuluj|Standardowy|Metryka|Szukaj|Zapisz|Otw[oó]rz)\\b")};
    const QRegularExpression english{QStringLiteral(
        "\\b(the|and|of|File|Edit|View|Help|Node|Copy|Paste|Clear|Designers|Settings|Options|Open|Save|"
        "Close|Cancel|Yes|No|Value|Client|Project|Profile|profile\\d+|Scale|Level|Pipe)\\b")};

private slots:
    void init() { QVERIFY(home.enter()); }
    void cleanup() { program.leave(); }

    void windows_show_only_their_language_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<bool>("polish_wanted");
        QTest::addColumn<QString>("profile_name");
        QTest::addColumn<QString>("particulars_title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("english") << 0 << false << "profile1" << "Project particulars"
                                 << QStringList({"&Yes", "&No", "Cancel"});
        QTest::newRow("polski") << 1 << true << "profil1" << "Podstawowe parametry projektu"
                                << QStringList({"&Tak", "&Nie", "Anuluj"});
    }

    // The particulars dialog had no section in english.lng and kept its Polish captions,
    // tab captions and row titles; the tool bars kept their Polish titles; the new profile
    // was named "profil1"; Qt's own buttons said "Yes", "No" and "Cancel" under Polish
    // questions.
    void windows_show_only_their_language()
    {
        QFETCH(int, lang);
        QFETCH(bool, polish_wanted);
        QFETCH(QString, profile_name);
        QFETCH(QString, particulars_title);
        QFETCH(QStringList, buttons);
        Ttdane *particulars = start(lang);
        QVERIFY(particulars);
        QCOMPARE(odcinki[0].nazwa, profile_name);
        QCOMPARE(particulars->windowTitle(), particulars_title);
        const QRegularExpression &other_language = polish_wanted ? english : polish;
        for (QWidget *window : {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(particulars)}) {
            const QStringList found = matching(texts_of(window), other_language);
            QVERIFY2(found.isEmpty(), qPrintable(window->objectName() + ": " + found.join(" | ")));
        }
        QCOMPARE(standard_button_texts(), buttons);
    }

    // Every window of the program, opened in English, shows English captions. The object
    // browser and editor, the pipe-system windows, the fittings chooser, the bulk change
    // and the column exchange had no section in english.lng, and the windows made on
    // demand were never translated: they showed Polish.
    void every_window_shows_english_captions()
    {
        QVERIFY(start(0));
        const auto made = make_windows_on_demand(*form);
        QStringList windows, found;
        for (QWidget *window : program_windows()) {
            const bool shown = window->isVisible();
            window->show();
            QCoreApplication::processEvents();
            windows << window->objectName();
            for (const QString &t : matching(captions_of(window), polish))
                found << window->objectName() + ": " + t;
            if (!shown)
                window->hide();
        }
        for (const char *name : {"tObjectsWindow", "tObjectProp", "tPipeSystem", "tPipesParams", "tarmatura",
                                 "tNewValue", "tcols", "topcje", "tdane", "tSumps", "tKosztorys", "traport",
                                 "tustawienia_wydruku", "tImport", "tSearch", "twstaw_tab", "tDXFImport", "tcopy"})
            QVERIFY2(windows.contains(QLatin1String(name)), name);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
    }

    // The treatment-plant page is made when its tab is first switched on, after the main
    // window was translated: it shows the language in force all the same.
    void the_treatment_plant_page_made_later_shows_the_language_in_force()
    {
        QVERIFY(start(0));
        QVERIFY(!form->findChild<TreatmentPlantPage *>());
        form->action("a_SewageTreatmentPlant")->trigger();
        auto *page = form->findChild<TreatmentPlantPage *>();
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(page->findChild<QGroupBox *>("gb_Vent")->title(), QStringLiteral("High ventilation"));
        const QStringList found = matching(captions_of(page), polish);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
    }

    // Every message, dialog title and file filter that an English window shows comes from
    // the language file: a wrong cell value said "Niepoprawny format danych", the export
    // dialog was titled "Eksportuj..." with a Polish filter, and "Insert from another file"
    // showed the title "Otwórz" and a filter of its own.
    void english_windows_say_english_in_their_messages_and_file_dialogs()
    {
        Ttdane *particulars = start(0);
        QVERIFY(particulars);
        particulars->hide(); // its command shows it again
        QVERIFY(otworz(home.project()));
        platform::ScriptedUi &user = home.ui->fake;
        user.messages.clear();
        type_into_cell(1, LogicalColumn::dno, "9-8");
        QCOMPARE(user.texts("error").size(), 1);
        QVERIFY2(user.texts("error")[0].startsWith("Wrong data format:"), qPrintable(user.texts("error")[0]));

        QStringList shown;
        for (const QString &name : built_commands()) {
            QAction *action = name == QLatin1String("PM_rec") ? nullptr : form->action(name);
            if (!action || name == QLatin1String("a_Exit") || !action->isEnabled())
                continue;
            QVERIFY(otworz(home.project()));
            user.messages.clear();
            user.dialog_texts.clear();
            user.file_choices.clear();
            user.answers.assign(8, platform::Answer::No);
            run_cancelled(action);
            for (const auto &m : user.messages)
                shown << name + ": " + m.kind + "\t" + m.text;
            for (const QString &t : user.dialog_texts)
                shown << name + ": dialog\t" + t;
        }
        for (const char *command : {"a_ProjectOpen", "mi_Export", "a_ProfileNew", "a_it_TemplateOpen"})
            QVERIFY2(!shown.filter(QLatin1String(command) + QStringLiteral(": dialog\t")).isEmpty(), command);
        QVERIFY2(shown.contains("a_ProfileNew: dialog\tOpen project"), qPrintable(shown.join('\n')));
        QVERIFY2(shown.contains("mi_Export: dialog\tExport..."), qPrintable(shown.join('\n')));
        for (const char *command : {"a_Configuration"})
            QVERIFY2(!shown.filter(QLatin1String(command) + QStringLiteral(": dialog\t")).isEmpty(), command);
        // The project's own names are its data; every filter is in the file dialogs' form
        // (the language file's "description|pattern" showed no file of its kind).
        for (const odcinek &o : odcinki)
            shown.replaceInStrings(o.nazwa, QStringLiteral("<profile>"));
        QStringList found = matching(shown, polish);
        for (const QString &t : shown.filter(QStringLiteral(": dialog\t")))
            if (t.contains(QLatin1Char('|')))
                found << t;
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void the_import_list_clears_in_the_window_language_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("entry");
        QTest::newRow("english") << 0 << "---- Clear ----";
        QTest::newRow("polski") << 1 << QString::fromUtf8("---- Wyczyść ----");
    }

    // The Polish import window offered "---- Clear ----" first.
    void the_import_list_clears_in_the_window_language()
    {
        QFETCH(int, lang);
        QFETCH(QString, entry);
        QVERIFY(start(lang));
        QCOMPARE(import_clear_entry(), entry);
    }

    // A language picked while the program runs puts its texts in force at once, the
    // particulars' row titles and Qt's own texts with them.
    void a_language_change_is_followed_at_once()
    {
        Ttdane *particulars = start(1);
        QVERIFY(particulars);
        topcje.cb_Language = 0;
        QVERIFY(setup_language(LanguageSetupInput{std::nullopt, QLocale::system(), QString()}));
        QCOMPARE(particulars->windowTitle(), QStringLiteral("Project particulars"));
        QCOMPARE(particulars->sag_MainData->verticalHeaderItem(0)->text(), QStringLiteral("Client"));
        QCOMPARE(standard_button_texts(), QStringList({"&Yes", "&No", "Cancel"}));
        topcje.cb_Language = 1;
        QVERIFY(setup_language(LanguageSetupInput{std::nullopt, QLocale::system(), QString()}));
        QCOMPARE(particulars->sag_MainData->verticalHeaderItem(0)->text(), QStringLiteral("Inwestor"));
        QCOMPARE(standard_button_texts().at(0), QStringLiteral("&Tak"));
    }
};

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"

// The main window in both languages: after the language setup with the English file no
// caption, hint or item of the window is Polish any more, and the Polish file brings back
// the texts the window is designed with.
#include "mainwindow/grid/node_grid_test_support.h"
#include "trasomat_paths.h"

#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/objects/object_kind_captions.h"
#include "core/objects/pipe_systems.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/language/ui/window_translator.h"
#include "files/settings/language_setup.h"
#include "mainwindow/grid/column_layout_menu.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_tabs_menu.h"
#include "mainwindow/ui/main_status_bar.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <map>
#include <memory>

namespace {

const QString source_dir = QStringLiteral(TRASOMAT_SOURCE_DIR);

// Every text of the window a user can read, by where it shows ("QAction a_ProjectNew
// text", "QRadioButton rg_PipeOrdinateMode[1] text", "tab ts_Data", "column 3").
using Texts = std::map<QString, QString>;

bool qt_internal(const QObject *object)
{
    const QString name = object->objectName();
    return name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_"))
           || name.startsWith(QLatin1String("Scroll"));
}

// Components that the window translation reaches: named, not Qt's own, not tag 100
// (symbols and texts made at run time).
bool translatable(const QObject *object)
{
    return !object->objectName().isEmpty() && !qt_internal(object) && object->property("tag").toInt() != 100;
}

void put(Texts &texts, const QObject *object, const QString &what, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    QString where = QStringLiteral("%1 %2 %3").arg(object->metaObject()->className(), object->objectName(), what);
    while (texts.count(where))
        where += QLatin1Char('+');
    texts[where] = text;
}

void action_texts(const QWidget &window, Texts &texts)
{
    for (const QAction *a : window.findChildren<QAction *>()) {
        if (!translatable(a) || a->isSeparator())
            continue;
        put(texts, a, QStringLiteral("text"), a->text());
        put(texts, a, QStringLiteral("hint"), a->toolTip());
        put(texts, a, QStringLiteral("status"), a->statusTip());
    }
    for (const QMenu *m : window.findChildren<QMenu *>())
        if (translatable(m))
            put(texts, m, QStringLiteral("title"), m->title());
}

// The buttons of a radio group have no names: they are its items.
void radio_group_texts(const QGroupBox *group, Texts &texts)
{
    const auto buttons = group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        put(texts, group, QStringLiteral("[%1]").arg(i), buttons[i]->text());
}

void widget_texts(const QWidget &window, Texts &texts)
{
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!translatable(w))
            continue;
        put(texts, w, QStringLiteral("hint"), w->toolTip());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            put(texts, w, QStringLiteral("text"), button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(w))
            put(texts, w, QStringLiteral("text"), label->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            put(texts, w, QStringLiteral("title"), group->title());
            radio_group_texts(group, texts);
        } else if (const auto *box = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < box->count(); ++i)
                put(texts, w, QStringLiteral("item %1").arg(i), box->itemText(i));
        } else if (const auto *list = qobject_cast<const QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                put(texts, w, QStringLiteral("item %1").arg(i), list->item(i)->text());
        }
    }
}

bool polish_letters(const QString &text)
{
    static const QString letters = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    for (const QChar c : text)
        if (letters.contains(c))
            return true;
    return false;
}

// Texts spelt the same in both languages: symbols, single letters with a colon, and the
// few words English shares with Polish.
bool same_in_both_languages(const QString &text)
{
    static const QStringList words{QStringLiteral("Panel"), QStringLiteral("OK")};
    qsizetype letters = 0;
    for (const QChar c : text)
        letters += c.isLetter() ? 1 : 0;
    return letters <= 1 || words.contains(text);
}

// The English texts that are still Polish: with Polish letters, or as designed.
QStringList still_polish(const Texts &polish, const Texts &english)
{
    QStringList offenders;
    for (const auto &[where, text] : english) {
        const auto designed = polish.find(where);
        const bool unchanged = designed != polish.end() && designed->second == text;
        if (polish_letters(text) || (unchanged && !same_in_both_languages(text)))
            offenders << where + ": " + text;
    }
    return offenders;
}

// The designed texts that the Polish file did not bring back. The language file drops
// blanks at the ends of a value ("Szukaj ").
QStringList not_restored(const Texts &polish, const Texts &again)
{
    QStringList differing;
    for (const auto &[where, text] : polish) {
        const auto back = again.find(where);
        if (back == again.end() || back->second.trimmed() != text.trimmed())
            differing << where + ": " + (back == again.end() ? QString("(none)") : back->second) + " / " + text;
    }
    return differing;
}

} // namespace

class Form1TranslationTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<TForm1> form;

    static void reset_all()
    {
        platform::set_decimal_separator(',');
        grid_test::reset_node_table_world();
        reset_lista_bledow();
        reset_tpipesystem_state();
        reset_language_state();
        clear_teksty_jezyka();
        reset_object_kind_captions();
        reset_column_layout();
        caption_table.clear();
    }

    NodeGridPane *pane() const { return form->node_table(); }

    // The language setup as the program runs it: the file of the chosen language from
    // the program folder, every window translated, the node grid laid out again.
    bool set_language(int cb_Language)
    {
        LanguageSetupInput input;
        input.stored_lang = cb_Language;
        input.program_folder = source_dir;
        // The window lays its grid out again itself (connect_state_mirrors).
        QObject views;
        ProjectNotifier *notifier = &project_notifier();
        connect(notifier, &ProjectNotifier::language_changed, &views, [] { translate_all_windows(caption_table); });
        connect(notifier, &ProjectNotifier::caption_changed, &views, [this] { form->set_caption(QString()); });
        return setup_language(input);
    }

    Texts window_texts() const
    {
        Texts texts;
        action_texts(*form, texts);
        widget_texts(*form, texts);
        const QTabWidget *pages = form->page_control();
        for (int i = 0; i < pages->count(); ++i)
            put(texts, pages->widget(i), QStringLiteral("tab"), pages->tabText(i));
        return texts;
    }

    // The titles of the node grid's columns and the captions and units of the side panel.
    QStringList column_titles() const
    {
        QStringList titles;
        const NodeTableModel *grid = pane()->grid()->table();
        for (int col = 0; col < grid->columnCount(); ++col)
            titles << grid->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        const QAbstractItemModel *panel = pane()->side_panel()->sag_Panel->model();
        for (int row = 0; row < panel->rowCount(); ++row)
            titles << panel->index(row, 0).data().toString() + " " + panel->index(row, 1).data().toString();
        return titles;
    }

    QString filter_title() const { return form->tab_filter()->title(); }
    QString object_cell() const
    {
        const NodeTableModel *grid = pane()->grid()->table();
        for (int col = 0; col < grid->columnCount(); ++col)
            if (grid->column_at(col) == LogicalColumn::obiekt)
                return grid->index(0, col).data().toString();
        return QString();
    }
    QString node_label() const { return pane()->side_panel()->l_NodeNo->text(); }

    // What the status bar shows while the pointer rests on a command.
    QString status_hint(const char *command) const
    {
        form->action(command)->showStatusText(form.get());
        return form->status()->panel_text();
    }

    void save_screenshots(const QString &language) const;

private slots:
    void init()
    {
        reset_all();
        grid_test::make_sewer_profile();
        ui = std::make_unique<platform::ScopedScriptedUi>();
        form = std::make_unique<TForm1>();
        form->resize(1280, 900);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
    }

    void cleanup()
    {
        form.reset();
        ui.reset();
        reset_all();
        QApplication::setApplicationDisplayName(QString());
    }

    void english_leaves_no_polish_text_and_polish_brings_the_design_back()
    {
        const Texts polish = window_texts();
        QVERIFY(polish.size() > 300);
        // The column titles as the program shows them once its start-up has set the language
        // up: the settings read with it give the calc column the unit of its formula.
        QVERIFY(set_language(1));
        const QStringList polish_titles = column_titles();

        QVERIFY(set_language(0));
        const Texts english = window_texts();
        const QStringList offenders = still_polish(polish, english);
        QVERIFY2(offenders.isEmpty(), qPrintable("Polish texts left:\n" + offenders.join('\n')));
        QCOMPARE(english.size(), polish.size());
        for (const QString &title : column_titles())
            QVERIFY2(!polish_letters(title), qPrintable(title));
        save_screenshots("english");

        // Texts that the window and logic make at run time from the language file: an
        // action's hint in the status bar, the filter's caption with its counts, the node
        // number of the side panel and the names of the object kinds.
        QCOMPARE(status_hint("a_ProjectNew"), QString("New project"));
        QCOMPARE(filter_title(), QString("Filter [1/1]"));
        QCOMPARE(node_label(), QString("Node [1/4]:"));
        QCOMPARE(object_kind_caption("mi_Sump"), QString("Manhole"));
        QCOMPARE(object_kind_caption("a_PipeSystem"), QString("Pipe systems"));
        QCOMPARE(object_cell(), QString("manhole"));

        QVERIFY(set_language(1));
        const QStringList differing = not_restored(polish, window_texts());
        QVERIFY2(differing.isEmpty(), qPrintable("Polish texts not restored:\n" + differing.join('\n')));
        QCOMPARE(column_titles(), polish_titles);
        QCOMPARE(status_hint("a_ProjectNew"), QString("Nowy projekt"));
        QCOMPARE(filter_title(), QString("Filtr [1/1]"));
        QCOMPARE(node_label(), QString::fromUtf8("Węzeł [1/4]:"));
        QCOMPARE(object_kind_caption("mi_Sump"), QString("Studzienka"));
        QCOMPARE(object_cell(), QString("studzienka"));
        save_screenshots("polski");
    }

    // The annotation table editors: caption, tool bar, filter, menu and column titles.
    void annotation_editors_speak_the_language()
    {
        CommandWiring wiring(*form);
        // The commands whose editor did not show (disabled, or no window came up).
        QStringList unopened;
        const auto editor_texts = [this, &unopened] {
            Texts texts;
            for (const char *command :
                 {"a_ProtectingTubes", "a_TerrainDescription", "a_CrossSections", "a_Ordinates", "a_BoundaryDescription"}) {
                // The editor runs modally: its texts are read while it shows.
                if (!form->action(command)->isEnabled()) {
                    unopened << QString::fromLatin1(command);
                    continue;
                }
                const bool shown = window_waits::when_modal<QDialog>([&] { form->action(command)->trigger(); }, [&texts](QDialog &dialog) {
                    QDialog *editor = &dialog;
                    put(texts, editor, "title", editor->windowTitle());
                    action_texts(*editor, texts);
                    widget_texts(*editor, texts);
                    const auto *grid = editor->findChild<QTableWidget *>("sag");
                    for (int col = 0; grid && col < grid->columnCount(); ++col)
                        put(texts, editor, QStringLiteral("column %1").arg(col),
                            grid->horizontalHeaderItem(col)->text());
                    editor->reject();
                });
                if (!shown)
                    unopened << QString::fromLatin1(command);
            }
            // List items are the project's and the soil list's data (node names, soils,
            // hatchings), not the window's texts.
            std::erase_if(texts, [](const auto &entry) { return entry.first.contains(" item "); });
            return texts;
        };
        const Texts polish = editor_texts();
        QVERIFY2(unopened.isEmpty(), qPrintable("not shown: " + unopened.join(", ")));
        QVERIFY(polish.size() > 40);
        QVERIFY(set_language(0));
        const Texts english = editor_texts();
        QVERIFY2(unopened.isEmpty(), qPrintable("not shown: " + unopened.join(", ")));
        const QStringList offenders = still_polish(polish, english);
        QVERIFY2(offenders.isEmpty(), qPrintable("Polish texts left:\n" + offenders.join('\n')));
        QVERIFY(set_language(1));
        const QStringList differing = not_restored(polish, editor_texts());
        QVERIFY2(unopened.isEmpty(), qPrintable("not shown: " + unopened.join(", ")));
        QVERIFY2(differing.isEmpty(), qPrintable("Polish texts not restored:\n" + differing.join('\n')));
    }

    // The menus whose items the window makes when they open take their texts from the
    // language file too.
    void menus_made_on_opening_speak_the_language()
    {
        QVERIFY(set_language(0));
        QCOMPARE(pm_tabsPopup().mi_OnlyTheSameType, QString("Only profiles of type: storm water"));
        sg1.Col = 2;
        const PmDaneState grid_menu = pm_danePopup(PmDaneSource::grid);
        QVERIFY(grid_menu.mi_col2panel_visible);
        QCOMPARE(grid_menu.mi_col2panel_caption, QString("Move the column \"Depth\" to the \"Panel\""));
        const QStringList networks{"water", "storm water", "sewer", "gas", "district heating", "drainage", "other"};
        for (int type = 0; type < int(networks.size()); ++type)
            QCOMPARE(network_type_name(type), networks[type]);

        QVERIFY(set_language(1));
        QCOMPARE(pm_tabsPopup().mi_OnlyTheSameType, QString("Tylko profile typu: deszcz"));
        QCOMPARE(pm_danePopup(PmDaneSource::grid).mi_col2panel_caption,
                 QString::fromUtf8("Przenieś kolumnę \"Zagłębienie\" do \"Panela\""));
    }

    void both_files_name_the_same_components()
    {
        const auto polski = platform::read_ini_file(source_dir + "/lang/polski.lng").document;
        const auto english = platform::read_ini_file(source_dir + "/lang/english.lng").document;
        for (const char *section : {"Form1", "h"}) {
            auto keys_of = [section](const platform::IniDocument &file) {
                QStringList keys;
                if (const auto *s = file.section(section))
                    for (const auto &entry : s->entries)
                        keys << platform::ini_fold(entry.key);
                keys.sort();
                return keys;
            };
            QCOMPARE(keys_of(english), keys_of(polski));
            QVERIFY(keys_of(polski).size() > 60);
        }
    }
};

namespace {

// The menus of the menu bar and the context menus side by side, so that their captions
// can be looked over.
QImage menus_picture(const TForm1 &form)
{
    QList<QMenu *> menus;
    for (QAction *a : form.menuBar()->actions())
        if (a->menu())
            menus << a->menu();
    for (const char *name : {"mi_Fittings", "mi_Other", "mi_RemoveAutoBoundaries", "mi_Location"})
        menus << form.menu(name);
    menus << form.node_table()->pm_dane() << form.findChild<QMenu *>("pm_tabs") << form.findChild<QMenu *>("mi_Draw");
    // In rows no wider than a screen.
    constexpr int gap = 8;
    constexpr int row_width = 1400;
    QList<QPixmap> pictures;
    QList<QPoint> places;
    QPoint at;
    int row_height = 0;
    int width = 0;
    for (QMenu *menu : menus) {
        menu->adjustSize();
        pictures << menu->grab();
        if (at.x() > 0 && at.x() + pictures.last().width() > row_width) {
            at = QPoint(0, at.y() + row_height + gap);
            row_height = 0;
        }
        places << at;
        row_height = std::max(row_height, pictures.last().height());
        width = std::max(width, at.x() + pictures.last().width());
        at.rx() += pictures.last().width() + gap;
    }
    QImage image(width, at.y() + row_height, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        painter.drawPixmap(places[i], pictures[i]);
    return image;
}

} // namespace

// With TRASOMAT_SCREENSHOTS naming a folder: the data page, the profile panel with the
// start fields of the preview, and the menus, in the language given.
void Form1TranslationTest::save_screenshots(const QString &language) const
{
    const QString folder = QString::fromLocal8Bit(qgetenv("TRASOMAT_SCREENSHOTS"));
    if (folder.isEmpty())
        return;
    const QString stem = folder + "/form1_" + language;
    QCoreApplication::processEvents(); // the layouts it posted, before the picture
    form->grab().save(stem + "_data.png");
    // The start fields of the drawing, which the preview page shows under the profile panel.
    QWidget *preview_panel = form->profile_panel()->gb_PreviewPanel;
    preview_panel->show();
    QCoreApplication::processEvents(); // the layouts it posted, before the picture
    form->profile_panel()->grab().save(stem + "_panels.png");
    preview_panel->hide();
    menus_picture(*form).save(stem + "_menus.png");
}

QTEST_MAIN(Form1TranslationTest)
#include "form1_translation_test.moc"

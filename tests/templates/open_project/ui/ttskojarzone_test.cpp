/*
 * Builds a fresh folder of templates, a scripted user interface, a fake shell and the window
 * before each test, and takes them down in reverse order afterwards. The tests send keys to the
 * search field and clicks to the list and the buttons, with the answers to questions queued
 * beforehand. Results are read from the list, the status bar, the recorded messages and shell
 * requests, and the files on disk.
 */
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "global_state_support.h"
#include "platform/cp1250.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "templates/open_project/document_template.h"
#include "templates/open_project/template_list.h"
#include "templates/open_project/ui/ttskojarzone.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The templates window on a folder of templates, driven with keys and the mouse: the
// listing, the search and its keys, making and editing a template, hiding and restoring.
class TtskojarzoneTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<platform::ScopedFakeShell> shell;
    std::unique_ptr<Ttskojarzone> window;

    // Makes the missing folders on the way. A failed QVERIFY leaves just this helper, and the
    // calling test goes on, though marked as failed.
    static void write(const QString &path, const QString &text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::encode_cp1250(text));
    }

    // Without a title the TITLE item is left out and the document is named bez. Otherwise its name
    // is the type, so a txt template makes txt.txt and an htm template htm.htm.
    static QString header(const QString &title, const QString &type)
    {
        return QStringLiteral("<HEADER>\r\n%1<TYPE>%2</TYPE>\r\n<FILE_NAME>%3</FILE_NAME>\r\n</HEADER>\r\nx\r\n")
            .arg(title.isEmpty() ? QString() : QStringLiteral("<TITLE>%1</TITLE>\r\n").arg(title), type,
                 title.isEmpty() ? QStringLiteral("bez") : type);
    }

    // The title is the part of a row's text after the equals sign.
    QStringList titles() const
    {
        QStringList out;
        for (int i = 0; i < window->cb_Templates->count(); ++i)
            out << window->cb_Templates->item(i)->text().section(QLatin1Char('='), 1);
        return out;
    }

    int row() const { return window->cb_Templates->currentRow(); }
    // Keys go to the search field, so a moving selection shows that the window passes them on to
    // the list.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window->e_Search, Qt::Key(k), m); }

private slots:
    void init()
    {
        reset_global_state();
        dir = std::make_unique<QTemporaryDir>();
        // The slash at the end is needed because file names are appended directly to the folder.
        katalog_konfiguracji = dir->path() + QLatin1Char('/');
        katalog_projektow = dir->path() + QStringLiteral("/projects/"); // not made yet
        const QString t = templates_folder();
        write(t + "a.wzr", header(QString::fromUtf8("Zestawienie materiałów"), "htm"));
        write(t + "b.wzr", header(QString::fromUtf8("Wykaz węzłów"), "txt"));
        // Has no title, so the list shows its file name.
        write(t + "c.wzr", header(QString(), "txt"));
        write(t + "sub/d.WZR", header("Opis", "rtf"));
        write(t + "h.~zr", header("Ukryty", "txt"));
        write(t + "notes.txt", "not a template");
        // A folder with a template's ending must not be listed as a template.
        QDir().mkpath(t + "folder.wzr");
        // The link leads back to the templates folder. Followed, it would list the same templates
        // again and again.
        QFile::link(t, t + "sub/loop");
        // The fakes are in place before the window exists, so it has no chance to reach the real
        // dialogs or shell.
        ui = std::make_unique<platform::ScopedScriptedUi>();
        shell = std::make_unique<platform::ScopedFakeShell>();
        window = std::make_unique<Ttskojarzone>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), window_waits::window_ms));
    }

    void cleanup()
    {
        // The window goes first, while the fakes and the folder it works with still exist.
        window.reset();
        shell.reset();
        ui.reset();
        dir.reset();
        reset_global_state();
    }

    void lists_templates_by_path_files_only_once()
    {
        // The order follows the path: a, b, c, then sub/d, whose ending in capitals counts too.
        // The hidden template, the text file and the folder are absent.
        QCOMPARE(titles(), (QStringList{QString::fromUtf8("Zestawienie materiałów"), QString::fromUtf8("Wykaz węzłów"),
                                        "c.wzr", "Opis"}));
        QCOMPARE(row(), 0);
        QCOMPARE(window->sb_Status->currentMessage(), templates_folder() + "a.wzr");
        QCOMPARE(window->focusWidget(), window->e_Search);
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Szablony dokumentów"));
        const QImage shot = window->grab().toImage();
        QVERIFY(!shot.isNull());
        // Leaves a picture of the window in the working directory; the test does not depend on the
        // saving.
        shot.save(QDir::currentPath() + "/ttskojarzone.png");
    }

    void search_keys_wrap_and_filter()
    {
        // Four rows are listed, so Up from row 0 wraps to row 3 and Down from there back to 0.
        // Left steps forward like Down, and with Ctrl the arrows jump to the last and the first
        // row.
        key(Qt::Key_Up);
        QCOMPARE(row(), 3);
        key(Qt::Key_Down);
        QCOMPARE(row(), 0);
        key(Qt::Key_Left);
        QCOMPARE(row(), 1);
        key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(row(), 3);
        key(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(row(), 0);
        QCOMPARE(window->sb_Status->currentMessage(), templates_folder() + "a.wzr");

        // The text is found inside Wykaz węzłów in spite of the capitals, and the status bar
        // follows to the row that is left.
        QTest::keyClicks(window->e_Search, "KAZ W");
        QCOMPARE(titles(), QStringList{QString::fromUtf8("Wykaz węzłów")});
        QCOMPARE(window->sb_Status->currentMessage(), templates_folder() + "b.wzr");
        window->e_Search->clear();
        QCOMPARE(titles().size(), 4);
        QTest::keyClicks(window->e_Search, "zzz");
        QVERIFY(titles().isEmpty());
        QCOMPARE(window->sb_Status->currentMessage(), QString());
        // With an empty list there is no template to make, so the click must send no request.
        QTest::mouseClick(window->sb_Make, Qt::LeftButton);
        QVERIFY(shell->fake.requests.isEmpty());
    }

    void enter_makes_ctrl_enter_edits_escape_closes()
    {
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        // The document goes to the projects folder, not the hidden configuration folder,
        // and the status bar names it.
        QCOMPARE(shell->fake.requests, QStringList{"file:" + katalog_projektow + "txt.txt"});
        QVERIFY(QFile::exists(katalog_projektow + "txt.txt"));
        QVERIFY(!QFile::exists(katalog_konfiguracji + "txt.txt"));
        QCOMPARE(ui->fake.texts("hint"), QStringList{"Zapisano dokument: " + QDir::toNativeSeparators(katalog_projektow + "txt.txt")});
        QCOMPARE(Form1.pm_rec_skojarzone.Hints[0], templates_folder() + "b.wzr");

        // Editing asks first. After a No the number of requests stays at 1, the one from making
        // the document.
        ui->fake.answers = {platform::Answer::No};
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(shell->fake.requests.size(), 1);
        QVERIFY(ui->fake.texts("ask").at(0).contains(QString::fromUtf8("Wykaz węzłów\n\n")));
        ui->fake.answers = {platform::Answer::Yes};
        QTest::mouseClick(window->sb_TemplateEdit, Qt::LeftButton);
        QCOMPARE(shell->fake.requests.last(), "edit:" + templates_folder() + "b.wzr");

        // visualItemRect gives coordinates of the viewport, so the clicks are sent there and not
        // to the list widget.
        const QPoint first = window->cb_Templates->visualItemRect(window->cb_Templates->item(0)).center();
        QTest::mouseClick(window->cb_Templates->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(window->sb_Status->currentMessage(), templates_folder() + "a.wzr");
        QTest::mouseDClick(window->cb_Templates->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(shell->fake.requests.last(), "file:" + katalog_projektow + "htm.htm");

        key(Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void hides_and_restores_without_deleting()
    {
        const QString t = templates_folder();
        key(Qt::Key_Down);
        ui->fake.answers = {platform::Answer::Yes};
        QTest::mouseClick(window->sb_TemplateHide, Qt::LeftButton);
        // Hiding renames the file from wzr to ~zr, which takes it off the list but keeps its
        // content.
        QVERIFY(QFile::exists(t + "b.~zr"));
        QVERIFY(!QFile::exists(t + "b.wzr"));
        QCOMPARE(titles().size(), 3);

        // a hidden template of the same name is kept; the template stays listed
        write(t + "a.~zr", header("Stary", "txt"));
        key(Qt::Key_Up, Qt::ControlModifier);
        ui->fake.answers = {platform::Answer::Yes};
        QTest::mouseClick(window->sb_TemplateHide, Qt::LeftButton);
        QVERIFY(QFile::exists(t + "a.wzr"));
        // The title is still that of the older hidden file, so hiding did not write over it.
        QCOMPARE(info_plik(t + "a.~zr").tytul, "Stary");
        QCOMPARE(ui->fake.texts("error").size(), 1);
        QCOMPARE(titles().size(), 3);

        QTest::mouseClick(window->sb_ShowHiddenTemplates, Qt::LeftButton);
        // The list now holds the hidden files in path order, a, b and h, so one Down selects b.
        QCOMPARE(titles(), (QStringList{"Stary", QString::fromUtf8("Wykaz węzłów"), "Ukryty"}));
        key(Qt::Key_Down);
        ui->fake.answers = {platform::Answer::Yes};
        // In this view the same button restores the template, again after a question.
        QTest::mouseClick(window->sb_TemplateHide, Qt::LeftButton);
        QVERIFY(ui->fake.texts("ask").last().contains(QString::fromUtf8("Wykaz węzłów")));
        QVERIFY(QFile::exists(t + "b.wzr"));
        QCOMPARE(titles().size(), 2);

        // Back in the normal view, b is listed again beside a, c and sub/d.
        QTest::mouseClick(window->sb_ShowHiddenTemplates, Qt::LeftButton);
        QCOMPARE(titles().size(), 4);
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TtskojarzoneTest)
#include "ttskojarzone_test.moc"

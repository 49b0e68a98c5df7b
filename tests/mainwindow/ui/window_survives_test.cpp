// Orders of clicks and keys that a random run of the program found to kill it or to leave
// it without a way out, replayed with real key and mouse events into the real windows.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "costs/ui/tkosztorysoptions.h"
#include "files/project/project_writer.h"
#include "files/ui/ttopcje.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/info_table_page.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "platform/ui/modal_watch.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The program's own message boxes (the real user interface), each closed a moment after it
// shows; what each said, and which of them ran inside a key event that the test marked.
class BoxWatch {
public:
    explicit BoxWatch(QWidget *parent) : ui_(parent)
    {
        platform::set_ui(&ui_);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            if (inside_marked_key)
                inside << box->text();
            box->done(QMessageBox::Ok);
        });
        timer_.start(20);
    }
    ~BoxWatch() { platform::set_ui(nullptr); }

    // Presses `key` into the focus widget, marking its delivery.
    void marked_key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        inside_marked_key = true;
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        inside_marked_key = false;
    }

    QStringList texts;
    QStringList inside;

private:
    bool inside_marked_key = false;
    platform::WidgetUi ui_;
    QTimer timer_;
};

// Every line and plain-text editor among the children of `window`, but the ones that Qt's
// own widgets make for themselves (a spin box's field).
QList<QWidget *> text_editors(const QWidget &window)
{
    QList<QWidget *> found;
    for (QLineEdit *e : window.findChildren<QLineEdit *>())
        if (!e->objectName().startsWith(QLatin1String("qt_")))
            found << e;
    for (QPlainTextEdit *e : window.findChildren<QPlainTextEdit *>())
        found << e;
    return found;
}

QString text_of(const QWidget *editor)
{
    if (auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    return qobject_cast<const QPlainTextEdit *>(editor)->toPlainText();
}

} // namespace

class WindowSurvivesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(program_.home.enter()); }
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        program_.leave();
    }

    // A clipboard that nobody owns gives, under X11, data of no format at all; Ctrl+V in a
    // field of the title block then killed the program (Qt's text control reads the first
    // of no formats), and Ctrl+V in a line editor erased its selected text. Every editor
    // of the main window and of the dialogs with plain-text fields pastes only text.
    void aPasteWithNothingOnTheClipboardChangesNoField()
    {
        QVERIFY(program_.start({program_.home.project()}));
        TForm1 &form = *program_.form;
        QTabBar *pages = form.page_control()->tabBar();
        const int info_table = int(Form1State::Page::ts_InfoTable);
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(info_table).center());
        QPlainTextEdit *object_field = nullptr;
        for (QPlainTextEdit *memo : form.findChild<InfoTablePage *>()->findChildren<QPlainTextEdit *>())
            if (memo->toPlainText().startsWith(QStringLiteral("Obiekt:")))
                object_field = memo;
        QVERIFY(object_field);
        QVERIFY(object_field->isVisible());

        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        const QString before = object_field->toPlainText();
        QTest::mouseClick(object_field->viewport(), Qt::LeftButton, {}, QPoint(30, 5));
        QTest::keyClick(object_field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(object_field, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(object_field->viewport(), Qt::MiddleButton, {}, QPoint(30, 5));
        QCOMPARE(object_field->toPlainText(), before);

        // Every other editor: a paste of nothing keeps its text, also the selected text.
        Ttopcje options(&form);
        TtKosztorysOptions estimate_options(&form);
        for (const QWidget *window : {static_cast<const QWidget *>(&form), static_cast<const QWidget *>(&options),
                                      static_cast<const QWidget *>(&estimate_options)}) {
            const QList<QWidget *> editors = text_editors(*window);
            QVERIFY(!editors.isEmpty());
            for (QWidget *editor : editors) {
                const QString name = window->objectName() + "/" + editor->objectName();
                QVERIFY2(qobject_cast<LineEdit *>(editor) || qobject_cast<PlainTextEdit *>(editor), qPrintable(name));
                if (auto *line = qobject_cast<QLineEdit *>(editor)) {
                    line->selectAll();
                } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
                    memo->selectAll();
                }
                const QString kept = text_of(editor);
                QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
                QVERIFY2(text_of(editor) == kept, qPrintable(name));
            }
        }
    }

    // With a number the commit refuses in the cell editor, Alt+F opened the "Profil" menu;
    // the menu bar took the focus, the edit ended and its message box ran inside the menu
    // bar's own key event, after which the menu bar read through a null pointer. The edit
    // is held open instead and the message comes once the menu is closed.
    void aRefusedNumberIsReportedAfterTheMenuHasClosed()
    {
        QVERIFY(program_.start({}));
        TForm1 &form = *program_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        // "Profil → Usuń profil → Tak": the only profile is kept, with a notice.
        form.action(QStringLiteral("a_ProfileDelete"))->trigger();
        QCOMPARE(odcinki.size(), std::size_t(1));
        BoxWatch boxes(&form);

        NodeGrid *grid = form.node_table()->grid();
        grid->setFocus();
        const QRect first = grid->visualRect(grid->table()->index(0, 0));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center() + QPoint(0, 4 * first.height()));
        for (int i = 0; i < 330; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString(330, u'9'));
        QTest::keyClick(editor, Qt::Key_Up);

        boxes.marked_key(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(boxes.inside, QStringList());
        QVERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QVERIFY(!editor.isNull());
        QCOMPARE(editor->text(), QString(330, u'9'));

        for (int i = 0; i < 9; ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        QTRY_VERIFY(boxes.texts.filter(QStringLiteral("Niepoprawny format danych")).size() == 1);
        // Nothing of the refused value reached the project; the editor has it again, marked,
        // and the refusal was said once, outside the menu's key.
        QVERIFY(editor);
        QTRY_COMPARE(form.focusWidget(), static_cast<QWidget *>(editor.data()));
        QCOMPARE(editor->selectedText(), QString(330, u'9'));
        QVERIFY(odcinki[0].wezly.empty());
        QCOMPARE(boxes.texts.filter(QStringLiteral("Niepoprawny format danych")).size(), 1);
        QCOMPARE(boxes.inside, QStringList());
    }

    // A new name that another profile's node bears asks whether to copy that node's data;
    // with Alt+F the question too ran inside the menu bar's key event. It comes once the
    // menu is closed. The same for a name typed again as it stands, which asks the same.
    void aRenameAsksAfterTheMenuHasClosed_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("new name") << false;
        QTest::newRow("name kept") << true;
    }

    void aRenameAsksAfterTheMenuHasClosed()
    {
        QFETCH(bool, kept);
        QVERIFY(program_.start({program_.home.project()}));
        TForm1 &form = *program_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        if (kept) {
            odcinki[aktywny_profil].wezly[1].wez = QStringLiteral("K2.1");
            odswiez_dane_aktywnego();
        }
        QCOMPARE(odcinki[aktywny_profil].wezly[1].wez, QString::fromLatin1(kept ? "K2.1" : "K2"));
        BoxWatch boxes(&form);

        NodeGrid *grid = form.node_table()->grid();
        const int name_col = pozycje_kolumn[LogicalColumn::wez].value;
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->table()->index(1, name_col)).center());
        QTest::keyClicks(grid, QStringLiteral("K"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.1"));
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("K2.1"));

        boxes.marked_key(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(boxes.inside, QStringList());
        QVERIFY(QApplication::activePopupWidget());
        QCOMPARE(odcinki[aktywny_profil].wezly[1].wez, QString::fromLatin1(kept ? "K2.1" : "K2"));

        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!boxes.texts.filter(QStringLiteral("istnieje również w profilu")).isEmpty());
        QCOMPARE(boxes.inside, QStringList());
        QCOMPARE(odcinki[aktywny_profil].wezly[1].wez, QStringLiteral("K2.1"));
        QVERIFY(!editor);
    }

    // Leaving the comparison level of the profile panel asks whether every profile takes
    // it; left for the menu bar with Alt+F, the question ran inside the menu bar's key event.
    void aLeftProfileFieldAsksAfterTheMenuHasClosed()
    {
        QVERIFY(program_.start({program_.home.project()}));
        TForm1 &form = *program_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        BoxWatch boxes(&form);
        auto *on = form.findChild<QCheckBox *>(QStringLiteral("cb_CompareLevel"));
        auto *level = form.findChild<QLineEdit *>(QStringLiteral("e_CompareLevel"));
        QVERIFY(on && level);
        QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
        QVERIFY(level->isEnabled());
        level->setFocus();
        level->selectAll();
        QTest::keyClicks(level, QStringLiteral("99"));

        boxes.marked_key(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(boxes.inside, QStringList());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!boxes.texts.filter(QStringLiteral("poziomu porównawczego")).isEmpty());
        QCOMPARE(boxes.inside, QStringList());
    }

    // F3 (the object editor), 40 × "ą", Space: Space pressed "Otwórz z pliku...", whose
    // "Obiekty" the window manager (busy with the keyboard maps that typing "ą" changed)
    // never put on screen. Modal and unseen, it blocked both windows: Esc, the window
    // manager's close and "Anuluj" did nothing. Here the window system never shows
    // "Obiekty"; it must end by itself, and then the editor closes with Esc.
    void aModalWindowNobodyCanSeeEndsInsteadOfBlocking()
    {
        QVERIFY(program_.start({program_.home.project()}));
        TForm1 &form = *program_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        NeverOnScreen unseen(QStringLiteral("tObjectsWindow"));

        bool timed_out = false;
        QTimer guard; // unwinds a run that would never end
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&] {
            timed_out = true;
            while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        guard.start(ModalWatch::give_up_ms + 60000);

        // The user acts once the object editor is up and has the focus, however long its
        // opening takes.
        QString editor_focus;
        int browser_ms = -1;
        bool editor_left = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!editor || editor->objectName() != QStringLiteral("tObjectProp") || !QApplication::focusWidget() ||
                QApplication::focusWidget()->window() != editor)
                return;
            user.stop();
            editor_focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            for (int i = 0; i < 40; ++i)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("ą"), {});
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // runs "Obiekty" to its end
            browser_ms = int(clock.elapsed());
            if (QApplication::activeModalWidget() == editor) {
                QTest::keyClick(editor, Qt::Key_Escape);
                editor_left = true;
            }
        });
        user.start();
        NodeGrid *grid = form.node_table()->grid();
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->table()->index(1, 0)).center());
        QTest::keyClick(grid, Qt::Key_F3);
        guard.stop();
        user.stop();

        QVERIFY(!timed_out);
        QCOMPARE(editor_focus, QStringLiteral("tb_Open"));
        QCOMPARE(unseen.shown, 1);
        QVERIFY(browser_ms >= ModalWatch::give_up_ms - 500);
        QVERIFY(editor_left);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A click into the grid, Ctrl+A, then Ctrl+V with one word that is no number: a box
    // "Niepoprawny format danych" for every numeric cell, a question for every node of the
    // same name, each needing its own key, and as many undo steps. Now the paste is one
    // command: one list of the refused cells, one question, one undo step.
    void aPasteIntoEveryCellIsOneCommand()
    {
        QVERIFY(program_.start({program_.home.project()}));
        TForm1 &form = *program_.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        BoxWatch boxes(&form);

        NodeGrid *grid = form.node_table()->grid();
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->table()->index(2, 1)).center());
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        // What a save would write.
        const QStringList file_before = project_file_lines(program_.home.project());
        const std::size_t undo_before = lista_cofnij.size();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);

        const QStringList errors = boxes.texts.filter(QStringLiteral("nie są liczbami"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QStringLiteral("Teren istn.: wiersze 1-10")), qPrintable(errors[0]));
        QCOMPARE(boxes.texts.filter(QStringLiteral("istnieje również w profilu")).size(), 1);
        QCOMPARE(boxes.texts.size(), 2);
        for (const wezel &w : odcinki[0].wezly) {
            QCOMPARE(w.wez, QStringLiteral("abc"));
            QCOMPARE(w.kom, QStringLiteral("abc"));
        }
        QCOMPARE(lista_cofnij.size(), undo_before + 1);

        form.activateWindow(); // the boxes took the activation
        QVERIFY(QTest::qWaitForWindowActive(&form, window_waits::window_ms));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lista_cofnij.size(), undo_before);
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(project_file_lines(program_.home.project()), file_before);
    }

private:
    // A window system that never puts the window of `name` on screen.
    class NeverOnScreen : public QObject {
    public:
        explicit NeverOnScreen(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
        ~NeverOnScreen() override { qApp->removeEventFilter(this); }
        int shown = 0;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && watched->objectName() == name_) {
                auto *window = static_cast<QWidget *>(watched);
                if (!window->testAttribute(Qt::WA_DontShowOnScreen))
                    ++shown;
                window->setAttribute(Qt::WA_DontShowOnScreen);
            }
            return false;
        }

    private:
        QString name_;
    };

    RunningProgram program_;
};

QTEST_MAIN(WindowSurvivesTest)
#include "window_survives_test.moc"

// Orders of clicks and keys that a random run of the program found to kill it or to leave
// it without a way out, replayed with real key and mouse events into the real windows.
#include "core/model/project_state.h"
#include "costs/ui/tkosztorysoptions.h"
#include "files/ui/ttopcje.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/ui/info_table_page.h"
#include "program_home_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>


namespace {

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

private:
    RunningProgram program_;
};

QTEST_MAIN(WindowSurvivesTest)
#include "window_survives_test.moc"

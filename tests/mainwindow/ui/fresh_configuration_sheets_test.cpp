#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using Page = Form1State::Page;

// The sheets of a new configuration (the shipped settings copied into the configuration
// folder at the first start), made as a new user makes them: the sample project opened,
// the preview page shown and a view picked on its tool bar.
class FreshConfigurationSheetsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;

    // The shipped settings in the configuration folder, with the language `lang`.
    bool use_shipped_settings(int lang)
    {
        QFile shipped(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini");
        QFile settings(program.home.config("trasomat.ini"));
        if (!shipped.open(QIODevice::ReadOnly) || !settings.open(QIODevice::WriteOnly))
            return false;
        settings.write(shipped.readAll() + "\r\n[inne]\r\nlang=" + QByteArray::number(lang) + "\r\n");
        return true;
    }

    // The TEXT entities of the drawing of the view behind tool button `view`.
    QStringList texts_of_view(const char *view)
    {
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Page::ts_DrawingPreview)).center());
        auto *button = qobject_cast<QToolButton *>(
            form->toolbar("tb_podglad1")->widgetForAction(form->action(QString::fromLatin1(view))));
        if (!button)
            return {};
        QTest::mouseClick(button, Qt::LeftButton);
        QFile f(program.home.config("rysunek.dxf"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        QStringList texts;
        bool in_text = false;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            if (lines[i].trimmed() == QLatin1String("0"))
                in_text = lines[i + 1] == QLatin1String("TEXT");
            else if (in_text && lines[i].trimmed() == QLatin1String("1"))
                texts << lines[i + 1];
        }
        return texts;
    }

private slots:
    void init() { QVERIFY(program.home.enter()); }
    void cleanup() { program.leave(); }

    // The scheme carried lines and dots only: the description lists of the scheme were
    // empty, so no node had a label and no segment a description.
    void the_scheme_labels_nodes_and_segments()
    {
        QVERIFY(use_shipped_settings(1));
        QVERIFY(program.start({}));
        QVERIFY(otworz(program.home.project()));
        form->resize(1100, 700);
        const QStringList texts = texts_of_view("tb_PreviewScheme");
        QVERIFY(Form1.tb_PreviewScheme.Down);
        const odcinek &main = odcinki[0];
        for (const wezel &w : main.wezly)
            QVERIFY2(texts.contains(w.wez), qPrintable(w.wez + " | " + texts.join(" | ")));
        // A segment: its material, diameter and length.
        const wezel &first = main.wezly[0];
        const QString segment = first.mat + QStringLiteral(" ") + QString::number(first.fi.s1) +
                                QStringLiteral(" mm, L=") + QString::number(first.dlug, 'f', 2) + QStringLiteral(" m");
        QVERIFY2(texts.contains(segment), qPrintable(segment + " | " + texts.join(" | ")));
    }
};

QTEST_MAIN(FreshConfigurationSheetsTest)
#include "fresh_configuration_sheets_test.moc"

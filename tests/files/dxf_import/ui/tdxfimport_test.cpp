/*
 * Drives the DXF import dialog through real key and mouse events and then checks the project it
 * leaves behind. Each test hands a plan name and a set of steps to one helper, which queues the
 * file choice, starts the menu command and plays the steps while the dialog is modal. Results are
 * read from the global profile list, so that state is reset around every test. The same command
 * handler serves both modes, and the sender's name picks between network and crossing import.
 */
#include "core/model/project_state.h"
#include "trasomat_paths.h"
#include "files/dxf_import/dxf_import.h"
#include "files/dxf_import/ui/tdxfimport.h"
#include "global_state_support.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
QString plan(const char *name) { return QStringLiteral(TRASOMAT_TEST_DATA "/dxf_plans/") + QLatin1String(name); }
} // namespace

class TtDXFImportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test slot by these names, so renaming
    // either would turn it into a test and end the reset.
    void init() { reset_global_state(); }
    void cleanup() { reset_global_state(); }
    void theUserImportsANetworkLayer();
    void theCrossingModeAsksForMediumAndDepth();
    void cancelImportsNothing();

private:
    // Runs the command on the plan, calling `steps` once the dialog is up.
    bool run(TtDXFImport &dialog, const char *sender, const char *file, const std::function<void()> &steps)
    {
        // Set before the command starts, because the file is asked for inside it; assigning
        // replaces whatever an earlier run left in the list.
        ui_.fake.file_choices = {plan(file)};
        bool changed = false;
        const bool answered = window_waits::answer_modal(
            [&] { changed = dialog.mi_ImportFromDxfFileClick(QLatin1String(sender)); }, dialog, [&] {
                // QVERIFY returns from this lambda only: when the window is not exposed in time,
                // the steps are skipped and the test is already marked as failed.
                QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
                steps();
            });
        // A function with a value cannot QVERIFY: a dialog never shown fails the test here.
        if (!QTest::qVerify(answered, "answered", "the import dialog was not shown", __FILE__, __LINE__))
            return false;
        return changed;
    }

    platform::ScopedScriptedUi ui_;
};

void TtDXFImportTest::theUserImportsANetworkLayer()
{
    TtDXFImport dialog;
    const bool changed = run(dialog, "mi_ImportFromDxfFile", "plan_r2000.dxf", [&] {
        QCOMPARE(dialog.lb_Layers->count(), 4);
        QVERIFY(dialog.gb_ImportAs->isVisible());
        QVERIFY(!dialog.gb_ImportCrossingsAs->isVisible());
        QVERIFY(!dialog.cb_ForceNodeNamesForExistingProfiles->isVisible()); // nothing in the project yet
        QCOMPARE(dialog.cb_Precision->currentText(), QString::fromUtf8("Bez zaokrąglania"));
        QCOMPARE(dialog.cb_Z->currentIndex(), 0);
        QTest::keyClicks(dialog.e_Search, QStringLiteral("SIE")); // letter case does not matter
        QCOMPARE(dialog.lb_Layers->count(), 1);
        QCOMPARE(dialog.lb_Layers->currentItem()->text(), QString::fromUtf8("Sieć wodna"));
        dialog.cb_NetworkType->setCurrentIndex(2); // kanalizacja
        // The rectangle is in viewport coordinates, so the clicks go to the viewport; item 0 is
        // the wanted layer only because the search has narrowed the list.
        const QRect item = dialog.lb_Layers->visualItemRect(dialog.lb_Layers->item(0));
        QTest::mouseClick(dialog.lb_Layers->viewport(), Qt::LeftButton, {}, item.center());
        // The double click alone accepts the dialog, as no step here presses OK.
        QTest::mouseDClick(dialog.lb_Layers->viewport(), Qt::LeftButton, {}, item.center());
    });
    QVERIFY(changed);
    QCOMPARE(odcinki.size(), std::size_t(2));
    QCOMPARE(odcinki[0].wezly.size(), std::size_t(3));
    QCOMPARE(odcinki[0].networktype, QChar(u'd'));
    QCOMPARE(odcinki[1].wezly[0].wez, QStringLiteral("d1"));
}

void TtDXFImportTest::theCrossingModeAsksForMediumAndDepth()
{
    TtDXFImport dialog;
    run(dialog, "mi_ImportFromDxfFile", "plan_r12.dxf", [&] {
        QTest::keyClicks(dialog.e_Search, QStringLiteral("sie"));
        QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
    });
    // These two profiles are what the second run crosses, so the order of the runs matters.
    QCOMPARE(odcinki.size(), std::size_t(2));
    const bool changed = run(dialog, "mi_ImportCrossingsFromDxfFile", "plan_r12.dxf", [&] {
        QVERIFY(!dialog.gb_ImportAs->isVisible());
        QVERIFY(dialog.gb_ImportCrossingsAs->isVisible());
        QVERIFY(!dialog.cb_ForceNodeNamesForExistingProfiles->isVisible());
        QTest::keyClicks(dialog.e_Search, QStringLiteral("gaz"));
        dialog.cb_Medium->setEditText(QStringLiteral("gaz"));
        dialog.e_Depth->clear();
        QTest::keyClicks(dialog.e_Depth, QStringLiteral("1a,5")); // the letter is refused
        QCOMPARE(dialog.e_Depth->text(), QStringLiteral("1.5"));
        QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
    });
    QVERIFY(changed);
    QCOMPARE(odcinki.size(), std::size_t(2));
    // The gas line from (150, 50) to (150, 150) meets the first profile, level at y = 100, at
    // (150, 100); the other gas line, at y = 180, misses it.
    QCOMPARE(odcinki[0].kolizje.size(), std::size_t(1));
    QCOMPARE(odcinki[0].kolizje[0].medium, QStringLiteral("gaz"));
    QCOMPARE(odcinki[0].kolizje[0].zaglebienie, 1.5);
}

void TtDXFImportTest::cancelImportsNothing()
{
    TtDXFImport dialog;
    const bool changed = run(dialog, "mi_ImportFromDxfFile", "plan_r12.dxf",
                             [&] { QTest::mouseClick(dialog.b_Cancel, Qt::LeftButton); });
    QVERIFY(!changed);
    // The reset state holds one profile without nodes, while importing a layer of this plan would
    // have left two.
    QCOMPARE(odcinki.size(), std::size_t(1));
    QVERIFY(odcinki[0].wezly.empty());
}

QTEST_MAIN(TtDXFImportTest)
#include "tdxfimport_test.moc"

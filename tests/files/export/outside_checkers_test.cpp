// The helper that hands files to outside checkers: its three outcomes on stand-in checkers
// (small shell scripts), and each real checker given a sound file and the same file
// damaged: the sound one is accepted, the damaged one rejected with the checker's reasons.
#include "external_tools_support.h"
#include "global_state_support.h"

#include "core/model/project_state.h"
#include "files/export/hydraulic_export.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using external_tools::Checker;
using external_tools::CheckerRun;
using external_tools::Outcome;

// Each test gets its own fixture and so its own temporary folder. The helpers turn a short name
// into a path in that folder, so files of one test can't be picked up by another.
class OutsideCheckerTest : public ::testing::Test {
protected:
    // A stand-in checker: a shell script of `body`.
    QString script(const char *name, const char *body)
    {
        const QString file = dir.filePath(QString::fromLatin1(name));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\n") + body + '\n');
        // Closing flushes the buffered text, so the shell that runs the script later finds all of
        // it.
        f.close();
        // QFile does not create files as executable. Without ExeOwner the script could not be
        // started by its path, and the cases below would not reach their bodies.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return file;
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that can't be read comes back as empty bytes, so callers assert on the content before
    // they damage it.
    QByteArray read(const char *name) const { return platform::read_file_bytes(path(name)).value_or(QByteArray()); }
    // ASSERT_TRUE needs a void function and leaves only this helper, not the calling test. The
    // bytes are flushed when f goes out of scope.
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

TEST_F(OutsideCheckerTest, OutcomesOfStandInCheckers)
{
    struct Case {
        const char *what;
        const char *body; // nullptr: no such program
        QList<int> missing_exits;
        QStringList missing_texts;
        Outcome outcome;
        bool verdict; // rejected with an exit code of its own, not by crash or time-out
        const char *in_message;
    };
    // An exit code or output text listed as missing turns a result into absent, even after exit 0
    // as in "fell back"; 127, the shell's code for a command not found, needs no listing.
    // "crashes" signals its own shell, so it ends without an exit code. "hangs" uses exec so that
    // the sleep is the started process itself and no child outlives it.
    const Case cases[] = {
        {"not installed", nullptr, {}, {}, Outcome::absent, false, "not found"},
        {"accepts", "echo OK \"$1\"; exit 0", {}, {}, Outcome::accepted, false, "OK"},
        {"rejects", "echo 'line 3: bad group code' >&2; exit 1", {}, {}, Outcome::rejected, true, "line 3: bad group code"},
        {"crashes", "echo reading; kill -SEGV $$", {}, {}, Outcome::rejected, false, "crashed"},
        {"hangs", "echo reading; exec sleep 30", {}, {}, Outcome::rejected, false, "did not finish in 1 s"},
        {"engine missing", "echo 'engine missing' >&2; exit 4", {4}, {}, Outcome::absent, false, "engine missing"},
        {"fell back", "echo 'checker: HTML Tidy'; exit 0", {}, {"checker: HTML Tidy"}, Outcome::absent, false, "Tidy"},
        {"no interpreter", "exit 127", {}, {}, Outcome::absent, false, "not installed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder "nowhere" is never created, so a null body gives a program that cannot start.
        const QString program = c.body ? script(c.what, c.body) : path("nowhere/validate-x");
        // The last field is the time limit in seconds: 1 cuts off the 30 s sleep and appears in
        // the expected message. The scripts never open "f.dxf", so it need not exist.
        const CheckerRun run = external_tools::check({"validate-x", program, {}, c.missing_exits, c.missing_texts, 1}, {"f.dxf"});
        EXPECT_EQ(run.outcome, c.outcome) << run.message();
        EXPECT_EQ(run.rejected_with_verdict(), c.verdict) << run.message();
        EXPECT_TRUE(QString::fromStdString(run.message()).contains(QString::fromUtf8(c.in_message))) << run.message();
        EXPECT_TRUE(QString::fromStdString(run.message()).startsWith("validate-x ")) << run.message();
    }
    // A script run by an interpreter is absent without the script.
    const CheckerRun no_script = external_tools::check({"validate-y", "/bin/sh", path("validate-y"), {}, {}, 5}, {"f"});
    // The shell itself exists here, so the absence has to come from the script path, where nothing
    // was written.
    EXPECT_TRUE(no_script.absent()) << no_script.message();
}

TEST_F(OutsideCheckerTest, CiDecidesWhetherAnAbsentCheckerFails)
{
    const QByteArray before = qgetenv("CI");
    // qgetenv gives empty bytes both for an unset and for an empty variable, so whether CI was set
    // is kept separately.
    const bool was_set = qEnvironmentVariableIsSet("CI");
    qputenv("CI", "true");
    EXPECT_TRUE(external_tools::absence_fails());
    qunsetenv("CI");
    EXPECT_FALSE(external_tools::absence_fails());
    // The environment belongs to the whole process, so later tests need the old value back. If CI
    // was unset before, the qunsetenv above has already restored that.
    if (was_set)
        qputenv("CI", before);
}

// A water main from a reservoir and a sewer to its outlet, both exported.
void small_networks()
{
    // idp is taken from the size of odcinki, so the list must be empty for the two profiles to get
    // 1 and 2.
    reset_global_state();
    odcinki.clear();
    const auto profile = [](QChar type, std::initializer_list<const char *> names) {
        odcinek o;
        o.idp = uint16_t(odcinki.size() + 1);
        o.networktype = type;
        // Inverts fall by 0.5 per node: 101.0, 100.5, 100.0. The third sewer node O therefore gets
        // the 100.00 that the damage test looks for.
        double invert = 101.0;
        for (const char *name : names) {
            wezel w;
            w.id = uint16_t(o.wezly.size() + 1);
            w.wez = QString::fromLatin1(name);
            w.ter_ef = {103.0, 103.0};
            w.dno = {invert, invert};
            w.fi = {200, 200};
            w.dlug = 50.0;
            w.flow = 1.0;
            w.sflow = 1.0 * w.id;
            w.dx = 10.0 * w.id;
            // dy is -5 for the first profile and -10 for the second, which keeps their nodes at
            // different coordinates.
            w.dy = -5.0 * o.idp;
            o.wezly.push_back(w);
            invert -= 0.5;
        }
        // Nothing follows the last node, so the 50.0 set in the loop is cleared.
        o.wezly.back().dlug = 0.0;
        odcinki.push_back(o);
        return &odcinki.back();
    };
    // The returned pointer is used at once, before the next call appends to odcinki.
    profile(u'w', {"T", "B", "C"})->wezly[0].obiekt = QStringLiteral("ZbiornikW");
    profile(u'd', {"S1", "S2", "O"});
}

TEST_F(OutsideCheckerTest, TheEnginesRejectDamagedExports)
{
    small_networks();
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda.inp")), HydraulicExport::written);
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::written);
    // Both exports are on disk by now, so the global state can be cleared before the checkers run.
    reset_global_state();
    const QByteArray water = read("woda.inp");
    const QByteArray sewer = read("kanal.inp");

    // The pipe B-C ends at a node the file does not have.
    ASSERT_TRUE(water.contains("B-C\tB\tC\t")) << water.toStdString();
    // The replacement works on a copy. The assertion before it matters: with no match, the
    // "damaged" file would equal the sound one.
    write("woda-damaged.inp", QByteArray(water).replace("B-C\tB\tC\t", "B-C\tB\tX\t"));
    // The sewer's outlet is no outfall and no node any more.
    ASSERT_TRUE(sewer.contains("O\t100.00\tFREE")) << sewer.toStdString();
    write("kanal-damaged.inp", QByteArray(sewer).replace("O\t100.00\tFREE", ""));

    const CheckerRun sound_water = external_tools::validate_epanet(path("woda.inp"));
    EXPECT_CHECKER_ACCEPTS(sound_water);
    const CheckerRun damaged_water = external_tools::validate_epanet(path("woda-damaged.inp"));
    // A crash or time-out of the engine would not count here; it has to finish and reject the file
    // with its own exit code.
    EXPECT_TRUE(damaged_water.rejected_with_verdict()) << damaged_water.message();
    EXPECT_TRUE(damaged_water.output.contains("Error")) << damaged_water.message();

    const CheckerRun sound_sewer = external_tools::validate_swmm(path("kanal.inp"));
    EXPECT_CHECKER_ACCEPTS(sound_sewer);
    const CheckerRun damaged_sewer = external_tools::validate_swmm(path("kanal-damaged.inp"));
    EXPECT_TRUE(damaged_sewer.rejected_with_verdict()) << damaged_sewer.message();
    EXPECT_TRUE(damaged_sewer.output.contains("O")) << damaged_sewer.message();
}

TEST_F(OutsideCheckerTest, TheHtmlCheckerRejectsADamagedPage)
{
    // The page has a doctype, language, charset and title, so that the sound version gives the
    // checker no reason to reject it.
    const QByteArray page = "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\"><title>Dane</title></head>"
                            "<body>\n<table><tr><td>S1</td><td>101.40</td></tr></table>\n</body></html>\n";
    write("page.html", page);
    // A cell outside any row and a second body.
    write("damaged.html", QByteArray(page).replace("<table>", "<td>S0</td><body><table>"));
    EXPECT_CHECKER_ACCEPTS(external_tools::validate_html(path("page.html")));
    const CheckerRun damaged = external_tools::validate_html(path("damaged.html"));
    EXPECT_TRUE(damaged.rejected_with_verdict()) << damaged.message();
    EXPECT_TRUE(damaged.output.contains(": error:")) << damaged.message();
}

// A one-page A4 PDF written here byte by byte, its cross-reference table with the objects'
// offsets; cut in half it has neither, and poppler says so.
TEST_F(OutsideCheckerTest, PdfinfoRejectsACutPdf)
{
    // Object numbers are list positions plus one, and the references inside the texts rely on
    // that: 1 is the catalog, 2 the page list, 3 the page.
    const QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended. The header is 9 bytes long, so the
        // offsets come out as 9, 58 and 115.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Four entries: the free entry 0 and the three objects. Each must be exactly 20 bytes, which
    // is why a space stands before the line end.
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (qsizetype at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    write("page.pdf", pdf);
    // The table starts at byte 186 of 329, so the cut at 164 falls inside the third object.
    write("cut.pdf", pdf.left(pdf.size() / 2));

    const CheckerRun sound = external_tools::pdfinfo(path("page.pdf"));
    EXPECT_CHECKER_ACCEPTS(sound);
    // The size comes from the MediaBox above; the run of spaces is part of pdfinfo's layout and
    // has to match exactly.
    EXPECT_TRUE(sound.output.contains("Page size:       595 x 842 pts (A4)")) << sound.message();
    const CheckerRun cut = external_tools::pdfinfo(path("cut.pdf"));
    EXPECT_TRUE(cut.rejected_with_verdict()) << cut.message();
}

} // namespace

#pragma once
// Every drawing file (a name ending in ".dxf") that a GoogleTest test writes through the
// whole-file writer is held, byte for byte, against the manifest of golden drawings,
// tests/data/golden_drawings/manifest.txt: one line per drawing,
//
//     <test file below tests/> <Suite.Test> <n> <file name> <SHA-256 of its bytes>
//
// n counting the drawings of one test from 1. A drawing whose bytes differ from its line
// fails the test that wrote it, at the moment it is written, and the failure names it; a
// test that writes more or fewer drawings than its lines fails as well, and so does a test
// that writes drawings and has no line yet.
//
// After a deliberate change of what is drawn, or for a new test that writes a drawing,
// rewrite the lines of the tests that run:
//
//     TRASOMAT_GOLDEN_DRAWINGS=update ctest --test-dir build -R '^test_' -j4
//
// (a run of some tests rewrites their lines only; the processes take turns at the file).
// Then read the diff of the manifest: every line that changed names a drawing that did.
// TRASOMAT_GOLDEN_DRAWINGS_KEEP=<folder> keeps there every drawing that differs, named
// after its line, to be read beside the same drawing written by the code before the change.
//
// The drawings of the logic tests are the same bytes on every machine: the texts are
// measured by the fixed measurer (no QGuiApplication, no fonts), numbers are written with
// "." whatever the locale, and no date, time or path of the test's folders is drawn. Where
// a QGuiApplication exists (the window tests; a logic test that paints, and every test
// after it in the same process), texts are measured with the machine's fonts: a test that
// writes a drawing then is not held, and its lines stay as they are.
#include "trasomat_paths.h"

#include "platform/file_write_layer.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace golden_drawings {

inline QString manifest_path()
{
    return QStringLiteral(TRASOMAT_TEST_DATA) + QStringLiteral("/golden_drawings/manifest.txt");
}

// Whether this run rewrites the manifest instead of comparing with it.
inline bool updating() { return qgetenv("TRASOMAT_GOLDEN_DRAWINGS") == "update"; }

// One drawing of a test: the name of the file written and the hash of its bytes.
struct Drawing {
    QString file_name;
    QString sha256;
};

// A test's key: its source file below tests/ and "Suite.Test".
struct TestKey {
    QString file;
    QString test;
    bool operator<(const TestKey &o) const { return std::tie(file, test) < std::tie(o.file, o.test); }
};

inline TestKey key_of(const testing::TestInfo &info)
{
    // The compiler's path of the file: absolute, or relative through the compiler cache.
    QString file = QString::fromUtf8(info.file());
    qsizetype at = file.lastIndexOf(QStringLiteral("/tests/"));
    if (at >= 0)
        file = file.mid(at + 7);
    else if (file.startsWith(QStringLiteral("tests/")))
        file = file.mid(6);
    return {file, QString::fromUtf8(info.test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info.name())};
}

using Manifest = std::map<TestKey, std::vector<Drawing>>;

inline Manifest read_manifest()
{
    Manifest out;
    QFile f(manifest_path());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    while (!f.atEnd()) {
        const QStringList parts = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 5 || parts[0].startsWith(QLatin1Char('#')))
            continue;
        std::vector<Drawing> &drawings = out[{parts[0], parts[1]}];
        const auto n = std::size_t(parts[2].toULongLong());
        if (n == 0)
            continue;
        if (drawings.size() < n)
            drawings.resize(n);
        drawings[n - 1] = {parts[3], parts[4]};
    }
    return out;
}

inline bool write_manifest(const Manifest &manifest)
{
    QByteArray text = "# The drawings the tests write: test file, test, number, file name, SHA-256.\n"
                      "# Rewritten by TRASOMAT_GOLDEN_DRAWINGS=update (tests/golden_drawings_support.h).\n";
    for (const auto &[key, drawings] : manifest)
        for (std::size_t i = 0; i < drawings.size(); ++i)
            text += (key.file + QLatin1Char(' ') + key.test + QLatin1Char(' ') + QString::number(i + 1) +
                     QLatin1Char(' ') + drawings[i].file_name + QLatin1Char(' ') + drawings[i].sha256 + QLatin1Char('\n'))
                        .toUtf8();
    QFile f(manifest_path());
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Whether the drawings written now are measured without fonts (see above).
inline bool machine_independent() { return !qobject_cast<QGuiApplication *>(QCoreApplication::instance()); }

// The system's file steps; a drawing placed by `replace` is hashed and checked.
class Recorder : public platform::SystemFileWriteLayer {
public:
    const Manifest *manifest = nullptr;
    TestKey test;
    std::vector<Drawing> written;
    bool measured_with_fonts = false; // a drawing of the test was: the test is not held

    bool replace(const QString &from, const QString &target, QString *error) override
    {
        if (target.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) {
            if (machine_independent())
                record(from, QFileInfo(target).fileName());
            else
                measured_with_fonts = true;
        }
        return SystemFileWriteLayer::replace(from, target, error);
    }

private:
    void record(const QString &from, const QString &file_name)
    {
        QFile f(from);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        written.push_back(
            {file_name, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())});
        if (!updating() && !check(written.size() - 1))
            keep(bytes, written.size());
    }

    // Whether drawing i (from 0) of the test is its golden one; a failure of the test when not.
    bool check(std::size_t i) const
    {
        const Drawing &now = written[i];
        const std::string name = test.file.toStdString() + " " + test.test.toStdString() + " " + std::to_string(i + 1) +
                                 " " + now.file_name.toStdString();
        const auto it = manifest->find(test);
        if (it == manifest->end() || i >= it->second.size() || it->second[i].sha256.isEmpty()) {
            ADD_FAILURE() << "the drawing " << name << " has no golden hash in " << manifest_path().toStdString()
                          << "; a new drawing of a test is added with TRASOMAT_GOLDEN_DRAWINGS=update"
                             " (tests/golden_drawings_support.h)";
            return false;
        }
        const Drawing &golden = it->second[i];
        if (golden.sha256 == now.sha256 && golden.file_name == now.file_name)
            return true;
        ADD_FAILURE() << "the drawing " << name << " differs from its golden bytes: SHA-256 "
                      << now.sha256.toStdString() << ", golden " << golden.file_name.toStdString() << " "
                      << golden.sha256.toStdString() << " (after a deliberate change: TRASOMAT_GOLDEN_DRAWINGS=update)";
        return false;
    }

    // The bytes of drawing n of the test into the folder TRASOMAT_GOLDEN_DRAWINGS_KEEP names.
    void keep(const QByteArray &bytes, std::size_t n) const
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_GOLDEN_DRAWINGS_KEEP");
        if (folder.isEmpty())
            return;
        QString name = test.file + QLatin1Char('_') + test.test + QLatin1Char('_') + QString::number(n) +
                       QLatin1Char('_') + written[n - 1].file_name;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        QFile f(folder + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};

// Installs the recorder for each test, checks the number of drawings at its end and, when
// updating, writes the test's lines.
class Listener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo &info) override
    {
        recorder_.manifest = &manifest_;
        recorder_.test = key_of(info);
        recorder_.written.clear();
        recorder_.measured_with_fonts = false;
        platform::set_file_write_layer(&recorder_);
        // The text styles name the font file of each face, which the installed fonts give
        // (fc-list): a drawing held against its golden bytes must not depend on them. A
        // test that puts in fonts of its own replaces these for its run.
        platform::set_fonts(&fonts_);
    }

    void OnTestEnd(const testing::TestInfo &) override
    {
        if (&platform::file_write_layer() == &recorder_)
            platform::set_file_write_layer(nullptr);
        if (&platform::fonts() == &fonts_)
            platform::set_fonts(nullptr);
        if (recorder_.measured_with_fonts)
            return;
        const auto it = manifest_.find(recorder_.test);
        const std::size_t golden = it == manifest_.end() ? 0 : it->second.size();
        if (updating()) {
            if (golden != 0 || !recorder_.written.empty())
                update();
            return;
        }
        if (recorder_.written.size() < golden)
            ADD_FAILURE() << recorder_.test.file.toStdString() << " " << recorder_.test.test.toStdString() << " wrote "
                          << recorder_.written.size() << " drawings, the golden manifest holds " << golden
                          << " (after a deliberate change: TRASOMAT_GOLDEN_DRAWINGS=update)";
    }

private:
    // A fixed set of installed fonts: the faces of the shipped styles and their files.
    static platform::FakeFonts fixed_fonts()
    {
        platform::FakeFonts fonts;
        fonts.faces = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif")};
        fonts.files = {{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVuSans.ttf")},
                       {QStringLiteral("DejaVu Sans Bold"), QStringLiteral("DejaVuSans-Bold.ttf")},
                       {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVuSansMono.ttf")},
                       {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVuSerif.ttf")}};
        return fonts;
    }

    // The test's lines replaced by what it wrote, while no other test program writes the file.
    void update()
    {
        QLockFile lock(manifest_path() + QStringLiteral(".lock"));
        lock.setStaleLockTime(60000);
        if (!lock.lock()) {
            ADD_FAILURE() << "cannot lock " << manifest_path().toStdString();
            return;
        }
        Manifest all = read_manifest();
        if (recorder_.written.empty())
            all.erase(recorder_.test);
        else
            all[recorder_.test] = recorder_.written;
        if (!write_manifest(all))
            ADD_FAILURE() << "cannot write " << manifest_path().toStdString();
    }

    Manifest manifest_ = read_manifest();
    Recorder recorder_;
    platform::FakeFonts fonts_ = fixed_fonts();
};

// Registers the listener with the test program (its main, before RUN_ALL_TESTS).
inline void hold_drawings_against_manifest()
{
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

} // namespace golden_drawings

#pragma once
// The drawing writer's tests: a fresh program state with the default settings (no GUI
// application: each run measures with the fixed measurer), a drawing written into a
// temporary folder, the file's lines and sections, the DXF checkers and a reading back
// through our own reader.
#include "external_tools_support.h"
#include "global_state_support.h"
#include "trasomat_paths.h"

#include "drawing_model/dxf_object.h"
#include "drawing_model/dxf_reader.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/text_classes.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "files/settings/settings_reader.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_layout.h"
#include "core/state/form1_state.h"
#include "platform/cp1250.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <vector>

namespace writer_test {

inline QStringList file_lines(const QByteArray &bytes)
{
    QStringList out = platform::decode_cp1250(bytes).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.back().isEmpty())
        out.pop_back();
    return out;
}

// The lines of section `name` between its "2", name and its "0", "ENDSEC".
inline QStringList section(const QStringList &lines, const QString &name)
{
    for (qsizetype i = 0; i + 3 < lines.size(); i += 2)
        if (lines[i] == QLatin1String("0") && lines[i + 1] == QLatin1String("SECTION") &&
            lines[i + 3] == name) {
            QStringList out;
            for (qsizetype j = i + 4; j + 1 < lines.size(); j += 2) {
                if (lines[j] == QLatin1String("0") && lines[j + 1] == QLatin1String("ENDSEC"))
                    return out;
                out << lines[j] << lines[j + 1];
            }
        }
    return {};
}

// Compares two line lists: texts exactly, numbers within 1e-9 relative.
inline void expect_lines(const QStringList &actual, const QStringList &expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << actual.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < actual.size(); ++i) {
        bool a_ok = false, e_ok = false;
        const double a = actual[i].toDouble(&a_ok);
        const double e = expected[i].toDouble(&e_ok);
        if (a_ok && e_ok && actual[i].contains(QLatin1Char('.')) == expected[i].contains(QLatin1Char('.')))
            EXPECT_NEAR(a, e, 1e-9 * std::max(1.0, std::abs(e))) << "line " << i;
        else
            EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    }
}

// One entity of a written file: its type and group codes.
struct Entity {
    QString type;
    std::multimap<int, QString> groups;
    double at(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? std::nan("") : it->second.toDouble();
    }
    QString text(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? QString() : it->second;
    }
};

// The entities of a list of group lines (code, value, code, value, ...).
inline std::vector<Entity> entities_of(const QStringList &lines)
{
    std::vector<Entity> out;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        if (code == 0)
            out.push_back({lines[i + 1], {}});
        else if (!out.empty())
            out.back().groups.emplace(code, lines[i + 1]);
    }
    return out;
}

// The entities of a piece of a file, from its first group code 0 on.
inline std::vector<Entity> entities(const QByteArray &bytes) { return entities_of(file_lines(bytes)); }

inline std::vector<const Entity *> of_type(const std::vector<Entity> &all, const char *type)
{
    std::vector<const Entity *> out;
    for (const Entity &e : all)
        if (e.type == QLatin1String(type))
            out.push_back(&e);
    return out;
}

// A LINE from (x1, y1) to (x2, y2); rectangles and markers take their sizes as 32-bit reals.
inline void expect_line(const Entity &e, double x1, double y1, double x2, double y2, double tol = 1e-6)
{
    ASSERT_EQ(e.type, "LINE");
    EXPECT_NEAR(e.at(10), x1, tol);
    EXPECT_NEAR(e.at(20), y1, tol);
    EXPECT_NEAR(e.at(11), x2, tol);
    EXPECT_NEAR(e.at(21), y2, tol);
}

// The tests' own check of a written file (check_dxf.py beside this file): ezdxf reads it,
// its audit is clean, and every layer and text style named is defined. Exit 77: no ezdxf.
inline external_tools::CheckerRun check_dxf(const QString &path)
{
    return external_tools::check({QStringLiteral("check_dxf.py (python3-ezdxf)"), QStringLiteral("/usr/bin/python3"),
                                  QStringLiteral(TRASOMAT_SOURCE_DIR) + QStringLiteral("/tests/drawing/writer/check_dxf.py"),
                                  {77}, {}, 120},
                                 {path});
}

// The preview canvas's measure of the band titles for drawings made through draw_make:
// every title is as wide in pixels as it has characters times ten.
class CharacterMeasure : public TitleMeasure {
public:
    double text_width(const QString &text, int) const override { return 10.0 * text.size(); }
};

// The drawing of the open project in `view`, made as the program makes it for a CAD program
// (draw_make), read from the configuration folder `dir` it is written into.
inline QByteArray drawing_for_cad(const QTemporaryDir &dir, Form1State::PreviewButton view)
{
    Form1.press_preview_button(view);
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make(QStringLiteral("out"), context);
    QFile made(dir.filePath(QStringLiteral("rysunek.dxf")));
    EXPECT_TRUE(made.open(QIODevice::ReadOnly));
    return made.readAll();
}

// The same bytes; else the first line where they part, `other` saying how `expected` was
// made.
inline testing::AssertionResult same_drawing(const QByteArray &actual, const QByteArray &expected,
                                             const char *other = "alone")
{
    if (actual == expected)
        return testing::AssertionSuccess();
    const QStringList a = file_lines(actual), e = file_lines(expected);
    qsizetype i = 0;
    while (i < a.size() && i < e.size() && a[i] == e[i])
        ++i;
    return testing::AssertionFailure() << "line " << i << " of " << a.size() << " (" << e.size() << " " << other
                                       << "): \"" << a.value(i).toStdString() << "\", " << other << " \""
                                       << e.value(i).toStdString() << "\"";
}

class WriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(czytaj_opcje(dir.filePath(QStringLiteral("nofile.ini")), QStringLiteral("opcje")));
        ui.fake.messages.clear();
    }

    QString path(const QString &name = QStringLiteral("rysunek.dxf")) const { return dir.filePath(name); }

    // The drawing of the project's current view written into `name`; its lines.
    QStringList write(const QString &name = QStringLiteral("rysunek.dxf"))
    {
        QString error;
        EXPECT_TRUE(selection_lists().save_to_DXF_file(path(name), &error)) << error.toStdString();
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
        return file_lines(bytes);
    }

    // Our own reader reads the file without a message, and the tests' own check and the
    // shared validator accept it (an absent one fails under CI and skips the test elsewhere).
    void expect_valid(const QString &name = QStringLiteral("rysunek.dxf"))
    {
        ui.fake.messages.clear();
        DXF_Reader reader(path(name));
        EXPECT_TRUE(reader.read_file());
        for (const auto &m : ui.fake.messages)
            ADD_FAILURE() << "reader said: " << m.kind.toStdString() << ": " << m.text.toStdString();
        EXPECT_CHECKER_ACCEPTS(check_dxf(path(name)));
        EXPECT_CHECKER_ACCEPTS(external_tools::validate_dxf(path(name)));
    }

    platform::ScopedScriptedUi ui;
    // The block library as the build made it, beside the program.
    platform::ScopedFolderOverride program{platform::Folder::Program, QStringLiteral(TRASOMAT_BLOKSET_DIR)};
    QTemporaryDir dir;
    QByteArray bytes;
};

} // namespace writer_test

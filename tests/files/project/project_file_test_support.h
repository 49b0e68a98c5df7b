#pragma once
#include "files/settings/settings_test_support.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "files/project/project_file.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Project-file tests: the settings fixture (fresh program state, settings blocks, a
// temporary folder, scripted user interface) plus the info table emptied.
class ProjectFileTest : public SettingsTest {
protected:
    ProjectFileTest();
    ~ProjectFileTest() override;

    // Reads a text as a project file (no messages shown); the log is kept in `log_`.
    std::optional<LoadedProject> read_text(const QString &text);
    // A file of the lines given, read.
    std::optional<LoadedProject> read_lines(const QStringList &lines) { return read_text(lines.join("\r\n")); }
    // The lines the writer gives for the open project.
    QStringList written_lines() const;

    ProjectReadLog log_{QStringLiteral("test.trs")};
};

// A project with every kind of record and field the file stores, with values that the
// written precision keeps (texts with Polish letters, negative and fractional numbers).
void fill_sample_project();

// The lines of a section of a file (every run of it), headers left out.
QStringList section_lines(const QStringList &file, const QString &section);
// The value of the first line of `lines` that starts with key "=" (nullopt when none).
std::optional<QString> line_value(const QStringList &lines, const QString &key);

// Field-by-field comparison of everything the file stores (GoogleTest expectations).
void expect_same_profile(const odcinek &expected, const odcinek &actual);
void expect_same_project_record(const projekt &expected, const projekt &actual);

#pragma once
#include "files/settings/settings_test_support.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/model/record_compare_support.h"
#include "files/project/project_file.h"
#include "files/project/project_file_text.h"
#include "files/project/project_list_fields.h"
#include "files/project/project_reader_log.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <type_traits>
#include <variant>

// The separator of lists inside one value, written out here so that a change of the
// program's own constant shows.
inline const QChar cur(0x00A4);

// Project-file tests: the settings fixture (fresh program state, settings blocks, a
// temporary folder, scripted user interface) plus the info table and kept lines emptied.
class ProjectFileTest : public SettingsTest {
protected:
    ProjectFileTest();
    ~ProjectFileTest() override;

    // Reads a text as a project file (no messages shown); the log is kept in `log_`.
    std::optional<LoadedProject> read_text(const QString &text);
    // A project file made of the lines given, read: a section [p0] goes first when the
    // lines have none, a section [format] last when they have none (a file without them
    // is no project), and every line ends with CR LF.
    std::optional<LoadedProject> read_lines(const QStringList &lines);
    // The lines the writer gives for the open project.
    QStringList written_lines() const;
    // The lines given read by read_lines(), put in force and written (empty when the
    // reading refuses them).
    QStringList written_after_reading(const QStringList &lines);
    // The lines the writer gives for `project` (put in force meanwhile; the open project
    // is back in force afterwards).
    QStringList written_lines_of(LoadedProject &project) const;

    // A damaged file read first profile first comes to what one reading of it came to.
    void expect_read_in_two_goes_as_at_once(const QByteArray &input, std::optional<LoadedProject> &at_once);

    ProjectReadLog log_{QStringLiteral("test.trs")};
};

// A project with every kind of record and field the file stores, with values that the
// written precision keeps (texts with Polish letters, negative and fractional numbers).
void fill_sample_project();

// The lines of a section of a file (every run of it), headers left out.
QStringList section_lines(const QStringList &file, const QString &section);
// The value of the first line of `lines` that starts with key "=" (nullopt when none).
std::optional<QString> line_value(const QStringList &lines, const QString &key);

// The fields of a table that store a member, compared one by one into `d`, each under
// `path` and the field's name.
template <typename R>
void compare_stored_fields(RecordDiff &d, const QString &path, std::span<const ListField<R>> fields, const R &e,
                           const R &a)
{
    for (const ListField<R> &field : fields) {
        if (!field.get)
            continue;
        const QString at = path + QLatin1Char('.') + QLatin1String(field.name);
        const ListFieldValue other = field.get(a);
        std::visit(
            [&](const auto &x) {
                using T = std::decay_t<decltype(x)>;
                const T &y = std::get<T>(other);
                if constexpr (std::is_same_v<T, std::pair<long long, long long>>) {
                    d.value(at + QStringLiteral(".s1"), x.first, y.first);
                    d.value(at + QStringLiteral(".s2"), x.second, y.second);
                } else {
                    d.value(at, x, y);
                }
            },
            field.get(e));
    }
}

// Field-by-field comparison of everything the file stores (GoogleTest expectations).
void expect_same_profile(const odcinek &expected, const odcinek &actual);
void expect_same_project_record(const projekt &expected, const projekt &actual);

/*
 * Checks template line filling case by case, and points the program's global folders into a
 * per-test temporary directory.
 */
#include "templates/templates_test_support.h"
#include "trasomat_paths.h"

#include "core/state/folders.h"
#include "files/open_save/project_open.h"
#include "templates/open_project/open_project_tags.h"

#include <QFile>

void expect_filled_lines(std::initializer_list<TagLineCase> cases)
{
    for (const TagLineCase &c : cases) {
        // Names the failing case, as EXPECT_EQ lets the loop go on.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(wypelnij_linie(QString::fromUtf8(c.line), "txt", c.l1, c.l2, c.l3, c.l4), QString::fromUtf8(c.expected));
    }
}

TemplatesTest::TemplatesTest()
{
    reset_global_state();
    katalog_konfiguracji = dir_.path() + "/";
    katalog_programu = dir_.path() + "/program/";
    katalog_dokumentow = dir_.path() + "/docs/";
}

// The body runs before the members are destroyed, so dir_ and ui_ still exist during the reset.
TemplatesTest::~TemplatesTest() { reset_global_state(); }

// A failed ASSERT_TRUE leaves only this function; the calling test goes on.
void TemplatesTest::open_sample()
{
    const QString copy = dir_.filePath("osiedle.trs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
    // QFile::copy carries the permissions over, so a read-only sample would give a read-only copy.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(otworz(copy));
}

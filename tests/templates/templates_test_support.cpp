#include "templates/templates_test_support.h"
#include "trasomat_paths.h"

#include "core/state/folders.h"
#include "files/open_save/project_open.h"

#include <QFile>

TemplatesTest::TemplatesTest()
{
    reset_global_state();
    katalog_konfiguracji = dir_.path() + "/";
    katalog_programu = dir_.path() + "/program/";
    katalog_dokumentow = dir_.path() + "/docs/";
}

TemplatesTest::~TemplatesTest() { reset_global_state(); }

void TemplatesTest::open_sample()
{
    const QString copy = dir_.filePath("osiedle.trs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(otworz(copy));
}

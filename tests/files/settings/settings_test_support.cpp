/*
 * Gives each settings test a known global state and a temporary folder for its files. The state is
 * reset in both the constructor and the destructor, so a test neither inherits changes nor leaves
 * its own behind.
 */
#include "files/settings/settings_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/options/window_choices.h"
#include "files/settings/settings_registry.h"
#include "platform/text_file.h"

#include <QFile>

void reset_settings_state()
{
    reset_option_globals();
    reset_topcje_state();
    reset_form1_state();
    reset_project_state();
    reset_column_layout();
    reset_window_choices();
}

SettingsTest::SettingsTest()
{
    reset_settings_state();
    install_settings_blocks();
    katalog_konfiguracji = dir_.path() + "/";
    katalog_programu = dir_.path() + "/program/";
    katalog_dokumentow = dir_.path() + "/docs/";
}

SettingsTest::~SettingsTest()
{
    // A test may have registered blocks that hold references to its own local variables, so the
    // program's blocks are put back here.
    install_settings_blocks();
    reset_settings_state();
}

QString SettingsTest::path(const QString &name) const { return dir_.filePath(name); }

void SettingsTest::write_text(const QString &name, const QString &text, platform::TextEncoding encoding,
                              bool bom) const
{
    ASSERT_TRUE(platform::write_text_file(path(name), text, encoding, bom));
}

QByteArray SettingsTest::bytes(const QString &name) const
{
    // A failed read gives an empty array, which a test cannot tell from an empty file.
    return platform::read_file_bytes(path(name)).value_or(QByteArray());
}

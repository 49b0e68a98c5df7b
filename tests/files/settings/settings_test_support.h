#pragma once
#include "qt_gtest_printers.h"
#include "core/state/topcje_state.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/text_encoding.h"
#include "platform/ui.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The ticks of the grids' check columns, and the separator of the items of a style list
// ("warstwy", "linie").
inline const QString on(TopcjeState::check_on);
inline const QString off(TopcjeState::check_off);
inline const QString rs(QChar(0x1E));

// A fresh program state for settings tests: option globals, control states, project and
// column layout at their start, the program's settings blocks installed, no language
// file, a temporary configuration folder, a scripted user interface, "." as separator
// and upward rounding.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest();
    ~SettingsTest() override;

    // A path in the temporary folder.
    QString path(const QString &name) const;
    // Writes an INI text in the given encoding (UTF-8 with a byte-order mark when `bom`).
    void write_text(const QString &name, const QString &text,
                    platform::TextEncoding encoding = platform::TextEncoding::Utf8, bool bom = true) const;
    QByteArray bytes(const QString &name) const;
    QStringList warnings() const { return ui_.fake.texts("warning"); }

    QTemporaryDir dir_;
    platform::ScopedScriptedUi ui_;
    platform::ScopedDecimalSeparator separator_{QChar('.')};
    platform::ScopedEuroRounding rounding_{true};
};

// Puts the option globals, the control states (also those of the other windows), the
// project and the column layout back to their start.
void reset_settings_state();

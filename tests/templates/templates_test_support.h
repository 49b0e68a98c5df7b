#pragma once
#include "global_state_support.h"
#include "qt_gtest_printers.h"
#include "platform/ui.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

// A template line, the text it fills to and the indices it is filled at.
struct TagLineCase {
    const char *line;
    const char *expected;
    int32_t l1 = 0, l2 = 0, l3 = 0, l4 = 0;
};
// Fills each line as a "txt" document's and compares it with its expected text.
void expect_filled_lines(std::initializer_list<TagLineCase> cases);

// A fresh program state with a temporary configuration folder, a scripted user interface
// and "." as the decimal separator.
class TemplatesTest : public ::testing::Test {
protected:
    TemplatesTest();
    ~TemplatesTest() override;

    // Opens a copy of the sample project "samples/osiedle.trs".
    void open_sample();
    // Messages of one kind shown so far.
    QStringList shown(const QString &kind) const { return ui_.fake.texts(kind); }

    QTemporaryDir dir_;
    platform::ScopedScriptedUi ui_;
};

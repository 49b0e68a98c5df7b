#pragma once
#include "global_state_support.h"
#include "platform/ui.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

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

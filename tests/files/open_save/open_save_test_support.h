#pragma once
#include "files/settings/settings_test_support.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// Opening and saving tests: the settings fixture (fresh program state, a temporary
// configuration folder, a scripted user interface) with the project untitled and not
// modified, the info table and error list empty, and a small project of two sewer
// profiles in force.
class OpenSaveTest : public SettingsTest {
protected:
    OpenSaveTest();
    ~OpenSaveTest() override;

    // Two profiles "Kanał A" (K1..K4, sump at K1) and "Kanał B" (B1, B2, K2), with
    // terrain, inverts, diameters and a crossing.
    static void make_small_project();
    // Writes the open project to `name` in the temporary folder; returns the path.
    QString save_as_file(const QString &name) const;
    // The node names of every profile, joined by "," per profile.
    static QStringList node_names();
    // Sets a file's modification time `days` days before now.
    void age_file(const QString &file, int days) const;
    // Messages of one kind shown so far.
    QStringList shown(const QString &kind) const { return ui_.fake.texts(kind); }
};

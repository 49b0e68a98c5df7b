#pragma once
#include "core/model/undo_lists.h"

#include <QString>
#include <functional>
#include <vector>

// The settings the project file keeps beside its profiles (the settings block its writer
// writes in mode "plik": the treatment-plant page, the scheme's labels, the drawing
// styles, the particulars...), value by value: each key of a table block that a reading
// takes back, each block written as a whole; then the title block's sections
// (`info_table_lines`) as one value, and first the switch that puts the estimate
// parameters into the file. In the order written.
std::vector<SettingsValue> project_settings_values();

// The options that no undo step of the project puts back: every key the settings file
// keeps that is not one of project_settings_values(), as "section/key=value" lines in the
// order written. A change of the options that leaves them as they were changed only what
// the project keeps, and an undo step of the project takes it back whole.
QStringList options_outside_project();

// The values of `before` that the settings now hold otherwise, as `before` holds them.
std::vector<SettingsValue> changed_settings(const std::vector<SettingsValue> &before);

// Puts the values back as a reading of the project would take them, and gives back the
// values they replaced. The windows are told: the frame, the profile panel, the
// treatment-plant page and the title block's page show the settings again.
std::vector<SettingsValue> put_back_project_settings(const std::vector<SettingsValue> &values);

// One undo step of a control that changes a setting the project file keeps and nothing
// else (a field of the treatment-plant page, a label pattern of the scheme): the settings
// are pictured when it is made; `record`, after the change, makes the undo entry named
// `opis` of the values that changed and marks the project modified. A change that left
// every setting as it was makes no entry. Cheaper than a ProjectStep: the profiles are not
// pictured.
class SettingsStep {
public:
    explicit SettingsStep(QString opis);
    // Steps with the same non-empty `scalanie` in a row (the keys of one typing) make one
    // entry. True when a setting changed.
    bool record(const QString &scalanie = {});

private:
    QString opis_;
    std::vector<SettingsValue> before_;
};

// Runs `change`, the user's, as one SettingsStep named `opis` (keyed `scalanie`, see
// record); when it changed a setting, the main window shows the project modified. True
// then.
bool run_settings_step(const QString &opis, const std::function<void()> &change, const QString &scalanie = {});

#pragma once
#include "core/model/undo_lists.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One undo step for a command of the main window that may change anything of the project
// it saves: its profiles (added, deleted, moved, renamed, their settings, nodes and
// annotations), the manholes, the pipe systems, the particulars, the main profile and the
// settings the project file keeps beside them (files/open_save/project_step_settings.h). The
// project is pictured before the command in the form it is saved in; `record`, after the
// command, compares and, when the command changed what would be saved, makes one undo
// entry named `opis` that puts back the profiles that differ and the project record, and
// marks the project modified. A command that changed nothing (a dialog cancelled, a look)
// makes no entry and leaves the modified flag alone. The title block is part of the step
// as its sections were last written (`info_table_lines`).
class ProjectStep {
public:
    explicit ProjectStep(QString opis);
    // Whether what would be saved differs from the picture.
    bool changed() const;
    // Whether the profiles, their order, the manholes or the record part differ from the
    // picture (what a recomputation may change; the settings aside).
    bool project_changed() const;
    // After the command (once): the entry, when anything changed. Steps with the same
    // non-empty `scalanie` in a row (the keys of one typing) make one entry. True when the
    // project changed.
    bool record(const QString &scalanie = {});
    // For a command that brought the project to the state a look brings itself:
    // `record` does not do it again.
    void mark_settled() { settled_ = true; }

private:
    // Whether the manholes or the record part differ from the picture.
    bool record_changed() const;

    QString opis_;
    bool settled_ = false;
    uint16_t active_idp_ = 0;
    std::vector<odcinek> profiles_; // the profiles as the step began, copied aside (node_name.h)
    std::vector<QByteArray> forms_; // each profile's saved form, by index
    std::vector<mat_studzienka> manholes_;
    QStringList manhole_lines_;
    ProjectRecordPart record_;
    QStringList pipe_lines_;
    std::vector<SettingsValue> settings_;
};

// What `record` runs after a command that changed the project, before it makes the entry:
// the project brought to the state a look at it brings (the main window sets it; none in
// a test without the main window's wiring).
void set_step_settle(std::function<void()> settle);

// The saved form of profile `o` (its section of the project file, under one fixed section
// name, so that profiles compare whatever their place).
QByteArray profile_saved_form(const odcinek &o);

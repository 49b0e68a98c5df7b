#pragma once
#include <memory>

// Everything a reading of a settings file may change: the options dialog's controls, the
// main window's state, the option globals, the line classes, bands and rules, the value
// lists, the crossing media, the node-table column tables, the windows' kept choices, the
// rounding mode and the encodings. Taken before a reading and put back when the reading
// turns out to be of a damaged file, so that such a file changes nothing.
class SettingsSnapshot {
public:
    SettingsSnapshot();
    ~SettingsSnapshot();
    SettingsSnapshot(const SettingsSnapshot &) = delete;
    SettingsSnapshot &operator=(const SettingsSnapshot &) = delete;

    // Puts every value back as it was when the snapshot was taken.
    void restore() const;

private:
    struct Values;
    std::unique_ptr<Values> values_;
};

#pragma once

// Holds the autosave back while a file is read, written or imported: message boxes of
// that work run a modal loop in which the autosave timer still fires, and it must never
// save a half-read or half-changed project. Scopes nest; the autosave runs again once the
// last one ends (the next poll of the autosave clock catches up).
class AutosaveSuspension {
public:
    AutosaveSuspension();
    ~AutosaveSuspension();
    AutosaveSuspension(const AutosaveSuspension &) = delete;
    AutosaveSuspension &operator=(const AutosaveSuspension &) = delete;

    // True while any suspension is held.
    static bool active();
};

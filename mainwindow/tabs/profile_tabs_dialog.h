#pragma once
#include <QString>

#include <optional>

// The commands "Wstaw profil" (`a_ProfileNew`) and "Zmień nazwę" (`a_ProfileRename`) open
// the insert / rename profile dialog modally; these say what it is opened with.
struct ProfileDialogRequest {
    QString caption;          // the dialog's caption
    int l_ProfileName_Tag = 0; // 1 insert mode, 0 rename mode
};

// Insert: none, after the message that no profile can be added, once the project holds the
// most profiles it may; else the insert mode with the caption of the language.
std::optional<ProfileDialogRequest> Dodajodcinek1Click();
// Rename: the rename mode with the caption of the language.
ProfileDialogRequest mi_ChangeNameClick();

/*
 * Decides whether the profile dialog may open, and with which caption and mode; opening it and
 * changing the project are left to the caller.
 */
#include "mainwindow/tabs/profile_tabs_dialog.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "files/language/caption_table.h"
#include "platform/ui.h"

std::optional<ProfileDialogRequest> Dodajodcinek1Click()
{
    // The test also holds for a project already above the limit. An empty result means that the
    // dialog must not be opened.
    if (odcinki.size() >= size_t(max_profiles)) {
        platform::ui().notice(with_line_breaks(read_lang_msg(
            "msg_ProfileAddBlock", "Nie można dodać nowego profilu.%sMaksymalna ilość profili została osiągnięta [250].")));
        return std::nullopt;
    }
    return ProfileDialogRequest{caption_table.caption("twstaw_tab", "twstaw_tab", QStringLiteral("Wstaw profil")), 1};
}

ProfileDialogRequest mi_ChangeNameClick()
{
    return {caption_table.caption("twstaw_tab", "twstaw_tab_Rename", QStringLiteral("Zmień nazwę")), 0};
}

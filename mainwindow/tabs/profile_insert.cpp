/*
 * Inserts new profiles into the project, either empty or copied out of a file, and renames the
 * current one. `FormShow` clears the dialog state, choosing a source fills `lb_odcinki` and
 * `selected` with matching indexes, and `sb_okClick` works from these. Copies within the current
 * project take the same path as copies from another file: the autosave runs first and its file is
 * read back. Every new profile goes through `insert_profile`, which enforces the limit and makes
 * it the current one. The tabs are rebuilt once, after the last insertion.
 */
#include "mainwindow/tabs/profile_insert.h"

#include "core/creation/profile_creation.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/text_helpers.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/project_open_compat.h"
#include "files/open_save/project_open_old_format.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"
#include "files/project/project_reader_profile.h"
#include "files/project/tank_manhole_pipe_lines_read.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

TwstawTabState twstaw_tab;

void reset_twstaw_tab_state() { twstaw_tab = TwstawTabState(); }

namespace {

// Separates the node names within the single `wez` value of a profile section.
constexpr char16_t name_separator = u'\u00A4';

bool project_file_name(const QString &path)
{
    // The suffix is what follows the last dot, and case does not matter: "plan.v2.TRS" gives
    // "trs".
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"trs" || suffix == u"~tr";
}

bool old_file_name(const QString &path) { return QFileInfo(path).suffix().toLower() == u"txt"; }

std::optional<ProjectFileText> read_project_text(const QString &path)
{
    const std::optional<QByteArray> bytes = platform::read_file_bytes(path);
    if (!bytes)
        return std::nullopt;
    return ProjectFileText::from_bytes(*bytes);
}

void refuse_more_profiles()
{
    platform::ui().notice(with_line_breaks(read_lang_msg(
        QStringLiteral("msg_ProfileAddBlock"),
        QString::fromUtf8("Nie można dodać nowego profilu.%sMaksymalna ilość profili została osiągnięta [250]."))));
}

// A new empty profile before or after the current one, which it then becomes; -1 once the
// project holds the most profiles it may.
int insert_profile(const QString &name, bool before)
{
    if (odcinki.size() >= std::size_t(max_profiles))
        return -1;
    // `prof_kreator` is given the index the new profile follows, with -1 for the very front. With
    // profile 3 current, inserting after passes 3 and inserting before passes 2; before profile 0,
    // or in an empty project, it is -1.
    const int16_t after = odcinki.empty() ? int16_t(-1) : int16_t(aktywny_profil) - (before ? 1 : 0);
    // The letter is copied before the insertion, since afterwards `aktywny_profil` may point at
    // another profile.
    const std::optional<QChar> network = topcje.cb_NetworkTypeLikeCurrent && aktywny_profil < odcinki.size()
                                             ? std::optional<QChar>(odcinki[aktywny_profil].networktype)
                                             : std::nullopt;
    const uint16_t created = prof_kreator(after, name, false, false);
    if (network)
        odcinki[created].networktype = *network;
    // The next insertion is placed relative to this one: A and B inserted after X give X, A, B.
    aktywny_profil = created;
    return created;
}

// Rebuilds the tabs and selects the tab of profile p, which becomes current.
void show_profile(uint16_t p)
{
    // `TabIndex` can be negative; cast to `uint16_t` unclamped, -1 would become 65535.
    tabs_odswiez(uint16_t(std::max(Form1.tab_profile.TabIndex, 0)));
    const auto &tabs = Form1.tab_profile.Profiles;
    // A tab's position need not equal its profile's index, so the tab is searched by the profile
    // it stands for. A profile without a tab leaves the selection as the rebuild made it.
    const auto it = std::find(tabs.begin(), tabs.end(), p);
    if (it != tabs.end())
        tab_profile_select(int(it - tabs.begin()));
}

} // namespace

// `l_ProfileName_Tag` must be set before the call, as it decides the mode and with it the height
// and the name. `cb_InsertBefore` is not reset and keeps its last value.
void TwstawTabState::FormShow()
{
    lb_odcinki.clear();
    selected.clear();
    source = Source::None;
    se_Quantity = 1;
    st_FileName.clear();
    file_path.clear();
    const bool insert = l_ProfileName_Tag == 1;
    Height = insert ? 381 : 130;
    e_tab_nazwa = insert || aktywny_profil >= odcinki.size() ? QString() : odcinki[aktywny_profil].nazwa.text();
}

void TwstawTabState::rb_InsertFromCurrentFileClick()
{
    source = Source::CurrentProject;
    lb_odcinki.clear();
    for (const odcinek &o : odcinki)
        lb_odcinki << o.nazwa;
    // Sized together with the list, because `sb_okClick` uses positions in `selected` as section
    // numbers.
    selected.assign(std::size_t(lb_odcinki.size()), false);
    st_FileName.clear();
    file_path.clear();
}

void TwstawTabState::choose_file(const QString &path)
{
    source = Source::File;
    file_path = path;
    st_FileName = QFileInfo(path).fileName();
    lb_odcinki.clear();
    if (project_file_name(path)) {
        // Sections are taken from p0 upwards until the first number missing, at most
        // `max_profiles` of them, so item i stays section p<i>. A section without a name is listed
        // by its position: p2 becomes "profil3".
        if (const auto text = read_project_text(path))
            for (int i = 0; i < max_profiles && text->has_section(QStringLiteral("p%1").arg(i)); ++i) {
                const auto name = text->value(QStringLiteral("p%1").arg(i), QStringLiteral("nazwa"));
                lb_odcinki << (name ? name->text : QStringLiteral("profil%1").arg(i + 1));
            }
    } else if (old_file_name(path)) {
        lb_odcinki << QStringLiteral("odcinek1");
    }
    selected.assign(std::size_t(lb_odcinki.size()), false);
}

void TwstawTabState::select_all() { selected.assign(std::size_t(lb_odcinki.size()), true); }

void TwstawTabState::lb_odcinkiDblClick(int item)
{
    if (item >= 0 && item < lb_odcinki.size())
        e_tab_nazwa = lb_odcinki.at(item);
}

// Everything that can be refused (no item chosen, an unreadable file) is settled before the first
// profile is made, so a refusal inserts nothing. After that only the profile limit stops the work,
// and the profiles made until then stay; the result is true if there was at least one.
bool TwstawTabState::sb_okClick()
{
    // The name as the project will keep it: a name of blanks or "¤" alone is none.
    e_tab_nazwa = entered_profile_name(e_tab_nazwa);
    if (l_ProfileName_Tag != 1) {
        if (aktywny_profil >= odcinki.size())
            return false;
        odcinki[aktywny_profil].nazwa = e_tab_nazwa;
        show_profile(aktywny_profil);
        return true;
    }
    QString source_file;
    if (source == Source::CurrentProject) {
        // The autosave comes first so that its file holds the project as it is now. Reading the
        // copies from a file also means that no source profile is read out of `odcinki` while that
        // list grows.
        t_SaveTimer();
        source_file = autosave_file();
    } else if (source == Source::File) {
        source_file = file_path;
    }
    std::vector<int> chosen;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i])
            chosen.push_back(int(i));

    bool changed = false;
    std::optional<ProjectFileText> text;
    std::optional<std::vector<wezel>> old_nodes;
    // An empty list means new empty profiles, and no source file is read.
    if (!lb_odcinki.isEmpty()) {
        if (chosen.empty())
            return false;
        if (project_file_name(source_file))
            text = read_project_text(source_file);
        else if (old_file_name(source_file)) {
            // Read in pieces, so that a file with an endless line is refused before it is
            // held whole; a refusal says why, not that the file is missing.
            ProjectReadLog log(source_file);
            OldFormatGiven given;
            old_nodes = read_old_format_file(source_file, log, &given);
            // Only an existing file that was refused shows its log; one that is absent falls
            // through to the missing-file warning below.
            if (!old_nodes && log.failed() && QFileInfo::exists(source_file)) {
                log.show();
                return false;
            }
            if (old_nodes)
                slopes_from_inverts(*old_nodes, given.slopes);
        }
        if (!text && !old_nodes) {
            platform::ui().warning(fill_placeholders(
                read_lang_msg(QStringLiteral("msg_FileMissing"), QStringLiteral("Pliku nie znaleziono: %s%s")),
                {QStringLiteral("\r\n"), source_file}));
            return false;
        }
    }
    // Each round goes through all chosen profiles: 3 chosen and a quantity of 2 make 6 insertions,
    // in the order of the list and then again.
    for (int copy = 0; copy < se_Quantity; ++copy) {
        if (lb_odcinki.isEmpty()) {
            // The number is asked for in every round, after the previous profile has joined the
            // project. A name the user typed is given to all of them alike.
            const QString name = e_tab_nazwa.isEmpty()
                                     ? QStringLiteral("profil%1").arg(new_profil_number(QStringLiteral("profil")))
                                     : e_tab_nazwa;
            if (insert_profile(name, cb_InsertBefore) < 0) {
                refuse_more_profiles();
                break;
            }
            changed = true;
            continue;
        }
        bool full = false;
        // Collected over all chosen profiles of one round, so a manhole whose node name occurs in
        // two of them is added once in that round.
        QSet<QString> node_names;
        for (const int i : chosen) {
            const int created = insert_profile(e_tab_nazwa, cb_InsertBefore);
            if (created < 0) {
                full = true;
                break;
            }
            changed = true;
            // Taken anew after each insertion, because a growing list may move its elements and
            // leave an older reference dangling.
            odcinek &o = odcinki[std::size_t(created)];
            if (text) {
                ProjectReadLog log(source_file);
                odczytaj_tabele(*text, i, o, log, false);
                // Has to follow the read, which fills in the profile's saved name; a typed name
                // then replaces it.
                if (!e_tab_nazwa.isEmpty())
                    o.nazwa = e_tab_nazwa;
                if (const auto names = text->value(QStringLiteral("p%1").arg(i), QStringLiteral("wez")))
                    for (const QString &n : names->text.split(QChar(name_separator), Qt::SkipEmptyParts))
                        node_names.insert(n);
            } else {
                // An old 1.x file fills the new profile, never the current one.
                o.wezly = *old_nodes;
                o.nazwa = e_tab_nazwa.isEmpty() ? QStringLiteral("odcinek1") : e_tab_nazwa;
            }
            // A saved name's mark "*" does here what an opening does with it.
            for (wezel &w : o.wezly)
                clear_interpolated_entries(w);
            if (o.wezly.size() > 1)
                przelicz(uint16_t(created), false, GridSlot::all());
        }
        // Runs before the check for `full`, so profiles that still got in before the limit have
        // their manholes too. Manholes without a node name are left out.
        if (text && !node_names.isEmpty()) {
            ProjectReadLog log(source_file);
            for (const mat_studzienka &m : read_sump_lines(*text, log))
                if (!m.dane_dodatkowe.nazwa_wezla.isEmpty() && node_names.contains(m.dane_dodatkowe.nazwa_wezla))
                    biezacy_projekt.studzienki.push_back(m);
        }
        if (full) {
            refuse_more_profiles();
            break;
        }
    }
    show_profile(aktywny_profil);
    return changed;
}

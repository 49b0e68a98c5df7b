#include "files/open_save/project_open.h"

#include "core/columns/column_model.h"
#include "core/creation/profile_creation.h"
#include "core/earthwork/przygotuj_ilosci.h"
#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "files/open_save/info_table_file.h"
#include "core/state/topcje_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/autosave_suspension.h"
#include "files/open_save/new_project.h"
#include "files/open_save/saved_form_snapshot.h"
#include "files/open_save/output_folder.h"
#include "files/open_save/project_open_compat.h"
#include "files/open_save/project_open_old_format.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/recent_files.h"
#include "files/open_save/save_prompt.h"
#include "files/options/exit_state_writer.h"
#include "files/options/settings_project.h"
#include "files/particulars/particulars_links.h"
#include "files/project/project_file.h"
#include "files/project/project_reader.h"
#include "files/settings/settings_file_choice.h"
#include "files/settings/settings_reader.h"
#include "platform/heap.h"
#include "platform/ini_file.h"
#include "platform/progress.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The saved form of the project the last opening read, taken before it recomputed
// anything, and the file it was read from.
SavedFormSnapshot opened_form;
QString opened_file;
// What an opening that showed its active profile first still brings in: the profiles it
// left (their nodes read where the reading left them, linked to their pipe systems, their
// saved form taken), by place, and, once the last is read, the reading's problems shown and
// the bytes read copied aside where the options in force at the opening asked for it. One
// from such an opening until its last profile is in.
struct ProfilesLeft {
    std::vector<std::size_t> waiting;
    std::shared_ptr<ProfileBodiesLeft> bodies; // null where none was left to read
    bool back_up_when_read = false;
    QByteArray bytes_to_back_up;
};
std::unique_ptr<ProfilesLeft> profiles_left;

// Of an opened old-format file, its one profile as read, its slopes worked out, and what
// the file gave of its nodes: the values it held are those it gave.
struct OpenedOldFile {
    uint16_t idp = 0;
    std::vector<wezel> nodes;
    OldFormatGiven given;

    // Whether profile `o` now holds other values than the file gave; true for a profile
    // the file did not hold.
    bool differs(const odcinek &o) const { return o.idp != idp || old_format_values_differ(o.wezly, nodes, given); }
};
std::optional<OpenedOldFile> opened_old_file;

void report_unknown_kind(const QString &path)
{
    platform::ui().error(read_lang_msg(QStringLiteral("msg_ProjectFileKindUnknown"),
                                       QStringLiteral("Nie jest to plik projektu (.trs, .~tr lub .txt):"))
                         + QLatin1Char('\n') + QDir::toNativeSeparators(path));
}

// The nodes of an old-format file, with what it gave of them; the problems shown. nullopt
// when it cannot be used. `bytes_read`, when given, takes the file's bytes.
std::optional<std::vector<wezel>> read_old_nodes(const QString &path, OldFormatGiven &given,
                                                 ReadOutcome *outcome = nullptr, QByteArray *bytes_read = nullptr)
{
    ProjectReadLog log(path);
    std::optional<std::vector<wezel>> nodes = read_old_format_file(path, log, &given, bytes_read);
    log.show();
    if (outcome)
        *outcome = log.outcome();
    return nodes;
}

std::optional<LoadedProject> read_old_project(const QString &path, OldFormatGiven &given, ReadOutcome *outcome)
{
    QByteArray bytes;
    auto nodes = read_old_nodes(path, given, outcome, &bytes);
    if (!nodes)
        return std::nullopt;
    // Its one profile is named as a new project's, in the language in use.
    LoadedProject project = empty_loaded_project();
    project.odcinki.front().nazwa = first_profile_name();
    project.odcinki.front().wezly = std::move(*nodes);
    project.file_bytes = std::move(bytes);
    return project;
}

// `given`: of an old-format file, what it gave of the nodes of its one profile.
std::optional<LoadedProject> read_any(const QString &path, ProjectFileKind kind, OldFormatGiven &given,
                                      ReadOutcome *outcome, BodiesRead bodies)
{
    platform::ProgressRun progress(1);
    platform::use_large_pages_for_next(heap_for_reading(QFileInfo(path).size()));
    auto project = kind == ProjectFileKind::project ? read_project_file(path, outcome, bodies)
                                                    : read_old_project(path, given, outcome);
    progress.step();
    return project;
}

// The panel takes the kept-value choices of the active profile, which the recomputation
// reads, and the profile is recomputed. The main window then lists its tabs anew
// (project_replaced), which selects the first one and shows its profile.
void show_active_profile()
{
    const odcinek &o = odcinki[aktywny_profil];
    Form1.rg_ManuallyValueDistance = o.stala_odleglosci;
    Form1.rg_ManuallyValue = o.stala;
    Form1.rg_PipeOrdinateMode = o.rzedna;
    Form1.cb_PipellTerrain = o.rownol != 0;
    Form1.rb_FlowDirectionLR = o.pl2r_wart != 0;
    Form1.rb_FlowDirectionRL = o.pl2r_wart == 0;
    przelicz(aktywny_profil, false, GridSlot::all());
}

// The settings of the project's own settings file (the default one when it names none or
// a missing one), then the project and its project-scoped settings.
void install_with_settings(LoadedProject &&project, const QString &plikn, bool old_format)
{
    const QString config = project.biezacy_projekt.plik_ustawien;
    const platform::IniFile settings_block = std::move(project.settings_block);
    // The columns as the user arranged them in this run (moved, moved to the panel,
    // widened) go to the settings file in force only at exit: read from that same file,
    // they would fall back to its older arrangement. Another settings file brings its own.
    const QFileInfo in_force(exit_settings_file());
    const bool arranged = kolumny_ulozone;
    const column_order order = kolejnosc_kolumn;
    const auto widths = szerokosci_kolumn_biezace;
    // So do the settings the project file shows without reading them back (the sheet
    // titles): the options window may have put them in force without saving them.
    const SettingsShownByTheProject shown;
    clear_project(false);
    const QString settings_file = project_settings_file(config);
    czytaj_opcje(settings_file, QStringLiteral("opcje"));
    if (QFileInfo(settings_file) == in_force) {
        shown.put_back();
        if (arranged) {
            kolejnosc_kolumn = order;
            szerokosci_kolumn_biezace = widths;
            kolumny_ulozone = true;
            rebuild_column_maps();
            project_notifier().notify(&ProjectNotifier::column_layout_changed);
        }
    }
    install_project(std::move(project));
    otworz_tabele_z_linii(info_table_lines);
    // The project file's own settings come from the text already read. An old-format
    // file carries none: it takes those a new project takes, the settings file's where
    // it holds them (the scales, the layers, the trench), not the built-in defaults, and
    // the title block of the default template those settings name, as a new project does.
    if (settings_block.exists) {
        czytaj_opcje_z_pliku(settings_block, plikn, QStringLiteral("plik"), true);
    } else {
        take_new_project_settings();
        if (old_format)
            otworz_domyslna_metryke();
    }
}

// Whether a file read cleanly is copied aside as its last good copy.
bool backup_wanted(const QString &plikn) { return topcje.cb_AutoBackup && !is_autosave_file(plikn); }

// The bytes read are copied aside, not the file by its name: one replaced or rewritten
// since the reading never takes the place of the last good copy.
void back_up_read_file(const QString &plikn, const QByteArray &bytes, ReadOutcome outcome)
{
    if (outcome == ReadOutcome::clean)
        kopia_zapasowa(plikn, bytes, QStringLiteral("bak"), 2);
}

// The profiles at `places`, their bodies read, linked to their pipe systems and their saved
// form taken.
void link_brought_in(const std::vector<std::size_t> &places)
{
    for (const std::size_t p : places)
        tPipeSystem.odswiez_idx_w_odc(int(p), -1);
    opened_form.take_profiles(places);
}

// Once the last profile left is read, the reading's problems are shown and the bytes read
// are copied aside as they would have been at once.
void finish_reading()
{
    if (!profiles_left || !profiles_left->waiting.empty() || (profiles_left->bodies && !profiles_left->bodies->done()))
        return;
    const std::unique_ptr<ProfilesLeft> left = std::move(profiles_left);
    if (!left->bodies)
        return;
    const ProjectReadLog log = left->bodies->log();
    log.show();
    if (left->back_up_when_read)
        back_up_read_file(log.file(), left->bytes_to_back_up, log.outcome());
}

// The profiles at `places` read where the reading left them, linked to their pipe
// systems and their saved form taken.
void bring_in(const std::vector<std::size_t> &places)
{
    if (profiles_left && profiles_left->bodies)
        profiles_left->bodies->read(places, odcinki);
    link_brought_in(places);
}

// Which profiles an opening brings in before the active profile is shown: all, or with
// `active_first` the active one alone where the fixes of older files change none of the
// others (the fixes follow the saved form, which must be taken before them).
std::vector<std::size_t> brought_in_first(bool active_first, const std::vector<bool> &names_marked)
{
    std::vector<std::size_t> first, later;
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        (p == aktywny_profil || !active_first ? first : later).push_back(p);
    const std::shared_ptr<ProfileBodiesLeft> &bodies = profiles_left->bodies;
    const bool fixes_wait = std::any_of(later.begin(), later.end(), [&](std::size_t p) {
        const bool marked = names_may_be_marked(names_marked, p);
        return bodies && bodies->left(p) ? compat_fixes_may_change(wersja_pliku, marked)
                                         : compat_fixes_change(wersja_pliku, odcinki[p], marked);
    });
    if (fixes_wait)
        first.insert(first.end(), later.begin(), later.end());
    else
        profiles_left->waiting = std::move(later);
    std::sort(first.begin(), first.end());
    return first;
}

// `given`: of an old-format file, what it gave of the nodes of the first profile, whose
// slopes are worked out from the inverts with the slope sign of the settings just put in
// force.
void put_in_force(LoadedProject &&project, const QString &plikn, bool active_first, const OldFormatGiven &given,
                  bool old_format)
{
    ProjectNotifier &notifier = project_notifier();
    const int8_t slope_sign = znak_spadku;
    // The check of the project against the file takes what it needs of the bytes read:
    // when every profile is read, before the project is put in force, so that the bytes go
    // before it grows (unless the backup keeps them); otherwise as each profile comes in,
    // the bytes being kept for those left to read.
    opened_form.read_file(project.file_bytes, !profiles_left->bodies);
    project.file_bytes = QByteArray();
    const std::vector<bool> names_marked = std::move(project.names_marked);
    install_with_settings(std::move(project), plikn, old_format);
    opened_old_file.reset();
    if (old_format && !odcinki.empty()) {
        slopes_from_inverts(odcinki.front().wezly, given.slopes);
        opened_old_file = OpenedOldFile{odcinki.front().idp, odcinki.front().wezly, given};
    }
    tPipeSystem.odswiez();
    opened_file = plikn;
    opened_form.take_file(plikn);
    bring_in(brought_in_first(active_first, names_marked));
    if (profiles_left->bodies && !profiles_left->waiting.empty())
        profiles_left->bodies->read_apart(odcinki);
    zgodnosc_wstecz(wersja_pliku, names_marked);
    show_active_profile();
    notifier.notify(&ProjectNotifier::project_replaced);
    plik_projektu = plikn;
    zmiany_niezapisane = 0;
    Form1.a_ProjectSave.Enabled = false;
    if (znak_spadku != slope_sign)
        przelicz(aktywny_profil, false, GridSlot::all());
    kodowanie_plikow = platform::TextEncoding::Utf8;
    notifier.notify(&ProjectNotifier::caption_changed);
    notifier.notify(&ProjectNotifier::controls_changed);
}

bool read_profile_body(const QString &plikn)
{
    OldFormatGiven given;
    auto nodes = read_old_nodes(plikn, given);
    if (!nodes)
        return false;
    slopes_from_inverts(*nodes, given.slopes);
    for (wezel &w : *nodes)
        clear_interpolated_entries(w);
    odcinek &o = odcinki[aktywny_profil];
    o.wezly = std::move(*nodes);
    o.opisy_schematu.clear(); // other nodes, whatever their ids
    error_forget_profile(o.idp);
    project_notifier().notify(&ProjectNotifier::nodes_changed, aktywny_profil, true);
    return true;
}

} // namespace

ProjectFileKind project_file_kind(const QString &path)
{
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix();
    for (const char *ext : {".trs", ".~tr"})
        if (suffix.compare(QLatin1String(ext), Qt::CaseInsensitive) == 0)
            return ProjectFileKind::project;
    if (suffix.compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0)
        return ProjectFileKind::old_text;
    return ProjectFileKind::unknown;
}

bool otworz(const QString &plikn, bool tylko_odcinek, bool active_first)
{
    AutosaveSuspension quiet;
    const ProjectFileKind kind = project_file_kind(plikn);
    if (kind == ProjectFileKind::unknown || (tylko_odcinek && kind != ProjectFileKind::old_text)) {
        report_unknown_kind(plikn);
        return false;
    }
    if (tylko_odcinek)
        return read_profile_body(plikn);
    ReadOutcome outcome = ReadOutcome::refused;
    OldFormatGiven given;
    std::optional<LoadedProject> project =
        read_any(plikn, kind, given, &outcome, active_first ? BodiesRead::first_profile : BodiesRead::all);
    if (!project)
        return false;
    profiles_left = std::make_unique<ProfilesLeft>();
    profiles_left->back_up_when_read = backup_wanted(plikn);
    profiles_left->bodies = std::move(project->bodies_left);
    if (profiles_left->back_up_when_read && profiles_left->bodies)
        profiles_left->bytes_to_back_up = project->file_bytes;
    else if (profiles_left->back_up_when_read)
        back_up_read_file(plikn, project->file_bytes, outcome);
    put_in_force(std::move(*project), plikn, active_first, given, kind == ProjectFileKind::old_text);
    finish_reading();
    return true;
}

void bring_in_opened_profiles()
{
    if (profiles_left)
        bring_in(std::exchange(profiles_left->waiting, {}));
    finish_reading();
}

std::size_t bring_in_some_opened_profiles(long long nodes_at_most)
{
    if (!profiles_left)
        return 0;
    std::size_t brought = 0;
    std::vector<std::size_t> &waiting = profiles_left->waiting;
    if (profiles_left->bodies && !profiles_left->bodies->done()) {
        const std::vector<std::size_t> taken = profiles_left->bodies->take_read(odcinki, nodes_at_most);
        link_brought_in(taken);
        brought = taken.size();
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [&](std::size_t p) { return std::binary_search(taken.begin(), taken.end(), p); }),
                      waiting.end());
    }
    if (!profiles_left->bodies || profiles_left->bodies->done()) {
        brought += waiting.size();
        bring_in(std::exchange(waiting, {}));
    }
    finish_reading();
    return brought;
}

bool opened_profiles_waiting() { return profiles_left != nullptr; }

void let_go_of_opened_file() { opened_form.let_go_of_file(); }

bool project_differs_from_opened()
{
    bring_in_opened_profiles();
    if (opened_old_file)
        return !profiles_differing_from_opened().isEmpty();
    return !opened_file.isEmpty() && opened_form.project_differs(opened_file);
}

QStringList profiles_differing_from_opened()
{
    bring_in_opened_profiles();
    QStringList names;
    for (const odcinek &o : odcinki)
        if (opened_old_file ? opened_old_file->differs(o) : opened_form.profile_differs(o))
            names << o.nazwa;
    return names;
}

platform::WorkSteps check_against_opened(std::shared_ptr<OpenedDifference> result, long long nodes_per_part)
{
    struct Check {
        std::vector<char> differing;       // by place: the profile saves otherwise than the file's
        std::vector<std::pair<std::size_t, std::size_t>> shares;
        std::size_t next = 0;
    };
    auto check = std::make_shared<Check>();
    const auto differs = [](std::size_t p) {
        return opened_old_file ? opened_old_file->differs(odcinki[p]) : opened_form.profile_differs_at(p, odcinki[p]);
    };
    platform::WorkSteps steps;
    steps.push_back([check, differs, nodes_per_part] {
        if (check->shares.empty()) {
            bring_in_opened_profiles();
            check->differing.assign(odcinki.size(), 0);
            check->shares = profile_shares(nodes_per_part);
        }
        if (check->next < check->shares.size()) {
            const auto [first, end] = check->shares[check->next++];
            for (std::size_t p = first; p < end && p < odcinki.size(); ++p)
                check->differing[p] = differs(p);
        }
        return check->next < check->shares.size();
    });
    steps.push_back(platform::one_part([check, result] {
        const bool any = std::find(check->differing.begin(), check->differing.end(), 1) != check->differing.end();
        result->differs = opened_old_file ? any : !opened_file.isEmpty() && (any || opened_form.rest_differs(opened_file));
        result->profiles.clear();
        for (std::size_t p = 0; result->differs && p < check->differing.size() && p < odcinki.size(); ++p)
            if (check->differing[p])
                result->profiles << odcinki[p].nazwa;
        check->next = 0;
    }));
    // A profile whose values moved but save as the file's section takes its values now as
    // those read (SavedFormSnapshot::let_go_of_file).
    steps.push_back([check] {
        if (check->next < check->shares.size()) {
            const auto [first, end] = check->shares[check->next++];
            std::vector<std::size_t> kept_as_read;
            for (std::size_t p = first; p < end && p < odcinki.size(); ++p) {
                if (!opened_form.values_moved_at(p, odcinki[p]))
                    continue;
                const bool saves_otherwise =
                    opened_old_file ? opened_form.profile_differs_at(p, odcinki[p]) : check->differing[p] != 0;
                if (!saves_otherwise)
                    kept_as_read.push_back(p);
            }
            opened_form.take_profiles(kept_as_read);
        }
        return check->next < check->shares.size();
    });
    steps.push_back(platform::one_part([] { opened_form.drop_file(); }));
    return steps;
}

bool plik1Click(int item, const QString &proposed_name)
{
    if (item < 0 || item >= int(Form1.PM_rec.Hints.size()))
        return false;
    const QString file = Form1.PM_rec.Hints[size_t(item)];
    const platform::Answer answer = czy_zapis(proposed_name);
    if (!QFileInfo(file).isFile()) {
        platform::ui().notice(file_missing_text(file));
        return false;
    }
    if (answer == platform::Answer::Cancel)
        return false;
    katalog_projektow = QFileInfo(file).absolutePath() + QLatin1Char('/');
    recent2(file, Form1.PM_rec);
    project_notifier().notify(&ProjectNotifier::controls_changed);
    return otworz(file);
}

bool PJSB_otworzClick(const QString &proposed_name)
{
    if (czy_zapis(proposed_name) == platform::Answer::Cancel)
        return false;
    Form1.OD1.FileName.clear();
    Form1.OD1.InitialDir = projects_folder();
    const QString chosen = project_open_dialog(Form1.OD1.InitialDir);
    if (chosen.isEmpty())
        return false;
    Form1.OD1.FileName = chosen;
    if (QFileInfo(chosen).isFile())
        katalog_projektow = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    return otworz(chosen);
}

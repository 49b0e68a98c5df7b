/*
 * Stores the window's state, the column layout, the recent menus and two folders when the program
 * ends. write_exit_settings picks the file, has exit_settings_updates gather section, key and
 * value triples from the caller's bounds and the program's globals, and hands them over in a
 * single update_settings_keys call. Nothing is written before the whole list is built. The target
 * can be the settings file bound to the project, while the start reads its values from the default
 * one.
 */
#include "files/options/exit_state_writer.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "files/options/window_choices.h"
#include "files/options/settings_end_mark.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <exception>

namespace {

using platform::IniKeyUpdate;

QString switch_text(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

void add_view_state(std::vector<IniKeyUpdate> &out, const ExitWindowState &state)
{
    const QString inne = QStringLiteral("inne");
    auto add = [&out, &inne](const char *key, const QString &value) { out.push_back({inne, key, value}); };
    add("userdxfimportdir", katalog_importu_dxf);
    // An empty description adds no update for its key, rather than one with an empty text.
    if (!tObjects.cb_Description.isEmpty())
        add("ObjectDescription", tObjects.cb_Description);
    add("current_printer", QString::number(current_printer));
    add("window_pos_x", QString::number(state.window.Left));
    add("window_pos_y", QString::number(state.window.Top));
    add("window_width", QString::number(state.window.Width));
    add("window_height", QString::number(state.window.Height));
    add("window_state_max", switch_text(state.window.maximized));
    add("zablokuj_zakladki", switch_text(Form1.sb_LockTabShifting.Down));
    add("rzedna_dna_kolizji", QString::number(tkolizje.rg_PipeOrdinateMode));
    add("materialy_szukaj_wszedzie", QString::number(tMaterials.rg_SearchWide));
    add("ukryj_kolizje", switch_text(Form1.tb_HideCrossing.Down));
    add("ukryj_oslonowe", switch_text(Form1.tb_HideProtectingPipes.Down));
    add("ukryj_przekroje", switch_text(Form1.tb_HideCrossSections.Down));
    add("ukryj_granice", switch_text(Form1.tb_HideBoundaryDesc.Down));
    add("ukryj_podzial_na_strony", switch_text(Form1.tb_HidePageBorders.Down));
    add("pokazuj_opisy_zamiast_nazw", switch_text(tObjects.cb_InListShowDesc));
}

void add_column_layout(std::vector<IniKeyUpdate> &out)
{
    // The order is keyed by grid position and the widths below by column code, so a width stays
    // with its column when the columns are rearranged.
    for (GridSlot s : all_of<GridSlot>())
        out.push_back({QStringLiteral("Dane"), QStringLiteral("ind_%1").arg(s.value),
                       QString::number(kolejnosc_kolumn[s])});
    for (ColumnCode c : all_of<ColumnCode>())
        out.push_back({QStringLiteral("Dane_szer"), QStringLiteral("width_%1").arg(to_index(c)),
                       QString::number(szerokosci_kolumn_biezace[c])});
}

void add_recent(std::vector<IniKeyUpdate> &out, const QString &section, const Form1State::RecentMenu &menu)
{
    // Empty entries are written too, and the numbering from 1 must match read_recent, which takes
    // plik1 into Hints[0].
    for (std::size_t i = 0; i < menu.Hints.size(); ++i)
        out.push_back({section, QStringLiteral("plik%1").arg(i + 1), menu.Hints[i]});
}

// The encoding the file keeps: its own, by the readers' rules; UTF-8 for a new file.
platform::TextEncoding kept_encoding(const QString &file)
{
    if (!QFileInfo::exists(file))
        return platform::TextEncoding::Utf8;
    const auto bytes = platform::read_file_bytes(file);
    // A file that exists but cannot be read counts as Ansi, so write_exit_settings adds no UTF-8
    // mark to a file whose encoding is unknown.
    return bytes ? platform::ini_encoding(*bytes) : platform::TextEncoding::Ansi;
}

} // namespace

QString exit_settings_file()
{
    const QString &bound = biezacy_projekt.plik_ustawien;
    // The isFile test turns away a bound path that is gone or names a folder; the default file is
    // used then.
    return !bound.isEmpty() && QFileInfo(bound).isFile() ? bound : default_settings_file();
}

std::vector<IniKeyUpdate> exit_settings_updates(const ExitWindowState &state)
{
    std::vector<IniKeyUpdate> out;
    add_view_state(out, state);
    add_column_layout(out);
    add_recent(out, QStringLiteral("pliki"), Form1.PM_rec);
    add_recent(out, QStringLiteral("pliki_metryka"), Form1.pm_rec_metryka);
    add_recent(out, QStringLiteral("pliki_skojarzone"), Form1.pm_rec_skojarzone);
    out.push_back({QStringLiteral("inne"), QStringLiteral("usertrsdir"), katalog_projektow});
    out.push_back({QStringLiteral("inne"), QStringLiteral("usercalcdir"), katalog_kosztorysow});
    return out;
}

bool write_exit_settings(const ExitWindowState &state)
{
    // A standard exception thrown while the values are gathered or written ends as false, so the
    // caller has one failure result to handle.
    try {
        const QString file = exit_settings_file();
        std::vector<IniKeyUpdate> updates = exit_settings_updates(state);
        // The mark joins the same list, so it is handed over together with the values; a file that
        // does not exist yet counts as UTF-8 and gets it too.
        if (kept_encoding(file) == platform::TextEncoding::Utf8)
            updates.push_back({QStringLiteral("format"), QStringLiteral("utf"), QStringLiteral("1")});
        return update_settings_keys(file, updates, DamagedSettingsEnd::mended);
    } catch (const std::exception &) {
        return false;
    }
}

/*
 * Carries out the commands of the options dialog on global state: the controls in topcje on one
 * side, the option globals on the other. Applying and saving both begin with contr2var, which
 * moves the control values into the globals, and saving then writes a file. Opening a chosen file
 * runs the other way: it is checked, a snapshot is taken, the file is read over the globals, and
 * the snapshot is put back when values turn out malformed. The remaining functions are small
 * lookups and edits, such as the font file of a face, the folder choice and the conversion of
 * value lists between stored and memo form.
 */
#include "files/options_dialog/topcje_actions.h"

#include "core/columns/column_model.h"
#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/model/value_pair_codec.h"
#include "core/state/folders.h"
#include "core/state/option_controls.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/options_dialog/settings_snapshot.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/default_program.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/number_format.h"
#include "platform/registry.h"
#include "platform/rounding.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFileInfo>

#include <algorithm>

#include <array>

namespace {

const QString registry_key = QStringLiteral("\\Software\\Dorvel\\Trasomat");
const QString value_separator = QStringLiteral("¤");

QString settings_filter()
{
    return lang_file_filter(QStringLiteral("d_PreferencesFilter"), QStringLiteral("Trasomat - ustawienia (*.ini)|*.ini"));
}

// Only the first "%s" is replaced, and a text without one comes back as it is, so a translation
// that lacks the placeholder simply shows no argument.
QString fill(QString text, const QString &argument)
{
    const int at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, argument);
    return text;
}

} // namespace

QString font_plik(const QString &face)
{
    if (face.contains(QLatin1String(".shx")))
        return face;
    const auto files = platform::fonts().font_files();
    if (files.isEmpty())
        return face;
    // An empty face is contained in any name, so it yields the first listed file.
    for (const auto &[name, file] : files)
        if (name.contains(face))
            return file;
    return QStringLiteral("txt");
}

QString path_to_dxfopener(bool full_path)
{
    const QString program = platform::program_of_command(platform::default_programs().open_command(QStringLiteral(".dxf")));
    if (program.isEmpty() || full_path)
        return program;
    QString folder = program;
    // Both separators are looked for and the later one wins; a missing one gives -1 and loses the
    // comparison. "C:\Apps\view.exe" gives "C:\Apps", and a bare "view.exe" has no folder, so the
    // result is empty.
    const qsizetype cut = std::max(folder.lastIndexOf(QLatin1Char('/')), folder.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : folder.left(cut);
}

bool kier_spad()
{
    const int8_t znak = topcje.cb_DropUp ? -1 : 1;
    const bool changed = znak != znak_spadku;
    znak_spadku = znak;
    return changed;
}

std::span<const OptionNumberEdit> option_number_edits()
{
    using T = TopcjeState;
    // Static storage keeps the table alive after the return, which the span needs because it only
    // points at it. Each entry pairs a control name with a pointer to the member holding its text,
    // so the two must be changed together. The order decides which of several bad fields is
    // reported.
    static constexpr OptionNumberEdit edits[] = {
        {"e_skala_krot", &T::e_skala_krot, false},
        {"e_TrimSections", &T::e_TrimSections, false},
        {"e_DrawAxisFrom", &T::e_DrawAxisFrom, true},
        {"e_AutoBackdrop", &T::e_AutoBackdrop, true},
        {"e_obsypka", &T::e_obsypka, false},
        {"e_podsypka", &T::e_podsypka, false},
        {"e_SlopeWidthAddition", &T::e_SlopeWidthAddition, false},
        {"e_Slope", &T::e_Slope, false},
        {"e_SumpWallThickness", &T::e_SumpWallThickness, false},
        {"e_SumpHollow", &T::e_SumpHollow, false},
        {"Edit1", &T::Edit1, false},
        {"e_AutoDiameter", &T::e_AutoDiameter, false},
        {"e_szer", &T::e_szer, false},
        {"e_AutoAdd2Diameter", &T::e_AutoAdd2Diameter, false},
        {"e_AutoTrenchSlope", &T::e_AutoTrenchSlope, false},
        {"e_TableTitleColumnWidth", &T::e_TableTitleColumnWidth, true},
        {"e_odstep", &T::e_odstep, true},
        {"e_AODDistanceFrom", &T::e_AODDistanceFrom, false},
    };
    return edits;
}

std::optional<QString> first_bad_number_edit()
{
    for (const OptionNumberEdit &edit : option_number_edits()) {
        const QString text = (topcje.*edit.text).trimmed();
        if (text.isEmpty())
            continue;
        double real = 0.0;
        long long whole = 0;
        // Whole-number fields are judged by parse_int alone; the measure limit applies just to the
        // real-number fields. The parsed values are discarded, as this is a check and not a
        // conversion.
        const bool ok = edit.integer ? platform::parse_int(text, &whole)
                                     : platform::parse_number(text, &real) && !beyond_measures(real);
        if (!ok)
            return QString::fromLatin1(edit.name);
    }
    return std::nullopt;
}

// The font size and the formula are compared before contr2var runs, because it overwrites the
// globals with the dialog's values and the differences would be gone.
OptionsApplied apply_options()
{
    OptionsApplied applied;
    applied.font_size_changed = topcje.se_wys != opcja_dane_wys;
    bool changed = topcje.e_CalcColumnFormula != opcja_calc_column_formula;
    GlobalOptionLinks links;
    if (contr2var(links))
        changed = true;
    platform::set_euro_rounding(topcje.cb_RoundingModeE);
    // Called whatever the earlier comparisons gave, since it also stores the new sign. Folding it
    // into a short-circuiting condition after changed would skip that assignment.
    if (kier_spad())
        changed = true;
    applied.recompute = changed;
    return applied;
}

bool save_options()
{
    GlobalOptionLinks links;
    // The result, which apply_options uses to ask for a recomputation, is not needed here; the
    // call is made for its effect on the globals that are about to be written.
    contr2var(links);
    const QString target = links.plik_ustawien().isEmpty() ? default_settings_file() : links.plik_ustawien();
    if (!zapisz_opcje_do_pliku(target, QStringLiteral("opcje")))
        return false;
    // Set only after a successful write, so a failed save leaves the recorded encoding matching
    // the file that is still on disk.
    kodowanie_ustawien = platform::TextEncoding::Utf8;
    return true;
}

// The built-in columns now in force are no settings file's until one is saved: an opening,
// which reads the settings file in force again, keeps them as the user's arrangement.
void restore_default_options()
{
    czytaj_opcje(katalog_konfiguracji + QStringLiteral("nofile.ini"), QStringLiteral("opcje"));
    kolumny_ulozone = true;
}

namespace {

// Why a chosen settings file cannot be read as one; nullopt when it looks like one.
std::optional<QString> damage_of(const QString &plik)
{
    QString error;
    const auto bytes = platform::read_file_bytes(plik, &error);
    if (!bytes)
        return read_lang_msg(QStringLiteral("msg_SettingsFileUnreadable"), QStringLiteral("Nie można odczytać pliku.")) +
               (error.isEmpty() ? QString() : QStringLiteral(" ") + error);
    // A zero byte is taken as the sign of a binary file. Plain Latin text stored as UTF-16
    // contains such bytes too and is refused here.
    if (bytes->contains('\0'))
        return read_lang_msg(QStringLiteral("msg_SettingsFileNotText"), QStringLiteral("Plik nie jest plikiem tekstowym."));
    const platform::IniFile file = platform::parse_ini_bytes(*bytes);
    // A file that is empty or holds only white space passes: the missing sections count as damage
    // only when there is some content.
    if (!bytes->trimmed().isEmpty() && file.document.sections().empty())
        return read_lang_msg(QStringLiteral("msg_SettingsFileNoSections"),
                             QStringLiteral("Plik nie zawiera żadnej sekcji ustawień."));
    return std::nullopt;
}

void tell_damaged(const QString &plik, const QString &why)
{
    platform::ui().error(read_lang_msg(QStringLiteral("msg_SettingsFileDamaged"),
                                       QStringLiteral("Plik ustawień jest uszkodzony, ustawienia nie zostały zmienione:"))
                         + QLatin1Char('\n') + plik + QLatin1Char('\n') + why);
}

} // namespace

bool read_chosen_settings(const QString &plik)
{
    if (const auto damage = damage_of(plik)) {
        tell_damaged(plik, *damage);
        return false;
    }
    // The snapshot comes after the cheap checks, which change nothing, and before the reading,
    // which writes straight into the globals.
    const SettingsSnapshot before;
    const auto malformed = czytaj_opcje_bez_ostrzezen(plik, QStringLiteral("opcje"));
    if (malformed && !malformed->isEmpty()) {
        // The old state is back before the message appears, so whatever is redrawn while the
        // message is open shows the unchanged settings.
        before.restore();
        tell_damaged(plik, read_lang_msg(QStringLiteral("msg_SettingsInvalidValues"), QStringLiteral("Niepoprawne wartości w pliku:"))
                               + QLatin1Char(' ') + malformed->join(QStringLiteral(", ")));
        return false;
    }
    // The columns read here stay over an opening too, as the restored defaults do.
    kolumny_ulozone = true;
    return true;
}

OpenedSettings open_options_file()
{
    const QString plik = platform::ui().open_file(QString(), settings_filter(), katalog_konfiguracji);
    if (plik.isEmpty())
        return OpenedSettings::cancelled;
    // The question comes before the reading, but its answer is used only once the reading has
    // succeeded. A damaged file is therefore never bound to the project, even after Yes.
    const platform::Answer answer = platform::ui().ask(
        read_lang_msg(QStringLiteral("msg_DefaultSettingsForProject"),
                      QStringLiteral("Czy zawsze uruchamiać wybraną konfigurację z bieżącym projektem?")),
        platform::Buttons::YesNo);
    if (!read_chosen_settings(plik))
        return OpenedSettings::damaged;
    if (answer != platform::Answer::Yes)
        return OpenedSettings::loaded;
    const auto shown = pokaz_krotka_sciezke(plik);
    // The label carries the binding as well as the caption: the first value is the text shown,
    // possibly shortened, and the second the full path. It is set after the reading, which may
    // itself change topcje.
    topcje.l_FileSettings = {settings_file_caption(shown ? shown->text : plik), plik};
    return OpenedSettings::bound;
}

bool save_options_as()
{
    const QString plik = platform::ui().save_file(QString(), settings_filter(), katalog_konfiguracji, QString());
    if (plik.isEmpty())
        return false;
    GlobalOptionLinks links;
    contr2var(links);
    // The file is written from the globals just taken from the controls. The label in topcje is
    // not touched, which is why the project's binding stays.
    if (!zapisz_opcje_do_pliku(plik, QStringLiteral("opcje")))
        return false;
    kodowanie_ustawien = platform::TextEncoding::Utf8;
    return true;
}

void clear_settings_file()
{
    topcje.l_FileSettings = {settings_file_caption(QStringLiteral("Domyślna")), QString()};
    czytaj_opcje(default_settings_file(), QStringLiteral("opcje"));
}

QString settings_file_caption(const QString &name)
{
    return fill(language_file_text(QStringLiteral("topcje"), QStringLiteral("l_SettingsFile"),
                                   QStringLiteral("Plik konfiguracyjny dla projektu: %s")),
                name);
}

bool change_folder(bool documents)
{
    const QString title = read_lang_msg(QStringLiteral("msg_ChooseFolder"), QStringLiteral("Wybierz katalog"));
    // A reference to the chosen global, so the assignment below changes the folder in force and
    // not a local copy.
    QString &folder = documents ? katalog_dokumentow : katalog_konfiguracji;
    const QString chosen = platform::ui().choose_folder(title, folder);
    if (chosen.isEmpty())
        return false;
    // File names are appended to these folders directly, as in katalog_konfiguracji +
    // "nofile.ini", so the global must end with a separator. "D:/Docs" becomes "D:/Docs/", while
    // the registry receives the path as it was chosen.
    folder = chosen.endsWith(QLatin1Char('/')) || chosen.endsWith(QLatin1Char('\\')) ? chosen : chosen + QLatin1Char('/');
    TopcjeState::Label &label = documents ? topcje.l_DocsDirValue : topcje.l_ConfigDirValue;
    label = {folder, folder};
    platform::registry().write_string(registry_key,
                                      documents ? QStringLiteral("userdocs_dir_v2") : QStringLiteral("userconfig_dir_v2"),
                                      chosen);
    platform::ui().notice(with_line_breaks(read_lang_msg(
        QStringLiteral("msg_ChangeFolderWarning"),
        QStringLiteral("Zmiana zostanie uwzględniona po ponownym uruchomieniu programu.%sNie powoduje ona przeniesienia "
                       "plików ze starej lokalizacji do nowej. W razie potrzeby należy zrobić to ręcznie."))));
    return true;
}

bool choose_default_infotable()
{
    const QString plik = platform::ui().open_file(
        read_lang_msg(QStringLiteral("d_InfotableOpen"), QStringLiteral("Wybierz szablon metryki")),
        lang_file_filter(QStringLiteral("d_InfotableFilter"), QStringLiteral("Trasomat - szablon metryki (*.tsm)|*.tsm")),
        katalog_konfiguracji + QStringLiteral("templates/"));
    if (plik.isEmpty())
        return false;
    const auto shown = pokaz_krotka_sciezke(plik);
    // The shortened path is for the caption only; the full path goes into the second value, so
    // shortening loses nothing.
    topcje.l_DefaultInfotableChoose = {
        fill(language_file_text(QStringLiteral("topcje"), QStringLiteral("l_DefaultInfotableChoose"),
                                QStringLiteral("Domyślna metryka %s")),
             shown ? shown->text : plik),
        plik};
    return true;
}

void show_value_list(int index)
{
    if (index < 0 || index >= liczba_list_wartosci)
        return;
    topcje.cb_listy = index;
    // A copy is taken because replace works in place and the stored list must keep its separators.
    // A stored "DN100¤DN150" appears as two lines.
    QString text = najczestsze_wartosci_edycja[size_t(index)];
    topcje.mm = text.replace(value_separator, QStringLiteral("\n"));
}

void store_value_list()
{
    const int index = topcje.cb_listy;
    if (index < 0 || index >= liczba_list_wartosci)
        return;
    QString text = topcje.mm;
    // The pair "\r\n" has to go first; replacing lone "\r" before it would turn one line end into
    // two and add an empty entry to the list.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    najczestsze_wartosci_edycja[size_t(index)] = text.replace(QLatin1Char('\n'), value_separator);
}

QString move_memo_line(const QString &text, int *line, bool down)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const int other = down ? *line + 1 : *line - 1;
    if (*line < 0 || *line >= lines.size() || other < 0 || other >= lines.size())
        return text;
    lines.swapItemsAt(*line, other);
    *line = other;
    return lines.join(QLatin1Char('\n'));
}

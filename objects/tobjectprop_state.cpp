/*
 * Holds the state of the object editor: working copies of the edited records and the text cells
 * that show them. FormShow builds the rows for the kind, fills the working records from the
 * project or from a file and draws the cells. take_cell, toggle and choose then carry the user's
 * input back, and the two save methods gather records and variable cells into one object for
 * SaveObject. build_rows has to run before cells are written, because it fixes their number.
 */
#include "objects/tobjectprop_state.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/manholes.h"
#include "core/objects/object_kinds.h"
#include "core/objects/pipe_systems.h"
#include "core/state/folders.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/language/option_copy_links.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "objects/editor_rows.h"
#include "objects/object_apply.h"
#include "objects/object_file.h"
#include "objects/object_library.h"
#include "objects/tobjects_state.h"
#include "objects/variable_lists.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

TtObjectPropState tObjectProp;

void reset_tobjectprop_state() { tObjectProp = TtObjectPropState(); }

namespace {

// Cells has a heading at 0, so grid row r belongs to entry r - 1 of mat_titles, mat_types and
// mat_defaults. The common rows are therefore 1 to 8 and the rows of the kind start at 9; the two
// constants must change together.
constexpr int common_rows = 8;
constexpr int first_kind_row = 9;

// Replaces titles [first, first + count) by the items of a language value, when it has
// exactly that many; an empty item keeps its title.
void apply_titles(QStringList &titles, const QString &key, int first, int count, const QString &prefix = QString())
{
    if (key.isEmpty() || count <= 0)
        return;
    const auto value = language_file_value(QStringLiteral("MostUsedValues"), key);
    if (!value)
        return;
    // The prefix is put before the whole value, so after the split it stands in the first item
    // alone.
    const QStringList items = (prefix + *value).split(QChar(0x00A4));
    // With another number of items the titles could land on the wrong rows, so the built-in ones
    // stay.
    if (items.size() != count)
        return;
    for (int i = 0; i < count; ++i)
        if (!items.at(i).isEmpty())
            titles[first + i] = items.at(i);
}


QString node_kind()
{
    const wezel *w = current_table_node();
    return w ? w->obiekt : QString();
}

// Whether a variable's text is a number beyond the measures of a network. A list ("2x3",
// "1;2") or a word is not read here.
bool variable_beyond_measures(const QString &text)
{
    double x = 0.0;
    return parse_number_any_separator(text.trimmed(), &x) && beyond_measures(x);
}

} // namespace

bool is_variable_kind(const QString &kind) { return jest_obiekt2(kind, QStringLiteral("vars")); }

// Reads a decimal text as a whole number of units of 10^-power, halves rounded upwards: "1.25"
// with power 1 gives 13 and "-1.25" gives -12. Empty text counts as 0. On false, *out is left
// untouched.
bool zaokr_2int(const QString &text, int power, long long *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    double x = 0;
    if (!parse_number_any_separator(t, &x) || !std::isfinite(x))
        return false;
    const double scaled = x * std::pow(10.0, power);
    // Below this bound a double still holds whole numbers exactly, and the cast to long long
    // cannot overflow.
    if (std::fabs(scaled) > 9.0e15)
        return false;
    *out = (long long)std::floor(scaled + 0.5 + 1e-9);
    // The added 1e-9 lifts products that binary fractions leave just under a half: 1.005 with
    // power 2 comes out slightly below 100.5 and still gives 101.
    return true;
}

// Titles, types and markers grow in step, one entry each per row, in the order common rows, record
// rows, the fittings row of a group, variables. The other methods tell record rows from variable
// rows by position alone, so this order must hold. Titles from the language file are laid over the
// finished list, since apply_titles replaces entries and adds none.
void TtObjectPropState::build_rows()
{
    mat_titles = {QStringLiteral("Typ"),      QStringLiteral("Nazwa"),    QStringLiteral("Opis"),
                  QStringLiteral("Producent"), QStringLiteral("Indeks"),  QStringLiteral("Materiał"),
                  QStringLiteral("Data"),     QStringLiteral("Kolor")};
    mat_types = QStringLiteral("sssssssk");
    mat_defaults = QStringList(common_rows, QString());
    apply_titles(mat_titles, QStringLiteral("muv_TitlesAdds"), 0, common_rows, QStringLiteral("   "));
    const QString kind = l_ObjectKind;
    const QString lower = kind.toLower();
    for (const EditorRow &row : record_rows(kind)) {
        mat_titles << row.title;
        mat_types += row.type;
        mat_defaults << row.marker;
    }
    if (lower == u"grupa") {
        mat_titles << QStringLiteral("Armatura [szt.]");
        mat_types += QChar('s');
        // This marker does not begin with "muv", so pick_list offers no values for the row.
        mat_defaults << QStringLiteral("butt_fittings");
    }
    const auto vars = object_variables(kind);
    for (const ObjectVariable &v : vars) {
        mat_titles << v.title;
        mat_types += v.type;
        mat_defaults << QString();
    }
    const int own = int(mat_titles.size()) - common_rows;
    if (jest_obiekt2(lower, QStringLiteral("budynkopodobne"))) {
        // Building-like kinds take their titles from two language values: the first covers 12
        // rows, the second the part whose size second_part_size gives.
        apply_titles(mat_titles, QStringLiteral("muv_TitlesBuilding"), common_rows, 12);
        const int second = second_part_size(lower);
        apply_titles(mat_titles, second == 1 ? QStringLiteral("muv_TitlesGutter") : QStringLiteral("muv_TitlesWaterMeterSet"),
                     common_rows + 12, second);
    } else {
        apply_titles(mat_titles, kind_titles_key(kind), common_rows, own);
    }
    // One cell more than there are titles, for the heading. All earlier cell text is dropped here,
    // so the values have to be loaded again afterwards.
    Cells = QStringList(int(mat_titles.size()) + 1, QString());
    Cells[0] = QStringLiteral("Wartość");
}

// With Tag 1 the working records are copied from the project, and the choice of source goes by
// which window is open: the pipe-system window first, then the manhole list, then the current
// node. With another Tag the object is read from `file`. An index out of range copies nothing, and
// the working records keep what they held.
void TtObjectPropState::FormShow()
{
    Visible = true;
    // The node is copied whole before anything is loaded, so that cancel can put it back; without
    // a current node there is nothing to restore.
    shown_node.reset();
    if (const wezel *w = current_table_node())
        shown_node = ShownNode{aktywny_profil, std::size_t(sg1.current_node()), *w};
    build_rows();
    const QString kind = l_ObjectKind;
    if (Tag == 1) {
        if (tPipeSystem.Visible) {
            const int i = tPipeSystem.lb_System.ItemIndex;
            if (i >= 0 && size_t(i) < biezacy_projekt.typoszeregi.size()) {
                robocza_typosz = biezacy_projekt.typoszeregi[size_t(i)];
                robocze_dane_glowne = robocza_typosz.dane_glowne;
                robocze_dane_dodatkowe = robocza_typosz.dane_dodatkowe;
            }
        } else if (lista_studzienek_widoczna) {
            // The manhole list edits the manhole of its selected line, whatever the
            // current node holds.
            const int idx = lista_studzienek_wybrana;
            if (idx >= 0 && size_t(idx) < biezacy_projekt.studzienki.size()) {
                robocza_studzienka = biezacy_projekt.studzienki[size_t(idx)];
                robocze_dane_glowne = robocza_studzienka.dane_glowne;
                robocze_dane_dodatkowe = robocza_studzienka.dane_dodatkowe;
                robocze_dane_dodatkowe.typ = kind;
            }
        } else if (l_ObjectKind_Tag >= 0 && aktywny_profil < odcinki.size()) {
            // A negative index links no record: nothing is copied.
            const QString on_node = node_kind();
            const size_t idx = size_t(l_ObjectKind_Tag);
            if (jest_obiekt2(on_node, QStringLiteral("osadnikopodobne"))) {
                const auto &tanks = odcinki[aktywny_profil].osadniki;
                if (idx < tanks.size()) {
                    robocza_osadnik = tanks[idx];
                    robocze_dane_glowne = tanks[idx].dane_glowne;
                    robocze_dane_dodatkowe = tanks[idx].dane_dodatkowe;
                    robocze_dane_dodatkowe.typ = on_node;
                }
            } else if (on_node.toLower() == u"sump" && idx < biezacy_projekt.studzienki.size()) {
                // Runs before the copy, so that what it changes in the manhole record also reaches
                // the working copy.
                odswiez_studzienke(int(aktywny_profil), sg1.current_node(), int(idx), false);
                robocza_studzienka = biezacy_projekt.studzienki[idx];
                robocze_dane_glowne = robocza_studzienka.dane_glowne;
                robocze_dane_dodatkowe = robocza_studzienka.dane_dodatkowe;
                robocze_dane_dodatkowe.typ = on_node;
            }
        }
        // The empty path means that no file is read: the cells are drawn from the working records
        // just filled.
        odswiez_dane_obiektu(sg1.current_node(), QString());
    } else {
        odswiez_dane_obiektu(sg1.current_node(), file);
    }
    if (is_variable_kind(kind))
        for (int r = 4; r <= common_rows; ++r)
            Cells[r] = not_applicable;
}

// Loads the records from `path` when it is given, then draws the cells. Without a path the working
// records are shown as they stand, and the values of a variable kind come from the given node.
void TtObjectPropState::odswiez_dane_obiektu(int node, const QString &path)
{
    const QString kind = l_ObjectKind;
    const QString lower = kind.toLower();
    ObjectFileProblems problems;
    QString vars_text;
    const bool variables = is_variable_kind(kind);
    if (!path.isEmpty()) {
        if (kind == u"sump") {
            robocza_studzienka = czytaj_dane_studzienka(path, &problems);
            robocze_dane_glowne = robocza_studzienka.dane_glowne;
            robocze_dane_dodatkowe = robocza_studzienka.dane_dodatkowe;
        } else if (kind == u"pipe") {
            robocza_typosz = czytaj_dane_typosz(path, &problems);
            robocze_dane_glowne = robocza_typosz.dane_glowne;
            robocze_dane_dodatkowe = robocza_typosz.dane_dodatkowe;
        } else if (jest_obiekt2(lower, QStringLiteral("osadnikopodobne"))) {
            robocza_osadnik = czytaj_dane_osadnik(path, &problems);
            robocze_dane_glowne = robocza_osadnik.dane_glowne;
            robocze_dane_dodatkowe = robocza_osadnik.dane_dodatkowe;
        } else {
            const VariableObject v = czytaj_dane_vars(path, kind, &problems);
            robocze_dane_glowne = v.main;
            robocze_dane_dodatkowe = v.adds;
            vars_text = v.vars;
        }
        report_object_problems(problems);
    }
    // Remembers a file that was read with damage, so that saving over it asks first. Any other
    // load clears the mark, also one from the project.
    damaged_read = path.isEmpty() || problems.damaged.isEmpty() ? QString() : path;
    const auto rows = record_rows(kind);
    // show() reads the working records, so they have to be filled before this loop.
    for (size_t i = 0; i < rows.size(); ++i)
        Cells[first_kind_row + int(i)] = rows[i].show();
    if (variables) {
        bool node_var_empty = true;
        if (path.isEmpty() && aktywny_profil < odcinki.size() && node >= 0 &&
            size_t(node) < odcinki[aktywny_profil].wezly.size()) {
            const wezel &w = odcinki[aktywny_profil].wezly[size_t(node)];
            // The node keeps its values in two texts that are read as one run. Whether the first
            // is empty decides below on which side missing values are filled in.
            vars_text = w.var + w.var2;
            node_var_empty = w.var.isEmpty();
        } else if (!path.isEmpty()) {
            node_var_empty = false;
        }
        QStringList lines = vars_text.split(QChar('|'));
        // Each value is closed by "|", so the split leaves an empty item at the end that is not a
        // value.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const int count = RowCount() - first_kind_row;
        // Too few values are filled up to the number of rows. When just var2 holds text, the
        // blanks go in front, so that its values stay in the last rows: "7|8|" over five rows
        // fills rows four and five. Otherwise they go behind, and the same text fills rows one and
        // two.
        while (lines.size() < count) {
            if (node_var_empty)
                lines.prepend(QString());
            else
                lines.append(QString());
        }
        for (int i = 0; i < count; ++i) {
            const int row = first_kind_row + i;
            const QString v = lines.at(i);
            // A tick box is ticked for "1" and unticked for anything else, an empty value
            // included. In other rows an empty value shows as "auto", which make_vars turns back
            // into an empty one.
            if (mat_types.at(row - 1) == u'b')
                Cells[row] = v == u"1" ? box_ticked : box_unticked;
            else if (v.isEmpty())
                Cells[row] = QStringLiteral("auto");
            else
                Cells[row] = mat_types.at(row - 1) == u'f' ? popraw_separator(v) : v;
        }
    }
    Cells[2] = robocze_dane_glowne.nazwa;
    odswiez_dane_obiektu_adds(robocze_dane_dodatkowe);
}

void TtObjectPropState::odswiez_dane_obiektu_adds(const mat_adds &adds)
{
    // Before build_rows has run there are no cells for the common rows, and the assignments below
    // would go past the end.
    if (Cells.size() <= common_rows)
        return;
    Cells[1] = obiekt2nazwa(l_ObjectKind, false);
    Cells[3] = adds.opis;
    Cells[4] = adds.producent;
    Cells[5] = adds.indeks_kat;
    Cells[6] = adds.material;
    Cells[7] = adds.data;
    // The colour row shows a prompt instead of a value; the colour itself is kept in the record by
    // set_colour.
    Cells[8] = read_lang_msg(QStringLiteral("msg_ClickToChoose"), QString::fromUtf8("Kliknij by wybrać..."));
    // The rows from producer to colour do not apply to variable kinds. The mark also makes
    // editable refuse them.
    if (is_variable_kind(l_ObjectKind))
        for (int r = 4; r <= common_rows; ++r)
            Cells[r] = not_applicable;
}

bool TtObjectPropState::editable(int row) const
{
    if (row <= 1 || row >= RowCount() || Cells.at(row) == not_applicable)
        return false;
    const QChar type = mat_types.at(row - 1);
    // Rows of type "b" are changed through toggle, and the colour row "k" holds a prompt, so
    // neither is typed into.
    return type != u'k' && type != u'b';
}

// Turns a displayed word into the code the user edits: "auto" becomes 0, "brak" becomes -1 and the
// word for a manhole kind becomes its letter. Letter case is ignored, and other text is returned
// unchanged.
QString TtObjectPropState::edit_start_text(int row) const
{
    const QString text = Cells.value(row);
    const QString lower = text.toLower();
    if (lower == u"auto" || lower == extension_count_text(0).toLower())
        return QStringLiteral("0");
    if (lower == u"brak" || lower == extension_count_text(-1).toLower())
        return QStringLiteral("-1");
    for (const QChar letter : {u's', u'r', u'z', u'n', u'w'})
        if (lower == manhole_kind_word(letter).toLower())
            return QString(letter);
    return text;
}

// Returns the key to insert, perhaps changed, or a null QChar to swallow it.
QChar TtObjectPropState::filter_key(int row, QChar key, const QString &text) const
{
    // "|" separates the values in the stored variable text, so it is refused in text rows too;
    // typed into a value it would split it in two.
    if (key == u'|')
        return QChar();
    if (row < 1 || row > int(mat_types.size()) || mat_types.at(row - 1) == u's')
        return key;
    const QChar sep = platform::decimal_separator();
    // Point and comma both become the separator of the system's locale, so either key of the
    // keyboard works.
    if (key == u'.' || key == u',')
        key = sep;
    // 8 is Backspace and 13 is Enter; they must pass or the cell could be neither corrected nor
    // confirmed.
    if (key == QChar(8) || key == QChar(13) || key == u'-' || key.isDigit() || key == u'm')
        return key;
    if (key == u'/')
        return text.contains(QChar('/')) ? QChar() : key;
    if (key == sep) {
        // One separator is allowed on each side of a slash, and once there is a slash the part
        // after it is checked: "1.5" refuses a second point, while "1.5/2" accepts one more.
        const int slash = text.indexOf(QChar('/'));
        const QString part = slash < 0 ? text : text.mid(slash + 1);
        return part.contains(sep) ? QChar() : key;
    }
    return QChar();
}

// Stores the text in the working record the row belongs to, then draws the record and common rows
// from the records again, so that a refused entry gives way to the stored value. False means that
// the text was refused. The colour row is accepted without storing anything.
bool TtObjectPropState::take_cell(int row, const QString &text)
{
    if (row < 2 || row >= RowCount())
        return false;
    bool ok = true;
    auto &adds = robocze_dane_dodatkowe;
    switch (row) {
    case 2: robocze_dane_glowne.nazwa = text; break;
    case 3: adds.opis = text; break;
    case 4: adds.producent = text; break;
    case 5: adds.indeks_kat = text; break;
    case 6: adds.material = text; break;
    case 7: adds.data = text; break;
    case 8: break;
    default: {
        const auto rows = record_rows(l_ObjectKind);
        const size_t i = size_t(row - first_kind_row);
        // Record rows come first, so an index below rows.size() means a record field and a higher
        // one a variable, which has no field and lives in its cell.
        if (i < rows.size() && rows[i].take)
            ok = rows[i].take(text);
        else if (i >= rows.size() && variable_beyond_measures(text)) {
            platform::ui().error(number_format_error_text(text));
            ok = false;
        } else if (i >= rows.size())
            Cells[row] = text;
    }
    }
    // The record rows and the common rows show the working records again; the variable
    // rows hold their own values.
    const auto rows = record_rows(l_ObjectKind);
    // Redrawn in full, because one entry may change what other rows show.
    for (size_t i = 0; i < rows.size(); ++i)
        Cells[first_kind_row + int(i)] = rows[i].show();
    Cells[2] = robocze_dane_glowne.nazwa;
    odswiez_dane_obiektu_adds(robocze_dane_dodatkowe);
    // Variable values are written after the redraw, and an empty one is shown as "auto", as when
    // loading.
    if (ok && is_variable_kind(l_ObjectKind) && row >= first_kind_row)
        Cells[row] = text.isEmpty() ? QStringLiteral("auto") : text;
    return ok;
}

void TtObjectPropState::toggle(int row)
{
    if (row < first_kind_row || row >= RowCount() || mat_types.at(row - 1) != u'b')
        return;
    const QString next = Cells.at(row) == box_ticked ? QString(box_unticked) : QString(box_ticked);
    const auto rows = record_rows(l_ObjectKind);
    const size_t i = size_t(row - first_kind_row);
    // A record row takes the same box text that its cell will show; a variable row has no record
    // and keeps its state in the cell alone.
    if (i < rows.size() && rows[i].take)
        rows[i].take(next);
    Cells[row] = next;
}

// Puts the node back as it was when the editor opened. The snapshot is dropped afterwards, so a
// second call changes nothing.
void TtObjectPropState::cancel()
{
    if (!shown_node || shown_node->profile >= odcinki.size())
        return;
    auto &nodes = odcinki[shown_node->profile].wezly;
    // The place alone is not enough: if nodes were added or removed meanwhile, another node may
    // stand there, and the id keeps it from being overwritten.
    if (shown_node->index < nodes.size() && nodes[shown_node->index].id == shown_node->before.id)
        nodes[shown_node->index] = shown_node->before;
    shown_node.reset();
}

// The two colour fields are set together so that the CAD colour stays the nearest match of the
// chosen one.
void TtObjectPropState::set_colour(uint32_t colour)
{
    robocze_dane_dodatkowe.kolor = colour;
    robocze_dane_dodatkowe.kolor_cad = nearest_cad_colour(colour);
}

// Gives one "key=value" line for each key of the row's marker, where several keys are joined by
// "|". A key that the language file lacks keeps its line with an empty value.
QStringList TtObjectPropState::pick_list(int row) const
{
    QStringList lines;
    const QString marker = mat_defaults.value(row - 1);
    if (!marker.startsWith(QLatin1String("muv")))
        return lines;
    for (const QString &key : marker.split(QChar('|')))
        lines << key + QChar('=') +
                     language_file_value(QStringLiteral("MostUsedValues"), key).value_or(QString());
    return lines;
}

// Applies a picked key: "muv_none" and "muv_auto" enter the codes -1 and 0, while other keys leave
// the cell's text and may set a field of the record. The result goes through take_cell, so it is
// checked and drawn like typed text.
void TtObjectPropState::choose(int row, const QString &key)
{
    if (row < 1 || row >= RowCount())
        return;
    QString text = Cells.at(row);
    if (key == u"muv_none")
        text = QStringLiteral("-1");
    else if (key == u"muv_auto")
        text = QStringLiteral("0");
    const QChar letter = manhole_kind_letter(key);
    if (!letter.isNull() && l_ObjectKind == u"sump")
        robocza_studzienka.kind = letter;
    // The medium is the fifth character of the key, the one right after "muv_", so "muv_w" gives
    // "w".
    if (l_ObjectKind == u"pipe" && key.size() >= 5)
        robocza_typosz.medium = key.mid(4, 1);
    take_cell(row, text);
}

// Empties the shown text of a "d" or "f" row; the working record keeps its value until take_cell
// is called.
void TtObjectPropState::clear_cell(int row)
{
    if (row >= 1 && row < RowCount()) {
        const QChar type = mat_types.at(row - 1);
        if ((type == u'd' || type == u'f') && Cells.at(row) != not_applicable)
            Cells[row].clear();
    }
}

void TtObjectPropState::set_fittings(int row, const QString &codes, int count)
{
    if (l_ObjectKind == u"sump") {
        robocza_studzienka.fittings = codes;
        // The count is stored in eight bits, so it is capped: 300 is kept as 255 instead of
        // wrapping to 44.
        robocza_studzienka.liczba_armatury = uint8_t(std::min(count, 255));
        if (row >= 1 && row < RowCount())
            Cells[row] = QString::number(count);
    } else if (l_ObjectKind.toLower() == u"grupa") {
        // The codes of a group go straight into the project's node, not into a working record; the
        // copy taken by FormShow is what lets cancel undo this.
        if (wezel *w = current_table_node())
            w->var = codes;
        if (row >= 1 && row < RowCount())
            Cells[row] = codes;
    }
}

// Joins the rows first to last into the stored form, each value closed by "|": "auto", "5" and a
// ticked box give "|5|1|". When the values are all empty or "0" the result is an empty string, so
// untouched variables leave no text.
QString TtObjectPropState::make_vars(int first, int last) const
{
    QString text;
    bool meaningful = false;
    for (int row = first; row <= last && row < RowCount(); ++row) {
        QString v = Cells.at(row);
        if (v == u"auto")
            v.clear();
        else if (v == box_ticked)
            v = QStringLiteral("1");
        else if (v == box_unticked)
            v = QStringLiteral("0");
        text += v + QChar('|');
        if (!v.isEmpty() && v != u"0")
            meaningful = true;
    }
    return meaningful ? text : QString();
}

QStringList TtObjectPropState::variable_cells() const { return Cells.mid(first_kind_row); }

QString TtObjectPropState::help_page() const
{
    const bool english = topcje.cb_Language == 0;
    const QString kind = l_ObjectKind;
    if (jest_obiekt2(kind, QStringLiteral("osadnikopodobne")))
        return english ? QStringLiteral("objects_tanks") : QStringLiteral("obiekty_osadniki");
    if (kind == u"sump")
        return english ? QStringLiteral("objects_manholes") : QStringLiteral("obiekty_studzienki");
    if (kind == u"pipe")
        return english ? QStringLiteral("pipe_system") : QStringLiteral("typoszereg");
    return english ? QStringLiteral("data_table_formats") : QStringLiteral("dane_do_tabeli");
}

// Language 0 uses the English file name, and any other setting uses the Polish one.
QString TtObjectPropState::help_file() const
{
    const QString language = topcje.cb_Language == 0 ? QStringLiteral("english") : QStringLiteral("polski");
    return help_file_path(katalog_programu, language + QStringLiteral(".lng"));
}

// Copies all working records whatever the kind, so o.kind has to tell which of them is meant.
ObjectToWrite TtObjectPropState::object_to_write() const
{
    ObjectToWrite o;
    o.kind = l_ObjectKind;
    o.main = robocze_dane_glowne;
    o.adds = robocze_dane_dodatkowe;
    o.studzienka = robocza_studzienka;
    o.typosz = robocza_typosz;
    o.osadnik = robocza_osadnik;
    o.variable_cells = variable_cells();
    return o;
}

namespace {

// Whether the editor may write over `path`: yes unless it is the file read damaged into
// the editor and the user says no.
bool may_write_over(const QString &path, const QString &damaged_read)
{
    // Compared as absolute paths, so that a relative and a full spelling of the same file match.
    if (damaged_read.isEmpty() || QFileInfo(path).absoluteFilePath() != QFileInfo(damaged_read).absoluteFilePath())
        return true;
    const QString text = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_ObjectSaveOverDamaged"),
                      QStringLiteral("Plik obiektu %s był uszkodzony przy wczytaniu: wartości, których w nim "
                                     "brakowało, mają w edytorze wartości domyślne.%sZapisać je w tym pliku?")),
        {QDir::toNativeSeparators(path), QStringLiteral("\n")});
    return platform::ui().ask(text, platform::Buttons::YesNo) == platform::Answer::Yes;
}

} // namespace

bool TtObjectPropState::tb_SaveClick()
{
    const QString path = tObjectsWindow.selected_file();
    // The order matters: the question comes before the write, and a No or a failed write leaves
    // the damage mark and the library list unchanged.
    if (path.isEmpty() || !may_write_over(path, damaged_read) || !SaveObject(path, object_to_write()))
        return false;
    // The file now holds the editor's values, so the next save need not ask.
    damaged_read.clear();
    // cidx must still be the line whose path was just written, as it picks the list entry to
    // update.
    mat_stat &ms = lista_obiektow.Objects[size_t(tObjectsWindow.cidx)].ms;
    ms.dane_glowne = robocze_dane_glowne;
    // The hidden flag belongs to the list entry and is carried over the copy, which would
    // otherwise replace it with the working record's.
    const uint8_t hidden = ms.dane_dodatkowe.ukryty;
    ms.dane_dodatkowe = robocze_dane_dodatkowe;
    ms.dane_dodatkowe.typ = l_ObjectKind;
    ms.dane_dodatkowe.ukryty = hidden;
    return true;
}

// Unlike tb_SaveClick this leaves the library list alone, so a new file does not appear there
// through this call.
bool TtObjectPropState::save_as(const QString &path)
{
    if (path.isEmpty() || !may_write_over(path, damaged_read) || !SaveObject(path, object_to_write()))
        return false;
    // Saving under another name leaves the damaged file as it was, so its mark stays and a later
    // save over it still asks.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(damaged_read).absoluteFilePath())
        damaged_read.clear();
    platform::ui().notice(read_lang_msg(QStringLiteral("msg_ObjectSaveSuccess"), QStringLiteral("Obiekt zapisany pomyślnie.")));
    return true;
}

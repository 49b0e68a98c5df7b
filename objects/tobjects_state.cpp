/*
 * Drives the library browser without widgets: showing it scans the library folder into the shared
 * `lista_obiektow`, and the kind, search text and description template decide which of those items
 * become lines. A line carries its item's index, a click turns that into `cidx`, and the file, the
 * hide flag and OK all go through `cidx`. OK reads the file anew into the working records of
 * `tObjectProp`, so browser and editor share one set of records. The scan has to come before any
 * refresh, and OK before `close()`, which empties the list.
 */
#include "objects/tobjects_state.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/object_kinds.h"
#include "core/profile_ops/shared_node_values.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "files/language/option_copy_links.h"
#include "files/options/window_choices.h"
#include "objects/object_apply.h"
#include "objects/object_file.h"
#include "objects/object_library.h"
#include "objects/tobjectprop_state.h"
#include "templates/open_project/open_project_tags.h"

#include <QFileInfo>

TtObjectsState tObjectsWindow;

void reset_tobjects_state()
{
    tObjectsWindow = TtObjectsState();
}

namespace {


// The index is what stands before the first "=", so a template text with its own "=" does no harm:
// "12=DN=200" gives 12.
int line_item(const QString &line) { return line.left(line.indexOf(QChar('='))).toInt(); }

} // namespace

void TtObjectsState::FormShow()
{
    Visible = true;
    cb_Description_Items = najczestsze_wartosci[12].split(QChar(0x00A4), Qt::SkipEmptyParts);
    // This closing entry is added in every case, so the list has at least one line and `first()`
    // below has something to return.
    cb_Description_Items << language_file_text(QStringLiteral("MostUsedValues"), QStringLiteral("muv_CustomizeList"),
                                               QStringLiteral("            dostosuj listę..."));
    if (!tObjects.cb_Description.isEmpty())
        cb_Description = tObjects.cb_Description;
    if (cb_Description.isEmpty())
        cb_Description = cb_Description_Items.first();
    tb_Preview_Enabled = !tObjectProp.Visible;
    lb_Kinds = {};
    lb_Objects = {};
    // An index from an earlier showing would point at some other object once the list is scanned
    // again.
    cidx = -1;
    // The filter has to be set before `FindFiles`, which hands it to the scan.
    filtr_rodzaju_obiektu = l_Found_Hint;
    filtr_osadnikopodobne = jest_obiekt2(filtr_rodzaju_obiektu, QStringLiteral("osadnikopodobne"));
    lista_obiektow.clear();
    FindFiles(object_library_folder(), QStringLiteral("*.tso"), true, true);
    if (!lb_Kinds.Items.isEmpty()) {
        // The filter is mapped to its kind line first; when the library has no such line the first
        // kind is taken instead.
        const int filtered = lb_Kinds.Items.indexOf(library_kind(filtr_rodzaju_obiektu));
        lb_Kinds.ItemIndex = filtered >= 0 ? filtered : 0;
    }
    lb_KindsClick();
}

void TtObjectsState::FindFiles(const QString &folder, const QString &mask, bool SubDir, bool OnlyKinds)
{
    // `lista_obiektow` is passed to the scan in either case; `OnlyKinds` decides only whether the
    // kind texts are gathered too.
    scan_object_files(folder, mask, SubDir, lista_obiektow, OnlyKinds ? &lb_Kinds.Items : nullptr,
                      filtr_rodzaju_obiektu);
}

QString TtObjectsState::selected_kind() const { return lb_Kinds.Items.value(lb_Kinds.ItemIndex); }

QString TtObjectsState::selected_file() const
{
    // `cidx` is checked against the list because `close()` empties the list and leaves `cidx` as
    // it was; the answer is then an empty path.
    return cidx >= 0 && cidx < lista_obiektow.count() ? lista_obiektow.Strings.at(cidx) : QString();
}

void TtObjectsState::odswiez_obiekty()
{
    const QString pattern = cb_Description.isEmpty() ? QStringLiteral("@_obj_name [@_obj_producer]") : cb_Description;
    hidden_objects = 0;
    // What is remembered is the row, not the object: when the object in row 3 drops out, the
    // selection lands on the one that moved up into row 3. An empty list remembers nothing.
    const int remembered = lb_Objects.Items.isEmpty() ? -1 : lb_Objects.ItemIndex;
    lb_Objects = {};
    const QString kind = selected_kind();
    const QString search = e_Search.toLower();
    if (lista_obiektow.count() > 0 && !lb_Kinds.Items.isEmpty()) {
        // Under these two kinds an object may have a kind of its own that belongs to the group, so
        // membership counts as well; elsewhere the kinds must be equal. An object without a kind
        // is not listed.
        const bool group = kind == u"inne" || kind == u"armatura";
        for (int i = 0; i < lista_obiektow.count(); ++i) {
            const mat_stat &ms = lista_obiektow.Objects[size_t(i)].ms;
            const QString item_kind = ms.dane_dodatkowe.typ;
            if (item_kind.isEmpty() || !(item_kind == kind || (group && jest_obiekt2(item_kind, kind))))
                continue;
            // The line is filled before the search, so the search looks through the text as the
            // template shows it, ignoring case, and not through fields the template leaves out.
            const QString line = wypelnij_linie(pattern, "txt", i, 0, 0, 0);
            if (!search.isEmpty() && !line.toLower().contains(search))
                continue;
            // Counted only after the kind and the search have matched, so the number tells how
            // many more lines showing all items would bring.
            if (ms.dane_dodatkowe.ukryty && !tb_ShowAllItems)
                ++hidden_objects;
            else
                lb_Objects.Items << QString::number(i) + QChar('=') + line;
        }
    }
    if (!lb_Objects.Items.isEmpty() && remembered >= 0 && remembered < lb_Objects.Items.size()) {
        lb_Objects.ItemIndex = remembered;
        lb_ObjectsClick();
    }
    // Both searches start at the beginning of the text, so the first "%d" must be gone before the
    // second is looked for. With 5 lines and 2 hidden the result reads "Znaleziono: 5 oraz
    // ukrytych: 2"; a text with a single "%d" shows no hidden count.
    l_Found = read_lang_msg(QStringLiteral("msg_ObjectSearchResults"), QStringLiteral("Znaleziono: %d oraz ukrytych: %d"));
    l_Found.replace(l_Found.indexOf(QLatin1String("%d")), 2, QString::number(lb_Objects.Items.size()));
    const int second = l_Found.indexOf(QLatin1String("%d"));
    if (second >= 0)
        l_Found.replace(second, 2, QString::number(hidden_objects));
}

void TtObjectsState::lb_KindsClick()
{
    // Emptied before the refresh so that no row is remembered from the previous kind; the first
    // object is selected instead.
    lb_Objects = {};
    odswiez_obiekty();
    if (!lb_Objects.Items.isEmpty()) {
        lb_Objects.ItemIndex = 0;
        lb_ObjectsClick();
    }
}

void TtObjectsState::lb_ObjectsClick()
{
    const QString line = lb_Objects.Items.value(lb_Objects.ItemIndex);
    if (line.isEmpty())
        return;
    cidx = line_item(line);
    sb = QFileInfo(selected_file()).fileName();
}

void TtObjectsState::search_key(SearchKey key, bool ctrl)
{
    const int count = lb_Objects.Items.size();
    if (count == 0)
        return;
    // A reference, so the branches move the selection itself. With 4 lines, Up from row 0 goes to
    // 3 and Down from row 3 to 0; with nothing selected (-1), Up takes the last line and Down the
    // first.
    int &i = lb_Objects.ItemIndex;
    if (key == SearchKey::Home || (ctrl && key == SearchKey::Up))
        i = 0;
    else if (key == SearchKey::End || (ctrl && key == SearchKey::Down))
        i = count - 1;
    else if (key == SearchKey::Up)
        i = i <= 0 ? count - 1 : i - 1;
    else
        i = i < 0 || i >= count - 1 ? 0 : i + 1;
    lb_ObjectsClick();
}

void TtObjectsState::tb_HideShowItemClick()
{
    const QString path = selected_file();
    if (path.isEmpty())
        return;
    const auto file = platform::ProfileFile::load(path);
    // The file decides the present state, not the list; a missing entry counts as shown.
    const bool hidden = file.read(object_section, QStringLiteral("hide"), QStringLiteral("0")).toLongLong() != 0;
    if (!write_object_hidden(path, !hidden))
        return;
    // The list follows only after the file was written, so a failed write leaves both as they
    // were. The refresh then needs the new flag to leave the line out or bring it back.
    lista_obiektow.Objects[size_t(cidx)].ms.dane_dodatkowe.ukryty = hidden ? 0 : 1;
    odswiez_obiekty();
}

void TtObjectsState::b_OKClick()
{
    // Browse mode yields an empty kind, which ends the method before any record is touched.
    const QString kind = Tag == 1 || lb_Kinds.ItemIndex < 0 ? QString() : selected_kind();
    const QString path = selected_file();
    if (path.isEmpty() || kind.isEmpty())
        return;
    // The object's own kind, which under "inne" and "armatura" can differ from the selected line;
    // the node and the editor get this one.
    const QString item_kind = lista_obiektow.Objects[size_t(cidx)].ms.dane_dodatkowe.typ;
    ObjectFileProblems problems;
    if (kind == u"pipe") {
        tObjectProp.robocza_typosz = czytaj_dane_typosz(path, &problems);
        // The editor keeps main data and additions apart from the record of the kind, so each
        // branch copies them out to keep the two in step.
        tObjectProp.robocze_dane_glowne = tObjectProp.robocza_typosz.dane_glowne;
        tObjectProp.robocze_dane_dodatkowe = tObjectProp.robocza_typosz.dane_dodatkowe;
    } else if (jest_obiekt2(kind, QStringLiteral("osadnikopodobne"))) {
        tObjectProp.robocza_osadnik = czytaj_dane_osadnik(path, &problems);
        tObjectProp.robocze_dane_glowne = tObjectProp.robocza_osadnik.dane_glowne;
        tObjectProp.robocze_dane_dodatkowe = tObjectProp.robocza_osadnik.dane_dodatkowe;
    } else if (kind == u"sump") {
        tObjectProp.robocza_studzienka = czytaj_dane_studzienka(path, &problems);
        tObjectProp.robocze_dane_glowne = tObjectProp.robocza_studzienka.dane_glowne;
        tObjectProp.robocze_dane_dodatkowe = tObjectProp.robocza_studzienka.dane_dodatkowe;
        // While the manhole list is showing, the object is not meant for the table's node, so its
        // comment stays.
        if (wezel *w = lista_studzienek_widoczna ? nullptr : current_table_node())
            w->kom = tObjectProp.robocze_dane_dodatkowe.opis;
        if (aktywny_profil < odcinki.size())
            przelicz(aktywny_profil, false, object_column_slot());
    } else if (kind == u"inne" || kind == u"armatura") {
        const VariableObject v = czytaj_dane_vars(path, item_kind, &problems);
        tObjectProp.robocze_dane_glowne = v.main;
        tObjectProp.robocze_dane_dodatkowe = v.adds;
        if (wezel *w = current_table_node()) {
            // Variable-list objects have no working record of their own: kind, variables and
            // comment go straight to the node, followed by the recalculation.
            w->obiekt = item_kind;
            w->var = v.vars;
            w->kom = v.adds.opis;
            mark_project_modified();
            przelicz(aktywny_profil, false, object_column_slot());
        }
    }
    report_object_problems(problems);
    // With the editor open the filled records are enough, as its own OK applies them. Otherwise
    // its OK is run from here, with the kind set first; variable-list kinds are left out because
    // their node was written above.
    if (!tObjectProp.Visible && Tag == 0 && !is_variable_kind(item_kind)) {
        tObjectProp.Tag = 0;
        tObjectProp.l_ObjectKind = item_kind;
        tObjectProp.b_OKClick();
    }
}

void TtObjectsState::close()
{
    // Only the template outlives the window here; `Tag` falls back to pick mode, so a caller that
    // wants browsing has to set it before each showing.
    tObjects.cb_Description = cb_Description; // kept in the settings at exit
    lista_obiektow.clear();
    e_Search.clear();
    Tag = 0;
    Visible = false;
}

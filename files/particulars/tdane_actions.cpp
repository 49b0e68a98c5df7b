/*
 * Carries out the dialog's commands on two stores: the global dialog state `tdane` and a
 * particulars record reached through ParticularsLinks. The two are kept in step by explicit
 * copying: odswiez_dane_proj() goes from record to grid, tdane_closed() from grid to record. The
 * designer table has no such record; the project reader fills it in `tdane` and the writer stores
 * it from there. Nothing here repaints a widget, so the caller refreshes the window afterwards.
 */
#include "files/particulars/tdane_actions.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/particulars/designer_lines.h"
#include "files/particulars/particulars_links.h"
#include "files/particulars/project_particulars.h"
#include "files/particulars/tdane_state.h"
#include "platform/clipboard.h"
#include "platform/ini_document.h"
#include "platform/ui.h"

#include <QFileInfo>

namespace {

bool shows_main_data(const QString &gdzie)
{
    return gdzie == QLatin1String("all") || gdzie == QLatin1String("main");
}
} // namespace

void odswiez_dane_proj(const projekt_dane &dane, const QString &gdzie, bool temp)
{
    tdane.sag_MainData_Font = temp ? TdaneState::FontColour::Grey : TdaneState::FontColour::WindowText;
    if (!shows_main_data(gdzie))
        return;
    for (int row = 1; row <= particulars_rows; ++row)
        tdane.sag_MainData.set_cell(1, row, particulars_text(dane, row));
}

void czysc_parametry_projektu_kadra() { clear_designers(tdane.sag_dane_kadra); }

void a_ProjectData_prepare(ParticularsLinks &links)
{
    odswiez_dane_proj(links.shown_record(), QStringLiteral("all"), false);
}

void tdane_closed(ParticularsLinks &links)
{
    projekt_dane &shown = links.shown_record();
    // Rows edited in a cell are already in the record. Storing them again changes nothing, because
    // one_line_value() leaves converted text as it is.
    for (int row = 1; row <= particulars_rows; ++row)
        set_particulars_text(shown, row, one_line_value(tdane.sag_MainData.cell(1, row)));
    // Comes after the loop so that whatever the links refresh sees the final texts.
    links.dialog_closed();
}

void sag_MainData_edited(int row, const QString &text, ParticularsLinks &links)
{
    if (row < 1 || row > particulars_rows)
        return;
    const QString value = one_line_value(text);
    tdane.sag_MainData.set_cell(1, row, value);
    // Edits a copy and assigns it back as a whole through a second shown_record() call, which has
    // to give the same record as the first.
    projekt_dane copy = links.shown_record();
    set_particulars_text(copy, row, value);
    links.shown_record() = copy;
}

void sag_dane_kadra_edited(int col, int row, const QString &text)
{
    if (col < 1 || col > designer_cols || row < 1 || row > designer_rows)
        return;
    tdane.sag_dane_kadra.set_cell(col, row, list_field_value(text));
}

void sag_MainData_copy_cell()
{
    const StringGridState &grid = tdane.sag_MainData;
    platform::clipboard().set_text(grid.cell(grid.Col, grid.Row));
}

void sag_MainData_paste_cell()
{
    StringGridState &grid = tdane.sag_MainData;
    // Only the row needs a check, because the text goes into column 1 whatever `Col` says.
    if (grid.Row < 1 || grid.Row > particulars_rows)
        return;
    // trimmed() runs first, so a line break at the end of the copied text vanishes instead of
    // becoming "\P".
    grid.set_cell(1, grid.Row, one_line_value(platform::clipboard().text().trimmed()));
}

void move_designer_row(int from, int to)
{
    if (from < 1 || from > designer_rows || to < 1 || to > designer_rows || from == to)
        return;
    StringGridState &grid = tdane.sag_dane_kadra;
    // Saved because the first step of the loop overwrites this row. Moving 2 to 4 copies row 3 to
    // 2 and row 4 to 3, then puts the saved row into 4; moving 4 to 2 runs the same way with step
    // -1.
    const QStringList moved = grid.row(from);
    const int step = to > from ? 1 : -1;
    for (int row = from; row != to; row += step)
        grid.set_row(row, grid.row(row + step));
    grid.set_row(to, moved);
}

void tb_Clear(ParticularsLinks &links)
{
    const bool main_page = tdane.PageControl1 == TdaneState::Page::ts_MainData;
    const QString question = main_page
        ? read_lang_msg(QStringLiteral("msg_ClearMainData"),
                        QStringLiteral("Czy usunąć wszystkie dane z poniższej tabeli?"))
        : read_lang_msg(QStringLiteral("msg_ClearDesigners"),
                        QStringLiteral("Czy usunąć dane projektantów z poniższej tabeli?"));
    // Any answer but Yes leaves the data as it is.
    if (platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (!main_page) {
        czysc_parametry_projektu_kadra();
        return;
    }
    links.shown_record() = czysc_dane_proj2();
    odswiez_dane_proj(links.shown_record(), QStringLiteral("all"), false);
}

void tb_PasteFromFile(ParticularsLinks &links, const std::function<void()> &show)
{
    const QString folder = program_path_folder(links.katalog_konfiguracji(), links.katalog_dokumentow());
    const QString file = links.choose_project_file(folder);
    // The suffix is compared in lower case, so "A.TRS" passes. A file of another type ends the
    // action just like a cancelled choice.
    if (file.isEmpty() || QFileInfo(file).suffix().toLower() != QLatin1String("trs"))
        return;
    const projekt_dane read = czytaj_dane_proj(file);
    // The preview goes into the grid alone. The record keeps its old texts until the question is
    // answered, so declining has nothing to undo.
    odswiez_dane_proj(read, QStringLiteral("main"), true);
    if (show)
        show();
    const QString question = read_lang_msg(QStringLiteral("msg_ConfirmData"), QStringLiteral("Czy zatwierdzić te dane?"));
    if (platform::ui().ask(question, platform::Buttons::YesNo) == platform::Answer::Yes)
        links.shown_record() = read;
    // Runs after either answer: Yes shows the accepted texts in the normal colour, No brings the
    // old ones back from the record.
    odswiez_dane_proj(links.shown_record(), QStringLiteral("main"), false);
    if (show)
        show();
}

void a_CopyData(ParticularsLinks &links)
{
    platform::clipboard().set_text(particulars_clipboard_text(links.clipboard_record()));
}

void a_PasteData(ParticularsLinks &links)
{
    // A text with none of the known keys gives an empty record, and that replaces the old one as
    // well.
    links.clipboard_record() = particulars_from_clipboard_text(platform::clipboard().text());
    odswiez_dane_proj(links.clipboard_record(), QStringLiteral("all"), false);
}

void czytaj_dane_proj_projektu(const platform::IniDocument &document)
{
    biezacy_projekt.dane_proj = czytaj_dane_proj(document);
    // The designer lines land directly in the dialog's table, but the particulars grid is not
    // refreshed here; it shows the new record once odswiez_dane_proj() runs.
    czytaj_kadra(document, particulars_section, tdane.sag_dane_kadra);
}

void zapisz_dane_proj_projektu(QStringList &lines)
{
    // The name must equal `particulars_section`, under which the reader looks the keys up.
    lines.append(QStringLiteral("[dane_proj]"));
    zapisz_dane_proj_ll(biezacy_projekt.dane_proj, lines);
    zapisz_kadra_ll(tdane.sag_dane_kadra, lines);
}

void nowy_dane_proj()
{
    // Only the particulars are reset; the designer table has its own
    // czysc_parametry_projektu_kadra().
    biezacy_projekt.dane_proj = czysc_dane_proj2();
    odswiez_dane_proj(biezacy_projekt.dane_proj, QStringLiteral("all"), false);
}

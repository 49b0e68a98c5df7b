/*
 * Holds the one shared object with the print dialog's settings and the operations on it that need
 * no window. Loading fills it from the settings file and derives which controls are enabled;
 * saving writes it back key by key. Numeric fields are kept as typed text, each beside its last
 * valid text, which a check restores when the typed one is rejected. The scale and the copy count
 * are computed from these texts on request, and the marked pages are numbered column by column for
 * the range text and its parser alike.
 */
#include "mainwindow/printing/print_settings_state.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/state/folders.h"
#include "files/options/settings_end_mark.h"
#include "platform/profile_file.h"
#include "platform/ui.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TustawieniaWydrukuState tustawienia_wydruku;

namespace {
const QString section = QStringLiteral("drukowanie");

// Printing keeps its settings in the configuration folder's file, whatever settings file
// the project names.
QString settings_file() { return default_settings_file(); }

// The key is read with an empty default, so a missing key and a text such as "3.5" both fail toInt
// and give the fallback, while a stored 0 is kept.
int read_int(const platform::ProfileFile &f, const QString &key, int fallback)
{
    bool ok = false;
    const int v = f.read(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString read_margin(const platform::ProfileFile &f, const QString &key, const QString &fallback)
{
    return popraw_separator(f.read(section, key, fallback));
}

bool number_of(const QString &text, double *out) { return parse_number_any_separator(text.trimmed(), out); }

// A scale or margin field against its last valid text: true when it holds an accepted
// number (which becomes the last valid text); else the field goes back and the message
// names both texts.
bool check_field(QString &field, QString &valid, bool positive, QStringList &rejected)
{
    double v = 0;
    // isfinite turns away infinity and NaN. Zero passes for a margin but not for a scale, where
    // e_mm is the divisor in skala_druku.
    if (number_of(field, &v) && std::isfinite(v) && (positive ? v > 0 : v >= 0)) {
        valid = field;
        return true;
    }
    // The field is not changed here, since the message quotes it; both callers copy the valid text
    // back after a false result.
    rejected << fill_placeholders(read_lang_msg(QStringLiteral("msg_PrintValueRejected"),
                                                QStringLiteral("Niepoprawna wartość \"%s\", pozostaje \"%s\".")),
                                  {field, valid});
    return false;
}
} // namespace

std::vector<TustawieniaWydrukuState::Page> TustawieniaWydrukuState::marked_pages() const
{
    std::vector<Page> pages;
    // Columns are the outer loop, so pages come out in ascending page number; page_range relies on
    // that to find its runs.
    for (int c = 0; c < sg_kartki.col_count(); ++c)
        for (int r = 0; r < sg_kartki.row_count(); ++r)
            if (sg_kartki.cell(c, r) == QLatin1String("+"))
                pages.push_back(Page{c, r});
    return pages;
}

void TustawieniaWydrukuState::toggle_page(int column, int row)
{
    if (column < 0 || row < 0 || column >= sg_kartki.col_count() || row >= sg_kartki.row_count())
        return;
    sg_kartki.set_cell(column, row, sg_kartki.cell(column, row) == QLatin1String("+") ? QString() : QStringLiteral("+"));
}

void TustawieniaWydrukuState::mark_all_pages(bool marked)
{
    for (int c = 0; c < sg_kartki.col_count(); ++c)
        for (int r = 0; r < sg_kartki.row_count(); ++r)
            sg_kartki.set_cell(c, r, marked ? QStringLiteral("+") : QString());
}

QString TustawieniaWydrukuState::page_range() const
{
    const int rows = sg_kartki.row_count();
    QStringList runs;
    int first = 0; // the first page of the run being gathered, 0: none
    int last = 0;
    // Writes the gathered run and leaves none open, so a call without a run adds nothing. A single
    // page gives "7", not "7-7".
    const auto close_run = [&] {
        if (first == 0)
            return;
        runs << (last == first ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
        first = 0;
    };
    for (const Page &p : marked_pages()) {
        // With 3 rows, column 1 and row 2 give 1 * 3 + 2 + 1 = page 6. For pages 1, 2, 3 and 7,
        // the 2 and 3 only move the end of the run, and 7 closes it as "1-3" and opens its own.
        const int number = p.column * rows + p.row + 1;
        if (first != 0 && number == last + 1) {
            last = number;
            continue;
        }
        close_run();
        first = last = number;
    }
    close_run();
    return runs.join(QStringLiteral(", "));
}

bool TustawieniaWydrukuState::mark_page_range(const QString &text, QString *message)
{
    const int rows = sg_kartki.row_count();
    const int pages = sg_kartki.col_count() * rows;
    // The marks are gathered here first, so a bad item late in the text leaves the grid as it was.
    std::vector<bool> marked(std::size_t(std::max(pages, 0)), false);
    static const QRegularExpression apart(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression item(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    // A blank around a dash belongs to the range, not between two items.
    QString normalised = text.trimmed();
    static const QRegularExpression dash(QStringLiteral("\\s*-\\s*"));
    normalised.replace(dash, QStringLiteral("-"));
    // Refusing a grid without pages also keeps the division by rows at the end from running with
    // zero rows.
    bool ok = pages > 0 && !normalised.isEmpty();
    for (const QString &part : normalised.split(apart, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch()) {
            ok = false;
            break;
        }
        bool a_ok = false;
        bool b_ok = true;
        const int a = m.captured(1).toInt(&a_ok);
        const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt(&b_ok);
        // Must come before the loop, as b bounds the index into marked. A number too large for int
        // fails toInt and is refused here, like 0 or a backward range such as 5-3.
        if (!a_ok || !b_ok || a < 1 || b < a || b > pages) {
            ok = false;
            break;
        }
        for (int n = a; n <= b; ++n)
            marked[std::size_t(n - 1)] = true;
    }
    if (!ok) {
        if (message)
            *message = fill_placeholders(
                read_lang_msg(QStringLiteral("msg_PageRangeInvalid"),
                              QString::fromUtf8("Niepoprawny zakres stron \"%s\": podaj strony od 1 do %d, np. 1-3, 7.")),
                {text, QString::number(pages)});
        return false;
    }
    // The numbering of page_range in reverse: with 3 rows, page 6 has n = 5, so column 5 / 3 = 1
    // and row 5 % 3 = 2. Pages the text does not name are cleared.
    for (int n = 0; n < pages; ++n)
        sg_kartki.set_cell(n / rows, n % rows, marked[std::size_t(n)] ? QStringLiteral("+") : QString());
    return true;
}

int TustawieniaWydrukuState::copies() const
{
    bool ok = false;
    const int n = se_Copies.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 1;
}

void wczytaj_ustawienia_wydruku()
{
    const platform::ProfileFile f = platform::ProfileFile::load(settings_file());
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.e_ml = read_margin(f, QStringLiteral("marg_l"), QStringLiteral("10"));
    t.e_mr = read_margin(f, QStringLiteral("marg_p"), QStringLiteral("10"));
    t.e_mt = read_margin(f, QStringLiteral("marg_g"), QStringLiteral("5"));
    t.e_md = read_margin(f, QStringLiteral("marg_d"), QStringLiteral("15"));
    t.rg_Borders = read_int(f, QStringLiteral("granice"), 0);
    t.rg_PenWidth = read_int(f, QStringLiteral("penwidth_mode"), 1);
    t.se_PenWidth = read_int(f, QStringLiteral("penwidth"), 3);
    t.cb_PrintMode = read_int(f, QStringLiteral("printmode"), 0);
    t.cb_BlacknWhite = read_int(f, QStringLiteral("blacknwhite"), 0) != 0;
    t.cb_PrintToFile = read_int(f, QStringLiteral("printtofile"), 0) != 0;
    // The order left, right, top, bottom has to match valid_margins and the table in
    // sprawdz_pola_wydruku.
    QString *margins[] = {&t.e_ml, &t.e_mr, &t.e_mt, &t.e_md};
    QStringList rejected; // a stored margin that is no number keeps the form default, silently
    for (int i = 0; i < 4; ++i)
        if (!check_field(*margins[i], t.valid_margins[i], false, rejected))
            *margins[i] = t.valid_margins[i];
    // The two enabled flags are not stored; they are derived here, once the values they depend on
    // have been read.
    cb_PrintModeChange();
    rg_PenWidthClick();
}

void zapisz_ustawienia_wydruku()
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The names pair with those wczytaj_ustawienia_wydruku reads: marg_p is e_mr, marg_g is e_mt.
    const std::pair<const char *, QString> keys[] = {
        {"mm", t.e_mm},
        {"jedn", t.e_jedn},
        {"marg_l", t.e_ml},
        {"marg_p", t.e_mr},
        {"marg_g", t.e_mt},
        {"marg_d", t.e_md},
        {"granice", QString::number(t.rg_Borders)},
        {"penwidth_mode", QString::number(t.rg_PenWidth)},
        {"penwidth", QString::number(t.se_PenWidth)},
        {"printmode", QString::number(t.cb_PrintMode)},
        {"blacknwhite", flag(t.cb_BlacknWhite)},
        {"printtofile", flag(t.cb_PrintToFile)},
    };
    std::vector<platform::IniKeyUpdate> updates;
    for (const auto &[key, value] : keys)
        updates.push_back({section, QString::fromLatin1(key), value});
    QString error;
    if (!update_settings_keys(settings_file(), updates, DamagedSettingsEnd::kept, &error))
        platform::ui().error(error);
}

void cb_PrintModeChange() { tustawienia_wydruku.cb_BlacknWhite_enabled = tustawienia_wydruku.cb_PrintMode > 0; }

void rg_PenWidthClick() { tustawienia_wydruku.se_PenWidth_enabled = tustawienia_wydruku.rg_PenWidth == 1; }

void se_CopiesExit() { tustawienia_wydruku.se_Copies = QString::number(tustawienia_wydruku.copies()); }

double skala_druku()
{
    // 1 mm for 100 units gives 100 / 1 = 100; 2 mm for 100 units gives 50. The tests written as
    // !(mm > 0) catch NaN as well.
    double mm = 0, jedn = 0;
    if (!number_of(tustawienia_wydruku.e_mm, &mm) || !number_of(tustawienia_wydruku.e_jedn, &jedn) || !(mm > 0) ||
        !(jedn > 0)) {
        // When either text fails, both last valid texts are taken, so the good field is not
        // combined with a stand-by value of the other.
        number_of(tustawienia_wydruku.valid_mm, &mm);
        number_of(tustawienia_wydruku.valid_jedn, &jedn);
    }
    return mm > 0 && jedn > 0 ? jedn / mm : 100.0;
}

bool sprawdz_pola_wydruku()
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    QStringList rejected;
    struct Field {
        QString *text;
        QString *valid;
        bool positive;
    };
    const Field fields[] = {{&t.e_mm, &t.valid_mm, true},          {&t.e_jedn, &t.valid_jedn, true},
                            {&t.e_ml, &t.valid_margins[0], false}, {&t.e_mr, &t.valid_margins[1], false},
                            {&t.e_mt, &t.valid_margins[2], false}, {&t.e_md, &t.valid_margins[3], false}};
    // Does not stop at the first bad field: one message names each rejected text, and good texts
    // become the valid ones even when another field fails.
    for (const Field &f : fields)
        if (!check_field(*f.text, *f.valid, f.positive, rejected))
            *f.text = *f.valid;
    if (rejected.isEmpty())
        return true;
    platform::ui().error(rejected.join(QLatin1Char('\r')));
    return false;
}

// Assigns over the existing object, so references to it stay good; an open window shows the change
// only at its next show_state.
void reset_print_settings_state() { tustawienia_wydruku = TustawieniaWydrukuState{}; }

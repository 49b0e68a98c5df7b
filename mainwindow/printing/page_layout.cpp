#include "mainwindow/printing/page_layout.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/state/folders.h"
#include "drawing/model/dxf_object.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/number_format.h"
#include "platform/printer.h"
#include "platform/profile_file.h"

#include <cmath>

namespace {
double number_or(const QString &text, const QString &fallback)
{
    double v = 0;
    if (parse_number_any_separator(text.trimmed(), &v) && std::isfinite(v) && v >= 0)
        return v;
    v = 0;
    parse_number_any_separator(fallback.trimmed(), &v);
    return v;
}

// The page of the grid in drawing units at the print scale, or nullopt without a printer.
std::optional<Point2D> page_in_units()
{
    std::optional<Point2D> area = wymiary_strony();
    if (!area)
        return std::nullopt;
    const double k = skala_druku();
    return Point2D{area->x * k, area->y * k};
}
} // namespace

void pobierz_param_strony()
{
    platform::Printer &printer = platform::printer();
    const platform::PrinterPage page = printer.page();
    parametry_strony = PageParameters{page.dpi_x,          page.dpi_y,          page.offset_x,
                                      page.offset_y,       page.sheet_width_px, page.sheet_height_px,
                                      page.printable_width_mm, page.printable_height_mm};
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.cb_PrintToFile_enabled = printer.has_printer();
    t.l_CurrentPrinter = t.cb_PrintToFile_enabled
                             ? printer.current_printer()
                             : read_lang_msg(QStringLiteral("msg_NoPrinterPdf"),
                                             QStringLiteral("Brak zainstalowanej drukarki: wydruk do pliku PDF"));
}

margines marginesy()
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    return margines{number_or(t.e_ml, t.valid_margins[0]), number_or(t.e_mr, t.valid_margins[1]),
                    number_or(t.e_mt, t.valid_margins[2]), number_or(t.e_md, t.valid_margins[3])};
}

std::optional<Point2D> wymiary_strony()
{
    if (!(parametry_strony.dpi_x > 0) || !(parametry_strony.dpi_y > 0))
        return std::nullopt;
    margines m = marginesy();
    const Point2D area = page_area(parametry_strony, m);
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.e_ml = t.valid_margins[0] = platform::format_f(m.lewy);
    t.e_mr = t.valid_margins[1] = platform::format_f(m.prawy);
    t.e_mt = t.valid_margins[2] = platform::format_f(m.gorny);
    t.e_md = t.valid_margins[3] = platform::format_f(m.dolny);
    return area;
}

bool odswiez_kartki(const DXF_Object &drawing)
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.sg_kartki.clear_rows(0);
    const std::optional<Point2D> area = wymiary_strony();
    if (!area)
        return false;
    const double W = drawing.emax.x - drawing.emin.x;
    const double H = drawing.emax.y - drawing.emin.y;
    PageGrid grid;
    if (t.cb_Fit) {
        if (area->x > 0 && W > 0)
            t.e_jedn = t.valid_jedn = platform::format_fixed(W / area->x, 6);
    } else {
        const double k = skala_druku();
        grid = page_grid(W, H, Point2D{area->x * k, area->y * k});
    }
    t.sg_kartki.set_col_count(grid.columns);
    t.sg_kartki.set_row_count(grid.rows);
    for (int c = 0; c < grid.columns; ++c)
        for (int r = 0; r < grid.rows; ++r)
            t.sg_kartki.set_cell(c, r, QStringLiteral("+"));
    return true;
}

void nanies_kontury(DXF_Object &drawing, Point3D emin, Point3D emax)
{
    const std::optional<Point2D> page = page_in_units();
    if (!page)
        return;
    const PageGrid grid = page_grid(emax.x - emin.x, emax.y - emin.y, *page);
    add_page_contours(drawing, emin, emax, *page, grid, jednostka_rysunku_wykladnik());
}

std::optional<double> printer_sheet_width_mm()
{
    const platform::PrinterPage page = platform::printer().page();
    if (!(page.dpi_x > 0))
        return std::nullopt;
    return page.sheet_width_px / page.dpi_x * 25.4;
}

int jednostka_rysunku_wykladnik()
{
    const platform::ProfileFile f = platform::ProfileFile::load(default_settings_file());
    bool ok = false;
    const int n = f.read(QStringLiteral("rysunek"), QStringLiteral("jednostka_last"), QString()).trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 6 ? n : 0;
}

double jednostka_rysunku() { return std::pow(10.0, jednostka_rysunku_wykladnik()); }

void cb_FitClick(const DXF_Object &drawing)
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    if (t.cb_Fit) {
        // The whole drawing on one page: centred, on a page turned as the drawing is.
        t.cb_CenterOnPage = true;
        const bool wide = drawing.emax.x - drawing.emin.x > drawing.emax.y - drawing.emin.y;
        if (wide != platform::printer().page().landscape) {
            platform::printer().set_landscape(wide);
            pobierz_param_strony();
        }
    }
    odswiez_kartki(drawing);
    t.cb_Auto = false;
    t.scale_enabled = !t.cb_Fit;
    t.cb_Auto_enabled = !t.cb_Fit;
    t.cb_CenterOnPage_enabled = t.cb_Fit;
    if (!t.cb_Fit)
        t.cb_CenterOnPage = false;
}

void cb_AutoClick(const DXF_Object &drawing)
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.scale_enabled = !t.cb_Auto;
    t.e_mm = t.valid_mm = QStringLiteral("1");
    t.e_jedn = t.valid_jedn = platform::format_general(100.0 / jednostka_rysunku());
    odswiez_kartki(drawing);
}

void e_mmChange(const DXF_Object &drawing)
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    for (const QString &text : {t.e_mm, t.e_jedn}) {
        double v = 0;
        if (text.trimmed().isEmpty() || (parse_number_any_separator(text.trimmed(), &v) && v == 0))
            return;
    }
    odswiez_kartki(drawing);
}

void PageControl1Change(const DXF_Object &drawing) { odswiez_kartki(drawing); }

void b_PrinterSetupClick(const DXF_Object &drawing)
{
    platform::printer().setup_dialog();
    pobierz_param_strony();
    odswiez_kartki(drawing);
}

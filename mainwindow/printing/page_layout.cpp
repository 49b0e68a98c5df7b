#include "mainwindow/printing/page_layout.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/dxf_object.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/number_format.h"
#include "platform/printer.h"
#include "platform/profile_file.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The steps of the status bar's progress that the paper choice and the page grid take.
constexpr int paper_steps = 80;
constexpr int layout_steps = 20;

double number_or(const QString &text, const QString &fallback)
{
    double v = 0;
    if (parse_number_any_separator(text.trimmed(), &v) && std::isfinite(v) && v >= 0)
        return v;
    v = 0;
    parse_number_any_separator(fallback.trimmed(), &v);
    return v;
}

// The drawing's own scale: drawing units per paper millimetre of the last drawing's unit.
double skala_rysunku() { return 100.0 / jednostka_rysunku(); }

// The denominators of the scales the sheet of the view drawn last states: across and
// down (the options' scale grid: profile, cross section or scheme).
std::pair<double, double> skale_arkusza()
{
    const Form1State::PreviewButton view = Form1.preview_button();
    const int column = view == Form1State::PreviewButton::tb_PreviewScheme ? 3
                       : view == Form1State::PreviewButton::tb_PreviewProfile ? 1
                                                                               : 2;
    const auto mianownik = [column](int row) {
        double v = 0;
        return parse_number_any_separator(topcje.sag_DrawingProperties.cell(column, row).trimmed(), &v) ? v : 0.0;
    };
    return {mianownik(1), mianownik(2)};
}

// "1:" and the denominator of a scale, in whole numbers.
QString skala(double mianownik) { return QStringLiteral("1:") + QString::number(std::llround(mianownik)); }

// The scale on paper of a printout at `actual` drawing units per paper mm, and the warning
// when the sheet's stated scales do not hold for it.
void opisz_skale_wydruku(double actual)
{
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    const double f = actual / skala_rysunku();
    const auto [sx, sy] = skale_arkusza();
    t.l_PaperScale = fill_placeholders(read_lang_msg(QStringLiteral("msg_PaperScale"),
                                                     QStringLiteral("Skala na papierze: %s w poziomie, %s w pionie")),
                                       {skala(sx * f), skala(sy * f)});
    t.l_ScaleWarning = std::abs(f - 1) <= 0.001
                           ? QString()
                           : fill_placeholders(read_lang_msg(QStringLiteral("msg_PaperScaleWarning"),
                                                             QString::fromUtf8("Uwaga: skale podane na arkuszu (%s, %s) "
                                                                               "nie odpowiadają wydrukowi.")),
                                               {skala(sx), skala(sy)});
}

} // namespace

QString left_out_text(const PageLayout &layout, double skala)
{
    if (layout.complete())
        return QString();
    // Paper metres: drawing units over units per paper mm, over 1000.
    const auto metres = [skala](double units) {
        return platform::format_fixed(skala > 0 ? units / skala / 1000.0 : 0.0, 1);
    };
    const double across = layout.whole.xmax - layout.whole.xmin;
    const double down = layout.whole.ymax - layout.whole.ymin;
    const double covered_across = layout.x.back() - layout.x.front();
    const double covered_down = layout.y.front() - layout.y.back();
    return fill_placeholders(
        read_lang_msg(QStringLiteral("msg_PagesLeftOut"),
                      QString::fromUtf8("Cały rysunek zająłby %s stron (%s × %s m papieru); strony obejmują tylko "
                                        "%s × %s m od lewego górnego rogu, reszta nie zostanie wydrukowana. "
                                        "Zaznacz \"Dopasuj do strony\", wybierz inną skalę lub drukuj profil po "
                                        "profilu.")),
        {QString::number(layout.pages_of_whole()), metres(across), metres(down), metres(covered_across),
         metres(covered_down)});
}

namespace {

// What the windows of the pages are computed from, over the extents as printing widens
// them.
std::optional<PageWindowInput> dane_okien(Point3D emin, Point3D emax)
{
    const std::optional<Point2D> area = wymiary_strony();
    if (!area)
        return std::nullopt;
    const double widen = contour_margin(jednostka_rysunku_wykladnik());
    PageWindowInput in;
    in.emin = {emin.x - widen, emin.y, emin.z};
    in.emax = {emax.x + widen, emax.y, emax.z};
    in.skala = skala_druku();
    in.user = marginesy();
    in.device = ofsety(parametry_strony);
    in.szerokosc_mm = parametry_strony.szerokosc_mm;
    in.wysokosc_mm = parametry_strony.wysokosc_mm;
    in.area = *area;
    in.nominal = skala_rysunku();
    return in;
}

// The layout made last, kept for the page pictures and the printout that follow it over
// the same drawing: it sorts every text of the drawing, which takes long at a large one.
// The index it was made over is held weakly: an index made later never shares its
// address while the layout is kept.
struct KeptLayout {
    std::weak_ptr<const PrintIndex> index;
    Point3D emin, emax;
    Point2D page;
    PageLayout layout;
};

// The pages of the print scale over the drawing, each at most the page's area inside the
// margins.
PageLayout uklad(const DXF_Object &drawing, const PageWindowInput &in)
{
    static KeptLayout kept;
    const PrintIndex &index = print_index(drawing);
    const Point2D page{in.area.x * in.skala, in.area.y * in.skala};
    const auto same = [](Point3D a, Point3D b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    const std::shared_ptr<const PrintIndex> held = kept.index.lock();
    if (held.get() == &index && same(kept.emin, in.emin) && same(kept.emax, in.emax) && kept.page.x == page.x &&
        kept.page.y == page.y)
        return kept.layout;
    kept = KeptLayout{drawing.print_index, in.emin, in.emax, page, page_layout_over_spans(in.emin, in.emax, page, index.text_spans())};
    return kept.layout;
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

bool odswiez_kartki(const DXF_Object &drawing, platform::ProgressRun *bar)
{
    const auto step = [bar](int steps) {
        if (bar)
            bar->step(steps);
    };
    TustawieniaWydrukuState &t = tustawienia_wydruku;
    t.sg_kartki.clear_rows(0);
    const std::optional<Point2D> area = wymiary_strony();
    if (!area)
        return false;
    const double W = drawing.emax.x - drawing.emin.x;
    std::optional<PageWindowInput> in = dane_okien(drawing.emin, drawing.emax);
    if (t.cb_Fit) {
        // The drawing's width per paper mm, or its own scale when the page holds it so.
        if (area->x > 0 && W > 0)
            t.e_jedn = t.valid_jedn = platform::format_fixed(fits_at_own_scale(*in) ? in->nominal : W / area->x, 6);
        in->skala = skala_druku();
        t.sg_kartki.set_col_count(1);
        t.sg_kartki.set_row_count(1);
        t.sg_kartki.set_cell(0, 0, QStringLiteral("+"));
        t.l_PagesLeftOut.clear();
        opisz_skale_wydruku(window_scale(fitted_window(*in, t.cb_CenterOnPage), in->szerokosc_mm, in->wysokosc_mm));
        return true;
    }
    const PageLayout layout = uklad(drawing, *in);
    step(layout_steps / 2);
    t.sg_kartki.set_col_count(layout.columns());
    t.sg_kartki.set_row_count(layout.rows());
    // Pages that would print nothing are left out.
    const std::vector<bool> marked = pages_with_something(layout, print_index(drawing).extents());
    for (int c = 0; c < layout.columns(); ++c)
        for (int r = 0; r < layout.rows(); ++r)
            t.sg_kartki.set_cell(c, r, marked[size_t(c) * size_t(layout.rows()) + size_t(r)] ? QStringLiteral("+") : QString());
    step(layout_steps - layout_steps / 2);
    t.l_PagesLeftOut = left_out_text(layout, in->skala);
    opisz_skale_wydruku(skala_druku());
    return true;
}

std::optional<PageWindowInput> dane_okien_stron(const DXF_Object &drawing)
{
    return dane_okien(drawing.emin, drawing.emax);
}

std::optional<PageLayout> uklad_stron(const DXF_Object &drawing)
{
    const std::optional<PageWindowInput> in = dane_okien_stron(drawing);
    if (!in)
        return std::nullopt;
    return uklad(drawing, *in);
}

void nanies_kontury(DXF_Object &drawing, Point3D emin, Point3D emax)
{
    if (const std::optional<PageWindowInput> in = dane_okien(emin, emax))
        add_page_contours(drawing, uklad(drawing, *in));
}

namespace {

// The boxes the page marking files in one part of the paper choice: a part of a large
// drawing takes a few milliseconds.
constexpr std::size_t boxes_per_part = std::size_t(1) << 19;

// The default page set-up worked out one paper at a time, each paper's pages marked a part
// of the drawing's boxes at a time.
class PaperChoice {
public:
    explicit PaperChoice(const DXF_Object &drawing)
        : drawing_(drawing), in_(dane_okien_stron(drawing)), papers_(platform::printer().paper_sizes())
    {
    }
    bool drawn() const { return in_.has_value(); }
    std::size_t papers() const { return papers_.size(); }
    // The papers looked at, upright and turned.
    std::size_t papers_done() const { return next_ / 2; }

    // The next part: a paper's layout, upright first, then turned, then its pages marked a
    // part at a time; false when no paper is left.
    bool try_next()
    {
        if (!in_ || next_ >= 2 * papers_.size())
            return false;
        if (marking_) {
            if (marking_->take(boxes_per_part))
                return true;
            weigh(count_of(marking_->marked()));
            marking_.reset();
            return paper_done();
        }
        const margines m = in_->user; // the effective margins of the current page stand for those of every paper
        const double k = in_->skala;
        const QSizeF mm = paper().size(QPageSize::Millimeter);
        const double w = (landscape() ? mm.height() : mm.width()) - m.lewy - m.prawy;
        const double h = (landscape() ? mm.width() : mm.height()) - m.gorny - m.dolny;
        if (!(w > 0 && h > 0))
            return paper_done();
        layout_ = page_layout_over_spans(in_->emin, in_->emax, Point2D{w * k, h * k}, print_index(drawing_).text_spans());
        // A paper laid out in the pages of the paper before (one turned, the other upright)
        // marks as many.
        if (weighed_ && layout_.x == weighed_->x && layout_.y == weighed_->y) {
            weigh(weighed_marked_);
            return paper_done();
        }
        print_index(drawing_);
        marked_over_ = drawing_.print_index; // its boxes stay while they are filed
        marking_.emplace(layout_, marked_over_->extents());
        return true;
    }

    // The paper that won put in the printer.
    void choose() const
    {
        if (!best_)
            return;
        platform::printer().set_paper(best_->first, best_->second);
        pobierz_param_strony();
    }

private:
    const QPageSize &paper() const { return papers_[next_ / 2]; }
    bool landscape() const { return next_ % 2 == 1; }
    static long long count_of(const std::vector<bool> &marked) { return std::count(marked.begin(), marked.end(), true); }

    // The paper's layout with `marked` pages marked, against the best so far.
    void weigh(long long marked)
    {
        weighed_ = layout_;
        weighed_marked_ = marked;
        // The pages the layout leaves out count as printing something: the paper that
        // takes the whole drawing in the fewest pages wins.
        const long long laid_out = (long long)layout_.columns() * layout_.rows();
        const long long pages = marked + std::max(0LL, layout_.pages_of_whole() - laid_out);
        // The fewest pages; of as many, the smaller paper (they come smallest first), then
        // the page turned as the drawing is.
        const bool wide = in_->emax.x - in_->emin.x > in_->emax.y - in_->emin.y;
        if (!best_ || pages < fewest_ || (pages == fewest_ && paper() == best_->first && landscape() == wide)) {
            best_ = std::pair{paper(), landscape()};
            fewest_ = pages;
        }
    }
    bool paper_done()
    {
        ++next_;
        return next_ < 2 * papers_.size();
    }

    const DXF_Object &drawing_;
    std::optional<PageWindowInput> in_;
    std::vector<QPageSize> papers_;
    std::size_t next_ = 0;
    PageLayout layout_;                  // of the paper looked at
    std::shared_ptr<const PrintIndex> marked_over_;
    std::optional<PageMarking> marking_; // of its pages, while the boxes are filed
    std::optional<PageLayout> weighed_;  // the layout weighed last
    long long weighed_marked_ = 0;       // and its pages marked
    std::optional<std::pair<QPageSize, bool>> best_;
    long long fewest_ = 0;
};

// Until the user chooses the paper, each printout starts on the paper that holds the sheet
// at its scale in the fewest pages.
bool paper_to_choose() { return !tustawienia_wydruku.paper_chosen && !tustawienia_wydruku.cb_Fit; }

} // namespace

void dobierz_strone(const DXF_Object &drawing, platform::ProgressRun *bar)
{
    PaperChoice choice(drawing);
    if (!choice.drawn())
        return;
    const int per_paper = std::max(1, (paper_steps - 1) / int(std::max<std::size_t>(choice.papers(), 1)));
    if (bar)
        bar->step(1);
    std::size_t stepped = 0;
    for (bool more = true; more;) {
        more = choice.try_next();
        for (; stepped < choice.papers_done(); ++stepped)
            if (bar)
                bar->step(per_paper);
    }
    choice.choose();
}

void lay_out_print_pages(const DXF_Object &drawing)
{
    platform::ProgressRun bar(paper_steps + layout_steps);
    if (paper_to_choose())
        dobierz_strone(drawing, &bar);
    odswiez_kartki(drawing, &bar);
}

platform::WorkSteps lay_out_print_pages_steps(const DXF_Object &drawing)
{
    auto choice = std::make_shared<std::optional<PaperChoice>>();
    platform::WorkSteps steps;
    steps.push_back([&drawing, choice] {
        if (!*choice) {
            if (!paper_to_choose())
                return false;
            choice->emplace(drawing);
            return (*choice)->drawn() && (*choice)->papers() > 0;
        }
        if ((*choice)->try_next())
            return true;
        (*choice)->choose();
        return false;
    });
    steps.push_back(platform::one_part([&drawing] { odswiez_kartki(drawing); }));
    return steps;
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
    if (platform::printer().setup_dialog())
        tustawienia_wydruku.paper_chosen = true;
    pobierz_param_strony();
    odswiez_kartki(drawing);
}

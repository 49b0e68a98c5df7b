#include "mainwindow/printing/print_job.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "drawing_model/druk.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/painter_canvas.h"
#include "files/open_save/project_open_state.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/printer.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {
QString canvas_font()
{
    const QString face = topcje.cb_fonts.text();
    return face.isEmpty() || face.contains(QLatin1Char('.')) ? QStringLiteral("Arial") : face;
}

void tell_failure()
{
    platform::ui().error(read_lang_msg(QStringLiteral("msg_PrintFailed"),
                                       QStringLiteral("Wydruk nie powiódł się: drukarka lub plik nie przyjęły stron.")));
}

// The status bar names the files written.
void tell_files(const QStringList &files)
{
    platform::ui().status_hint(fill_placeholders(
        read_lang_msg(QStringLiteral("msg_SaveToFile"), QStringLiteral("Wydruk został zapisany w pliku: %s %s")),
        {QString(), files.join(QStringLiteral(", "))}));
}

// Where each page of a run lies: the window it shows and the part of its area inside the
// margins that prints (mm).
struct PagePlace {
    PrintWindow window;
    Point2D area;
};

// The place of page (column, row): with fitting the one page, else its page of the
// layout, which prints only its part of the drawing.
PagePlace place_of(const PageWindowInput &in, const PageLayout &layout, int column, int row)
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    if (t.cb_Fit)
        return {fitted_window(in, t.cb_CenterOnPage), in.area};
    const DrawingBox part = layout.page(column, row);
    return {layout_window(in, layout, column, row),
            Point2D{std::min(in.area.x, (part.xmax - part.xmin) / in.skala),
                    std::min(in.area.y, (part.ymax - part.ymin) / in.skala)}};
}

// The pages of the run with their windows and pixel geometry.
std::vector<PrintPage> pages_of_run(const PageWindowInput &in, const PageLayout &layout,
                                    const platform::PrinterPage &printer)
{
    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    if (printer.printable_width_px <= 0 || printer.printable_height_px <= 0)
        return {};
    const double mmx = printer.printable_width_mm / printer.printable_width_px;
    const double mmy = printer.printable_height_mm / printer.printable_height_px;
    std::vector<PrintPage> pages;
    for (const TustawieniaWydrukuState::Page &p : t.marked_pages()) {
        const PagePlace place = place_of(in, layout, p.column, p.row);
        PrintPage page = page_pixels(in.user, in.device, place.area, mmx, mmy);
        page.device = QSize(printer.printable_width_px, printer.printable_height_px);
        page.borders = t.rg_Borders;
        page.pen_mode = t.rg_PenWidth;
        page.pen_width = t.se_PenWidth;
        page.font = canvas_font();
        page.window = place.window;
        pages.push_back(page);
    }
    return pages;
}

// The file the printout goes to, asked of the user in the projects folder under the
// project's name, with the extension of its kind; empty when cancelled.
QString ask_print_file(bool raster)
{
    const QString folder = katalog_projektow.isEmpty() ? katalog_dokumentow : katalog_projektow;
    const QString base = plik_projektu.isEmpty() ? QStringLiteral("wydruk") : QFileInfo(plik_projektu).completeBaseName();
    const QString extension = raster ? QStringLiteral("bmp") : QStringLiteral("pdf");
    const QString filter = raster ? read_lang_msg(QStringLiteral("d_PrintBmpFilter"), QStringLiteral("Obraz BMP (*.bmp)"))
                                  : read_lang_msg(QStringLiteral("d_PrintPdfFilter"), QStringLiteral("Dokument PDF (*.pdf)"));
    QString path = platform::ui().save_file(read_lang_msg(QStringLiteral("d_PrintToFile"), QStringLiteral("Wydruk do pliku")),
                                            filter, folder, base + QLatin1Char('.') + extension);
    // A name of another kind (a project file, say) is never written over with pages.
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + extension;
    return path;
}

// The images of a raster printout: the chosen file for one page, else the chosen name
// numbered "_1", "_2", ...
QStringList raster_file_names(const QString &chosen, int count)
{
    if (count == 1)
        return {chosen};
    const QFileInfo file(chosen);
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << file.dir().filePath(QStringLiteral("%1_%2.%3").arg(file.completeBaseName()).arg(i).arg(file.suffix()));
    return names;
}

// Images of a printout written under temporary names beside their own, which take their
// names only once every page is written: a printout stopped or failed half-way leaves no
// image of its own behind, and images of the same names stay as they were.
class PendingImages {
public:
    PendingImages() = default;
    PendingImages(const PendingImages &) = delete;
    PendingImages &operator=(const PendingImages &) = delete;
    ~PendingImages()
    {
        for (const auto &[part, name] : files_)
            QFile::remove(part);
    }

    bool save(const QImage &image, const QString &name)
    {
        QTemporaryFile part(name + QStringLiteral(".XXXXXX.part"));
        part.setAutoRemove(false);
        if (!part.open())
            return false;
        files_.emplace_back(part.fileName(), name);
        return image.save(&part, "BMP") && part.flush();
    }

    // Gives every image its name; false when one cannot take it.
    bool commit()
    {
        while (!files_.empty()) {
            const auto [part, name] = files_.front();
            QFile::remove(name);
            if (!QFile::rename(part, name))
                return false;
            files_.erase(files_.begin());
        }
        return true;
    }

private:
    std::vector<std::pair<QString, QString>> files_; // (temporary name, name)
};

// A printout of a layout that leaves part of the drawing out goes on only when the user,
// told what is left out, says so (No is the default).
bool left_out_agreed(const PageLayout &layout, double skala)
{
    if (tustawienia_wydruku.cb_Fit || layout.complete())
        return true;
    const QString question =
        left_out_text(layout, skala) + QStringLiteral("\n\n") +
        read_lang_msg(QStringLiteral("msg_PrintLeftOutAnyway"), QString::fromUtf8("Drukować mimo to zaznaczone strony?"));
    return platform::ui().ask(question, platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes;
}

// A printout of more pages than many_print_pages goes on only when the user says so.
bool many_pages_agreed(std::size_t count)
{
    if (count <= std::size_t(many_print_pages))
        return true;
    const QString question = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_PrintManyPages"), QStringLiteral("Liczba stron wydruku: %d. Drukować je wszystkie?")),
        {QString::number(count)});
    return platform::ui().ask(question, platform::Buttons::YesNo) == platform::Answer::Yes;
}

// The progress window of a printout; advance(i) before page i (from 0) says "page i + 1
// of n" and is false once the user has stopped the printout.
class PrintProgress {
public:
    explicit PrintProgress(std::size_t count)
        : count_(count),
          window_(platform::ui().progress_window(read_lang_msg(QStringLiteral("d_Printing"), QStringLiteral("Drukowanie")),
                                                 read_lang_msg(QStringLiteral("msg_PrintCancel"), QStringLiteral("Anuluj")),
                                                 int(count)))
    {
    }

    bool advance(std::size_t page)
    {
        const QString text = fill_placeholders(read_lang_msg(QStringLiteral("msg_PrintPage"), QStringLiteral("Strona %d z %d")),
                                               {QString::number(page + 1), QString::number(count_)});
        return window_->advance(int(page), text);
    }

private:
    std::size_t count_;
    std::unique_ptr<platform::ProgressWindow> window_;
};

// Raster pages into one image each, named after `chosen`.
void print_images(const std::vector<PrintPage> &pages, const std::vector<Entity_List *> &lists,
                  const PrintIndex &index, bool black_and_white, const QString &chosen, PrintOutcome &outcome)
{
    const QStringList names = raster_file_names(chosen, int(pages.size()));
    PrintProgress progress(pages.size());
    PendingImages images;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!progress.advance(i)) {
            outcome.cancelled = true;
            return;
        }
        bool stopped = false;
        const QImage image = raster_page(pages[i], lists, black_and_white, &index,
                                         [&] { return !(stopped = !progress.advance(i)); });
        if (stopped) {
            outcome.cancelled = true;
            return;
        }
        if (!images.save(image, names[int(i)])) {
            outcome.failed = true;
            return;
        }
        ++outcome.pages;
    }
    if (!images.commit())
        outcome.failed = true;
    else
        outcome.files = names;
}

// The pages as one job of the printer or of a PDF file; a stopped job is abandoned.
void print_job_pages(platform::PageJob &job, const std::vector<PrintPage> &pages, const std::vector<Entity_List *> &lists,
                     const PrintIndex &index, bool raster, bool black_and_white, PrintOutcome &outcome)
{
    PrintProgress progress(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!progress.advance(i)) {
            outcome.cancelled = true;
            job.abandon();
            return;
        }
        QPainter *painter = job.next_page();
        if (!painter) {
            outcome.failed = true;
            break;
        }
        // A page of much of a large drawing is drawn in parts, the window answering and
        // Anuluj heard between them.
        bool stopped = false;
        const auto between = [&] { return !(stopped = !progress.advance(i)); };
        if (raster) {
            const QImage image = raster_page(pages[i], lists, black_and_white, &index, between);
            if (!stopped)
                printBMP(*painter, image, pages[i]);
        } else {
            draw_print_page(*painter, pages[i], lists, &index, between);
        }
        if (stopped) {
            outcome.cancelled = true;
            job.abandon();
            return;
        }
        ++outcome.pages;
    }
    if (!job.finish())
        outcome.failed = true;
}
} // namespace

bool wydruk_do_pliku()
{
    return tustawienia_wydruku.cb_PrintToFile || !platform::printer().has_printer();
}

struct PagePreview::Drawing {
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<QPainterCanvas> canvas;
    std::unique_ptr<Drukarka> mapping;
    std::optional<PrintIndex::Pass> pass;   // what the index finds on the page
    std::vector<Entity_List *> whole_lists; // else every entity, at once
};

PagePreview::PagePreview(const DXF_Object &drawing, const std::vector<Entity_List *> &lists, int column, int row,
                         int height)
{
    const std::optional<PageWindowInput> in = dane_okien_stron(drawing);
    if (!in || height <= 0 || !(parametry_strony.wysokosc_mm > 0))
        return;
    // The fitted page needs no layout of the print scale.
    const PrintWindow window = tustawienia_wydruku.cb_Fit
                                   ? fitted_window(*in, tustawienia_wydruku.cb_CenterOnPage)
                                   : place_of(*in, uklad_stron(drawing).value(), column, row).window;
    const double px_per_mm = height / parametry_strony.wysokosc_mm;
    const QSize size(std::max(1, int(std::lround(parametry_strony.szerokosc_mm * px_per_mm))), height);
    drawing_ = std::make_unique<Drawing>();
    Drawing &d = *drawing_;
    d.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    d.image.fill(Qt::transparent);
    d.painter = std::make_unique<QPainter>(&d.image);
    d.canvas = std::make_unique<QPainterCanvas>(*d.painter);
    d.canvas->set_on_white(true);
    d.canvas->set_pen_width(1);
    const params p = print_parameters(0, 0, size.width(), size.height(), window);
    d.mapping = std::make_unique<Drukarka>(p);
    if (p.xscale > 0 && std::isfinite(p.xscale)) {
        const double reach = 16.0 / p.xscale;
        d.pass.emplace(print_index(drawing), lists,
                       DrawingBox{window.xmin - reach, window.xmin + (size.width() + 16) / p.xscale,
                                  window.ymax - (size.height() + 16) / p.xscale, window.ymax + reach});
    } else {
        d.whole_lists = lists;
    }
}

PagePreview::~PagePreview() = default;

QSize PagePreview::size() const { return drawing_ ? drawing_->image.size() : QSize(); }

bool PagePreview::draw_some(std::size_t &budget)
{
    if (!drawing_)
        return false;
    Drawing &d = *drawing_;
    if (!d.painter)
        return false;
    if (d.pass && d.pass->draw_some(*d.canvas, *d.mapping, budget))
        return true;
    for (Entity_List *list : d.whole_lists)
        list->draw_primitives(*d.canvas, *d.mapping, nullptr);
    d.whole_lists.clear();
    d.canvas.reset();
    d.painter.reset(); // the picture is done
    return false;
}

QImage PagePreview::image() const
{
    if (!drawing_)
        return QImage();
    // While the painter is still on the image, the picture so far is a copy of it.
    return drawing_->painter ? drawing_->image.copy() : drawing_->image;
}

QImage page_preview(const DXF_Object &drawing, const std::vector<Entity_List *> &lists, int column, int row,
                    int height)
{
    PagePreview preview(drawing, lists, column, row, height);
    std::size_t budget = std::numeric_limits<std::size_t>::max();
    preview.draw_some(budget);
    return preview.image();
}

QString tytul_wydruku() { return QFileInfo(plik_projektu).fileName(); }

QImage raster_page(const PrintPage &page, const std::vector<Entity_List *> &lists, bool black_and_white,
                   const PrintIndex *index, const std::function<bool()> &between)
{
    QImage image(page.size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        if (!draw_print_page(painter, page, lists, index, between))
            return QImage();
    }
    if (!black_and_white)
        return image;
    QImage mono(image.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            mono.setPixel(x, y, (line[x] & 0xffffff) == 0xffffff ? 0 : 1);
    }
    return mono;
}

void printBMP(QPainter &printer_page, const QImage &bmp, const PrintPage &page)
{
    const int W = page.size.width();
    const int H = page.size.height();
    bool first = true;
    for (const auto &[y, rows] : raster_strips(H)) {
        const int from = int(std::nearbyint(double(y) * bmp.height() / H));
        const int count = int(std::nearbyint(double(rows) * bmp.height() / H));
        printer_page.drawImage(QRect(0, y, W, rows), bmp, QRect(0, from, bmp.width(), count));
        if (first)
            printer_page.setClipRect(page.gran);
        first = false;
    }
    printer_page.setClipping(false);
}

PrintOutcome drukuj_kartki(DXF_Object &drawing, const std::vector<Entity_List *> &lists, const QString &title)
{
    PrintOutcome outcome;
    if (!sprawdz_pola_wydruku())
        return outcome;
    const std::optional<PageWindowInput> in = dane_okien_stron(drawing);
    const std::optional<PageLayout> layout = uklad_stron(drawing);
    if (!in || !layout)
        return outcome;
    // The extents stay widened as printing widened them.
    drawing.emin.x = in->emin.x;
    drawing.emax.x = in->emax.x;

    const TustawieniaWydrukuState &t = tustawienia_wydruku;
    platform::Printer &printer = platform::printer();
    const platform::PrinterPage device_page = printer.page();
    const std::vector<PrintPage> pages = pages_of_run(*in, *layout, device_page);
    if (pages.empty())
        return outcome;
    const bool raster = t.cb_PrintMode == 1;
    const bool black_and_white = raster && t.cb_BlacknWhite;

    if (!left_out_agreed(*layout, in->skala) || !many_pages_agreed(pages.size()))
        return outcome;

    const bool to_file = wydruk_do_pliku();
    const QString chosen = to_file ? ask_print_file(raster) : QString();
    if (to_file && chosen.isEmpty())
        return outcome;
    if (to_file && raster) {
        print_images(pages, lists, print_index(drawing), black_and_white, chosen, outcome);
    } else {
        const std::unique_ptr<platform::PageJob> job =
            to_file ? platform::pdf_file_job(chosen, device_page, title) : printer.begin_job(title, t.copies());
        print_job_pages(*job, pages, lists, print_index(drawing), raster, black_and_white, outcome);
        if (to_file && !outcome.failed && !outcome.cancelled)
            outcome.files << chosen;
    }

    if (outcome.cancelled) {
        outcome.pages = 0;
        outcome.files.clear();
        platform::ui().status_hint(read_lang_msg(QStringLiteral("msg_PrintCancelled"), QStringLiteral("Wydruk przerwany.")));
    } else if (outcome.failed) {
        tell_failure();
        outcome.files.clear();
    } else if (!outcome.files.isEmpty()) {
        tell_files(outcome.files);
    }
    zapisz_ustawienia_wydruku();
    return outcome;
}

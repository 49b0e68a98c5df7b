/*
 * Paints print jobs page by page onto a printer, a PDF file or, in tests, images. A caller takes a
 * job, asks next_page() for a painter for each page, then calls finish() or abandon().
 * PagedDeviceJob keeps one painter from page to page, while FakePageJob makes a new one for each
 * image. Sizes come from a PrinterPage, which paper_page computes and pdf_file_job turns back into
 * millimetres. A FakePrinter also stands in until set_printer installs another.
 */
#include "platform/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace platform {

namespace {
Printer *installed_printer = nullptr;

// The pages of a paged device (a printer, a PDF writer), each painted with the origin at
// `origin`; the device is owned when handed over, and so is the file it writes into,
// which takes its name when the job finishes.
class PagedDeviceJob : public PageJob {
public:
    PagedDeviceJob(QPagedPaintDevice &device, QPointF origin, std::unique_ptr<QPagedPaintDevice> owned,
                   std::unique_ptr<QSaveFile> file = nullptr, std::function<void()> cancel = {})
        : file_(std::move(file)), owned_(std::move(owned)), device_(device), origin_(origin), cancel_(std::move(cancel))
    {
    }
    // A job dropped without a call still finishes, and its file takes its name; abandon() must be
    // called to discard it. After either call this does nothing more, as the painter and the file
    // are gone.
    ~PagedDeviceJob() override { finish(); }

    QPainter *next_page() override
    {
        if (failed_ || (file_ && !file_->isOpen()))
            return nullptr;
        // Beginning to paint opens the device's first page, so newPage() is called from the second
        // page on.
        if (!painter_) {
            painter_.emplace();
            if (!painter_->begin(&device_)) {
                failed_ = true;
                painter_.reset();
                return nullptr;
            }
        } else {
            // Drops the shift to origin_ and whatever pen, font or clip the last page set, so that
            // shifts do not add up.
            painter_->restore();
            if (!device_.newPage()) {
                failed_ = true;
                return nullptr;
            }
        }
        painter_->save();
        painter_->translate(origin_);
        return &*painter_;
    }

    bool finish() override
    {
        // The painter ends first: the PDF writer completes its document then, and commit() must
        // come after the last byte.
        end_painting();
        if (file_) {
            if (failed_ || !file_->commit())
                failed_ = true;
            file_.reset();
        }
        return !failed_;
    }

    void abandon() override
    {
        // Asked before end_painting(), while the device's job is still open; when no page was
        // begun there is nothing to cancel.
        if (cancel_ && painter_)
            cancel_();
        failed_ = true;
        end_painting();
        if (file_)
            file_->cancelWriting();
        file_.reset();
    }

private:
    void end_painting()
    {
        if (!painter_)
            return;
        painter_->restore();
        if (!painter_->end())
            failed_ = true;
        painter_.reset();
    }

    std::unique_ptr<QSaveFile> file_; // destroyed after the writer that writes into it
    std::unique_ptr<QPagedPaintDevice> owned_;
    QPagedPaintDevice &device_;
    QPointF origin_;
    std::function<void()> cancel_;
    std::optional<QPainter> painter_;
    bool failed_ = false;
};

class FakePageJob : public PageJob {
public:
    FakePageJob(FakePrinter &printer, size_t job, bool fail) : printer_(printer), job_(job), fail_(fail) {}
    ~FakePageJob() override { finish(); }

    QPainter *next_page() override
    {
        if (fail_)
            return nullptr;
        // The painter must let go of its image before push_back, which may move the images it
        // points at.
        painter_.reset();
        const PrinterPage &page = printer_.page_;
        QImage image(page.printable_width_px, page.printable_height_px, QImage::Format_RGB32);
        image.fill(Qt::white);
        auto &pages = printer_.jobs[job_].pages;
        pages.push_back(std::move(image));
        painter_.emplace(&pages.back());
        return &*painter_;
    }

    bool finish() override
    {
        painter_.reset();
        if (!fail_ && !printer_.jobs[job_].abandoned)
            printer_.jobs[job_].finished = true;
        return !fail_;
    }

    void abandon() override
    {
        painter_.reset();
        printer_.jobs[job_].abandoned = true;
    }

private:
    FakePrinter &printer_;
    size_t job_;
    bool fail_;
    std::optional<QPainter> painter_;
};
} // namespace

Printer &printer()
{
    static FakePrinter none;
    return installed_printer ? *installed_printer : none;
}

void set_printer(Printer *implementation) { installed_printer = implementation; }

std::unique_ptr<PageJob> paged_device_job(QPagedPaintDevice &device, std::function<void()> cancel)
{
    return std::make_unique<PagedDeviceJob>(device, QPointF(), nullptr, nullptr, std::move(cancel));
}

std::unique_ptr<PageJob> pdf_file_job(const QString &path, const PrinterPage &page, const QString &title)
{
    auto file = std::make_unique<QSaveFile>(path);
    file->open(QIODevice::WriteOnly); // when it cannot be opened, the first page fails
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Trasomat"));
    writer->setResolution(int(std::lround(page.dpi_x)));
    // Pixels to millimetres: 2480 px at 300 dpi is 2480 / 300 * 25.4, about 209.97 mm.
    const QSizeF sheet_mm(page.sheet_width_px / page.dpi_x * 25.4, page.sheet_height_px / page.dpi_y * 25.4);
    // A sheet wider than high is a portrait paper size turned.
    const bool wide = sheet_mm.width() > sheet_mm.height();
    // A 297 x 210 mm sheet is given as 210 x 297 turned to landscape. Zero margins put the
    // painter's origin at the sheet's corner, so the job's offset alone moves it to the printable
    // area.
    writer->setPageLayout(QPageLayout(QPageSize(wide ? sheet_mm.transposed() : sheet_mm, QPageSize::Millimeter),
                                      wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPdfWriter &device = *writer;
    return std::make_unique<PagedDeviceJob>(device, QPointF(page.offset_x, page.offset_y), std::move(writer),
                                            std::move(file));
}

FakePrinter::FakePrinter() : page_(a4_portrait_300dpi()) {}

bool FakePrinter::setup_dialog()
{
    ++setup_calls;
    if (setup_result && setup_paper)
        set_paper(setup_paper->first, setup_paper->second);
    return setup_result;
}

void FakePrinter::set_paper(const QPageSize &paper, bool landscape)
{
    page_ = paper_page(paper, landscape, page_.dpi_x, page_.offset_x);
}

void FakePrinter::set_landscape(bool landscape)
{
    if (page_.landscape == landscape)
        return;
    // Turning swaps each across value with its down value: a 2480 x 3508 px sheet becomes 3508 x
    // 2480. The check above keeps a repeated call from turning it back.
    PrinterPage &p = page_;
    std::swap(p.dpi_x, p.dpi_y);
    std::swap(p.offset_x, p.offset_y);
    std::swap(p.sheet_width_px, p.sheet_height_px);
    std::swap(p.printable_width_mm, p.printable_height_mm);
    std::swap(p.printable_width_px, p.printable_height_px);
    p.landscape = landscape;
}

std::unique_ptr<PageJob> FakePrinter::begin_job(const QString &title, int copies)
{
    jobs.push_back(Job{title, copies, {}, false});
    return std::make_unique<FakePageJob>(*this, jobs.size() - 1, fail_jobs);
}

PrinterPage a4_portrait_300dpi() { return paper_page(QPageSize(QPageSize::A4), false, 300, 50); }

PrinterPage paper_page(const QPageSize &paper, bool landscape, double dpi, double offset)
{
    QSizeF mm = paper.size(QPageSize::Millimeter);
    if (landscape)
        mm.transpose();
    PrinterPage p;
    p.dpi_x = p.dpi_y = dpi;
    // A4 at 300 dpi: 210 / 25.4 * 300 = 2480.3 gives 2480 px, and 297 mm gives 3508 px. With 50 px
    // off each side, 2380 x 3408 px are printable.
    p.sheet_width_px = std::round(mm.width() / 25.4 * dpi);
    p.sheet_height_px = std::round(mm.height() / 25.4 * dpi);
    p.offset_x = p.offset_y = offset;
    p.printable_width_px = int(p.sheet_width_px - 2 * offset);
    p.printable_height_px = int(p.sheet_height_px - 2 * offset);
    // Taken from the whole pixels, so millimetres and pixels describe the same area: 2380 px is
    // about 201.5 mm.
    p.printable_width_mm = p.printable_width_px / dpi * 25.4;
    p.printable_height_mm = p.printable_height_px / dpi * 25.4;
    p.landscape = landscape;
    return p;
}

std::vector<QPageSize> pdf_paper_sizes()
{
    return {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3), QPageSize(QPageSize::A2), QPageSize(QPageSize::A1),
            QPageSize(QPageSize::A0)};
}

} // namespace platform

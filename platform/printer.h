#pragma once
#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace platform {

// The page of the current printer as its driver reports it. Pixels are device pixels;
// the page is the whole sheet, the printable area lies inside it at the offset.
struct PrinterPage {
    double dpi_x = 0;             // pixels per inch across
    double dpi_y = 0;             // pixels per inch down
    double offset_x = 0;          // left edge of the printable area, pixels from the sheet's edge
    double offset_y = 0;          // top edge of the printable area
    double sheet_width_px = 0;    // the whole sheet
    double sheet_height_px = 0;
    double printable_width_mm = 0;
    double printable_height_mm = 0;
    int printable_width_px = 0;   // the area a page of a print job paints on
    int printable_height_px = 0;
    bool landscape = false;
};

// One print job: its pages in order. A page's painter paints in device pixels with the
// origin at the printable area's top-left corner, as the printer's own canvas does.
class PageJob {
public:
    virtual ~PageJob() = default;
    // The painter of the next page (the previous page is finished), or null when the job
    // has failed.
    virtual QPainter *next_page() = 0;
    // Ends the job; false when it failed (nothing or not all of it was printed).
    virtual bool finish() = 0;
    // Ends the job without its output: a printer's job is cancelled, a file job leaves no
    // file (and a file of the same name as it was).
    virtual void abandon() = 0;
};

// The printers of the system: which are installed, which is current, the current one's
// page, its setup dialog and its print jobs. Without a printer the page is that of a PDF
// file (pdf_file_job), which the setup dialog sizes and turns. The program installs the
// Qt printing implementation (platform/ui/qt_printer.h); tests install FakePrinter.
class Printer {
public:
    virtual ~Printer() = default;
    virtual QStringList printer_names() = 0;
    bool has_printer() { return !printer_names().isEmpty(); }
    virtual QString current_printer() = 0;
    // The current printer's page, or without a printer the PDF file's page.
    virtual PrinterPage page() = 0;
    // The setup dialog (printer, paper, orientation; without a printer the PDF file's
    // paper and orientation); true when accepted.
    virtual bool setup_dialog() = 0;
    // Turns the page (of the printer, or of the PDF file) to landscape or to portrait.
    virtual void set_landscape(bool landscape) = 0;
    // The papers the page can take: the current printer's, or a PDF file's sizes of the
    // ISO A series from A4 to A0; smallest first.
    virtual std::vector<QPageSize> paper_sizes() = 0;
    // Puts `paper` on the page (of the printer, or of the PDF file), turned as asked.
    virtual void set_paper(const QPageSize &paper, bool landscape) = 0;
    // A job of `copies` collated copies named `title`, on the current printer.
    virtual std::unique_ptr<PageJob> begin_job(const QString &title, int copies) = 0;
};

// The printer in force. Never null: before the program installs its own, a FakePrinter
// without printers.
Printer &printer();
// Installs an implementation (not owned); nullptr restores the default.
void set_printer(Printer *implementation);

// A job over a paged device that the caller keeps alive (a printer): its pages painted in
// the device's own coordinates; `cancel` (may be empty) cancels the device's job when the
// job is abandoned.
std::unique_ptr<PageJob> paged_device_job(QPagedPaintDevice &device, std::function<void()> cancel = {});

// A job whose pages go to one PDF file of the printer's sheet size and resolution, each
// painted like a printer page (origin at the printable area). The file takes its name when
// the job finishes: finish() is false when it could not be written, and until then, or
// when the job is abandoned, a file of that name stays as it was.
std::unique_ptr<PageJob> pdf_file_job(const QString &path, const PrinterPage &page, const QString &title);

// The papers a PDF file takes: the ISO A series from A4 to A0.
std::vector<QPageSize> pdf_paper_sizes();

// Test double: the printers named in `names` (the first current), one page for all of
// them. Every printed page is kept as an image of the printable area, white at its start.
// Its papers are `papers` (A4 alone unless a test says otherwise); a paper keeps the
// page's resolution and unprintable margins. The setup dialog, when it is accepted, puts
// `setup_paper` on the page when a test gave one.
class FakePrinter : public Printer {
public:
    struct Job {
        QString title;
        int copies = 0;
        std::vector<QImage> pages;
        bool finished = false;
        bool abandoned = false;
    };

    QStringList names;
    PrinterPage page_;
    int setup_calls = 0;
    bool setup_result = false;
    bool fail_jobs = false; // begin_job gives a job that cannot print
    std::vector<Job> jobs;
    std::vector<QPageSize> papers{QPageSize(QPageSize::A4)};
    std::optional<std::pair<QPageSize, bool>> setup_paper; // the paper and landscape

    FakePrinter();
    QStringList printer_names() override { return names; }
    QString current_printer() override { return names.value(0); }
    PrinterPage page() override { return page_; }
    bool setup_dialog() override;
    void set_landscape(bool landscape) override;
    std::vector<QPageSize> paper_sizes() override { return papers; }
    void set_paper(const QPageSize &paper, bool landscape) override;
    std::unique_ptr<PageJob> begin_job(const QString &title, int copies) override;
};

// An A4 portrait page at 300 dpi with the unprintable margins of a common laser printer
// (about 4.2 mm on each side).
PrinterPage a4_portrait_300dpi();
// A page of `paper` turned as asked, at `dpi` with `offset` unprintable pixels on each side.
PrinterPage paper_page(const QPageSize &paper, bool landscape, double dpi, double offset);

class ScopedFakePrinter {
public:
    ScopedFakePrinter() { set_printer(&fake); }
    ~ScopedFakePrinter() { set_printer(nullptr); }
    FakePrinter fake;
};

} // namespace platform

/*
 * Answers questions about the current printer and its page, lets the user change both, and starts
 * print jobs, all through one QPrinter that is made on first use and then kept. The methods that
 * read or change the page first bring that QPrinter into line with the printers installed at that
 * moment, switching it between the system's format and PDF. What the setup dialog, the paper and
 * the orientation calls change stays in the shared QPrinter, so the next page query and the next
 * job see it. An output file name given at construction bypasses the system's printer list.
 */
#include "platform/ui/qt_printer.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {

namespace {
// The resolution of the PDF file printer: that of a common office printer.
constexpr int pdf_dpi = 300;
} // namespace

QtPrinter::QtPrinter(QWidget *dialog_parent, const QString &pdf_output)
    : parent_(dialog_parent), pdf_output_(pdf_output)
{
}

QtPrinter::~QtPrinter() = default;

// Qt loads the system's print support on the first QPrinter: not before a start's first
// paint, but on the first use.
QPrinter &QtPrinter::printer()
{
    if (printer_)
        return *printer_;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdf_output_.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdf_output_);
        printer_->setResolution(pdf_dpi);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    }
    return *printer_;
}

void QtPrinter::use_pdf_page_without_printer()
{
    if (!pdf_output_.isEmpty())
        return;
    // This makes the QPrinter if nothing has used it yet, so even a mere question about the page
    // can load the print support.
    const bool pdf = printer().outputFormat() == QPrinter::PdfFormat;
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        if (pdf) // a printer installed since
            printer().setOutputFormat(QPrinter::NativeFormat);
        return;
    }
    // A printer already in PDF format keeps its page. Going on would put A4 portrait back over the
    // user's choice at every call.
    if (pdf)
        return;
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setResolution(pdf_dpi);
    printer().setPageSize(QPageSize(QPageSize::A4));
    printer().setPageOrientation(QPageLayout::Portrait);
    printer().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList QtPrinter::printer_names()
{
    if (!pdf_output_.isEmpty())
        return {QStringLiteral("PDF")};
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinter::current_printer()
{
    if (!pdf_output_.isEmpty())
        return QStringLiteral("PDF");
    return printer().printerName();
}

PrinterPage QtPrinter::page()
{
    use_pdf_page_without_printer();
    const int dpi = printer().resolution();
    const QPageLayout layout = printer().pageLayout();
    // Both rectangles are in pixels at `dpi`: a sheet 210 mm wide at 300 dpi is about 2480 pixels.
    const QRect sheet = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    const QRectF paint_mm = layout.paintRect(QPageLayout::Millimeter);
    PrinterPage p;
    p.dpi_x = p.dpi_y = dpi;
    // The offsets are the unprintable left and top margins: a paint area starting at pixel 50 of a
    // sheet starting at 0 gives 50.
    p.offset_x = paint.left() - sheet.left();
    p.offset_y = paint.top() - sheet.top();
    p.sheet_width_px = sheet.width();
    p.sheet_height_px = sheet.height();
    p.printable_width_mm = paint_mm.width();
    p.printable_height_mm = paint_mm.height();
    p.printable_width_px = paint.width();
    p.printable_height_px = paint.height();
    p.landscape = layout.orientation() == QPageLayout::Landscape;
    return p;
}

bool QtPrinter::setup_dialog()
{
    use_pdf_page_without_printer();
    // The list is empty only without an output file and without an installed printer. There is
    // then no printer to choose, only a page to set up.
    if (printer_names().isEmpty()) {
        QPageSetupDialog dialog(&printer(), parent_);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer(), parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::set_landscape(bool landscape)
{
    use_pdf_page_without_printer();
    printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::vector<QPageSize> QtPrinter::paper_sizes()
{
    use_pdf_page_without_printer();
    if (printer().outputFormat() == QPrinter::PdfFormat)
        return pdf_paper_sizes();
    std::vector<QPageSize> papers;
    for (const QPageSize &paper : QPrinterInfo(printer()).supportedPageSizes())
        if (paper.isValid() && !paper.size(QPageSize::Millimeter).isEmpty())
            papers.push_back(paper);
    const auto area = [](const QPageSize &p) {
        const QSizeF mm = p.size(QPageSize::Millimeter);
        return mm.width() * mm.height();
    };
    // The smallest paper comes first; the stable sort leaves papers of equal area in the order the
    // system lists them.
    std::stable_sort(papers.begin(), papers.end(), [&](const QPageSize &a, const QPageSize &b) { return area(a) < area(b); });
    return papers;
}

void QtPrinter::set_paper(const QPageSize &paper, bool landscape)
{
    use_pdf_page_without_printer();
    printer().setPageSize(paper);
    printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::unique_ptr<PageJob> QtPrinter::begin_job(const QString &title, int copies)
{
    printer().setDocName(title);
    printer().setCopyCount(copies);
    printer().setCollateCopies(true);
    // The callback holds `this` and the job is given this object's QPrinter, so the QtPrinter must
    // outlive the job.
    return paged_device_job(printer(), [this] { printer().abort(); });
}

} // namespace platform

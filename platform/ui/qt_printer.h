#pragma once
#include "platform/printer.h"

#include <QPrinter>

#include <memory>

class QWidget;

namespace platform {

// The system's printers through Qt Print Support. The current printer is the system's
// default one until the setup dialog chooses another. With no printer installed the page
// is that of Qt's PDF writer (A4 portrait at 300 dpi, no unprintable margins, until the
// page setup dialog changes it). Built with an output file, the printer is a PDF file
// printer (the one printer the system then has): tests print through the same code as
// the program does.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(QWidget *dialog_parent = nullptr, const QString &pdf_output = QString());
    ~QtPrinter() override;

    QStringList printer_names() override;
    QString current_printer() override;
    PrinterPage page() override;
    bool setup_dialog() override;
    void set_landscape(bool landscape) override;
    std::vector<QPageSize> paper_sizes() override;
    void set_paper(const QPageSize &paper, bool landscape) override;
    std::unique_ptr<PageJob> begin_job(const QString &title, int copies) override;

    QPrinter &qprinter() { return printer(); }

private:
    QPrinter &printer(); // made on first use
    // Without a printer the page becomes the PDF writer's.
    void use_pdf_page_without_printer();

    QWidget *parent_;
    QString pdf_output_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace platform

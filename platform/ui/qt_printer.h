#pragma once
#include "platform/printer.h"

#include <QPrinter>

class QWidget;

namespace platform {

// The system's printers through Qt Print Support. The current printer is the system's
// default one until the setup dialog chooses another. Built with an output file, the
// printer is a PDF file printer (the one printer the system then has): tests print
// through the same code as the program does.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(QWidget *dialog_parent = nullptr, const QString &pdf_output = QString());

    QStringList printer_names() override;
    QString current_printer() override;
    PrinterPage page() override;
    bool setup_dialog() override;
    std::unique_ptr<PageJob> begin_job(const QString &title, int copies) override;

    QPrinter &qprinter() { return printer_; }

private:
    QWidget *parent_;
    QString pdf_output_;
    QPrinter printer_;
};

} // namespace platform

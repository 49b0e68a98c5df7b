#pragma once
#include <QObject>

#include <functional>

class MainWindowCommands;
class Ttustawienia_wydruku;

// The main window's printing: the print settings dialog (made, and the printer's page
// read, at the first printout, when its settings are read from the configuration folder),
// "&Ustawienia drukarki..." and the printing of a drawing made for printing.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    // `end_open_edits` ends an edit still open in the main window (a cell's editor), as
    // leaving it would, before the drawing takes the project.
    PrintCommands(MainWindowCommands &commands, std::function<void()> end_open_edits, QObject *parent);

    // "&Drukuj...": the edit still open ended, the drawing of the current view made for
    // printing, read back, and printed through the dialog (without a printer, into a PDF
    // file). Until it is over, nothing else writes the drawing file or replaces the
    // window's drawing, and the steps put off until after an event wait for it.
    void sb_printClick();
    // The printer setup dialog, then the printer's page again.
    void mi_PrinterSetupClick();

    Ttustawienia_wydruku &dialog();

private:
    // The drawing of the current view made for printing and read back, and its pages laid
    // out, the window answering meanwhile under a progress window whose Anuluj stops it.
    enum class PrintDrawing { none, empty, laid_out }; // stopped or not read back; no extents
    PrintDrawing make_drawing_for_printing();

    MainWindowCommands &commands_;
    std::function<void()> end_open_edits_;
    bool making_drawing_ = false;
    Ttustawienia_wydruku *dialog_ = nullptr;
    bool settings_read_ = false;
};

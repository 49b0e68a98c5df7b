#pragma once
#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <memory>
#include <vector>

class DXF_Object;
class Entity_List;
class PagePreview;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QButtonGroup;

// The print settings dialog "Drukowanie": the pages to print, the scale or fitting, the
// margins, the border marks, the print method, the pen, black and white, printing to a
// file, the printer and the copies. It shows and edits tustawienia_wydruku; its events run
// the handlers of mainwindow/printing over the drawing being printed. "&Drukuj" accepts
// only when the scale and margin fields hold valid numbers.
class Ttustawienia_wydruku : public QDialog {
    Q_OBJECT
public:
    explicit Ttustawienia_wydruku(QWidget *parent = nullptr);
    ~Ttustawienia_wydruku() override;

    // Shows the dialog modally over the drawing, whose lists the page grid shows page by
    // page; true when closed with "&Drukuj".
    bool run(const DXF_Object &drawing, const std::vector<Entity_List *> &lists);

    QTabWidget *PageControl1 = nullptr;
    QCheckBox *cb_CenterOnPage = nullptr;
    QCheckBox *cb_Fit = nullptr;
    QCheckBox *cb_Auto = nullptr;
    QLineEdit *e_mm = nullptr;
    QLineEdit *e_jedn = nullptr;
    QTableWidget *sg_kartki = nullptr;
    QLineEdit *e_ml = nullptr;
    QLineEdit *e_mr = nullptr;
    QLineEdit *e_mt = nullptr;
    QLineEdit *e_md = nullptr;
    QButtonGroup *rg_Borders = nullptr;
    QComboBox *cb_PrintMode = nullptr;
    QButtonGroup *rg_PenWidth = nullptr;
    QSpinBox *se_PenWidth = nullptr;
    QCheckBox *cb_BlacknWhite = nullptr;
    QCheckBox *cb_PrintToFile = nullptr;
    QLabel *l_CurrentPrinter = nullptr;
    QLabel *l_PaperScale = nullptr;   // the scale on paper
    QLabel *l_ScaleWarning = nullptr; // the sheet's scales do not hold
    QLabel *l_PagesLeftOut = nullptr; // the grid leaves part of the drawing out
    // The pages to print as numbers ("1-3, 7", in the order they print), every page, none.
    QLineEdit *e_PageRange = nullptr;
    QPushButton *b_AllPages = nullptr;
    QPushButton *b_NoPages = nullptr;
    QPushButton *b_PrinterSetup = nullptr;
    QLineEdit *se_Copies = nullptr;
    QPushButton *b_Print = nullptr;
    QPushButton *b_Cancel = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *scale_page();
    QWidget *margins_page();
    QWidget *other_page();
    QWidget *printer_group();
    void connect_controls();
    // The widgets from the state object.
    void show_state();
    // The grid's cells: marked yellow, each showing what falls on its page (drawn anew
    // with `redraw`, after the layout may have changed).
    void show_grid(bool redraw);
    // One cell as the state holds it.
    void show_cell(int column, int row);
    // Draws the pictures of the pages on, a part at a time: the first part at once, the
    // rest between the window's events, each page shown in its cell when done.
    void draw_previews();
    void stop_previews();
    void toggle_current_page();
    // The marks of the range typed into e_PageRange; a text that is no range of the grid's
    // pages is told and changes nothing. False then.
    bool take_page_range();
    // The marked pages into e_PageRange.
    void show_page_range();

    const DXF_Object *drawing_ = nullptr;
    std::vector<Entity_List *> lists_;
    std::vector<QPixmap> pages_; // what each page shows, column by column
    std::unique_ptr<PagePreview> preview_; // the page being drawn, pages_[next_preview_]
    std::size_t next_preview_ = 0;
    QTimer preview_timer_; // the next part of the pictures
    bool showing_ = false; // widgets being filled from the state: their signals change nothing
};

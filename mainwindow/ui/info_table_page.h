#pragma once
#include <QWidget>

#include <map>

class QScrollArea;

// The page "Metryka": the info table's boxes (pola_metryki) as widgets on the white scroll
// box `P1`, over the cross-hatched working area. A memo box "tabs" + N shows its lines in
// navy, without wrapping, at its Left, Top, Width and Height; the title list "tabs0" is an
// editable drop-down list of the remembered titles. Entering a box makes it the box the
// move, resize and delete commands act on (`aktywne_pole_tabeli`), drawn with a blue
// frame. With Ctrl held the cursor over a memo box is the hand, and dragging with Ctrl
// and the left button moves the box with the mouse. Typing changes the box's lines.
class InfoTablePage : public QWidget {
    Q_OBJECT
public:
    explicit InfoTablePage(QWidget *parent = nullptr);

    // The widget of box `numer` ("tabs" + numer), nullptr when there is none.
    QWidget *box(int numer) const;
    QScrollArea *scroll_box() const { return P1; }
    // The size of the area the boxes lie on, which the move and resize commands keep to.
    QSize panel_size() const;

    // The widgets follow the boxes: made, moved, filled or removed as pola_metryki says
    // (on a page not shown, when it shows or a box is asked for).
    void sync();
    // Gives box `numer` the keyboard (after it was inserted).
    void focus_box(int numer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void sync_now();
    void sync_if_pending();
    QWidget *make_box(int numer);
    int numer_of(QObject *watched) const;
    void text_edited(int numer);
    // The key that joins the edits of one typing in box `numer` into one undo step.
    QString typing_key(int numer) const;
    void show_active();
    void fit_area();

    QScrollArea *P1 = nullptr;
    QWidget *area_ = nullptr;
    std::map<int, QWidget *> boxes_;
    bool syncing_ = false;
    bool sync_pending_ = false; // sync() was asked for while the page was not shown
    // Counts the box entries and exits: a typing lasts while the keyboard stays in a box.
    int typing_ = 0;
    // The box being dragged with Ctrl and the left button: its number, where the mouse
    // and the box were when the drag began.
    int dragged_ = -1;
    QPoint drag_mouse_;
    QPoint drag_box_;
};

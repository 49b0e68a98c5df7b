#pragma once
#include <QDialog>
#include <QTableWidget>

class AnnotationFrame;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;
class AnnotationDialog;

// The table `sag` of an annotation editor: the frame's data rows (its two title rows are
// the two-line header). Typing opens the cell editor, whose characters pass the frame's
// key filter; the end of an edit goes to the frame as its finish-editing event.
class AnnotationGrid : public QTableWidget {
    Q_OBJECT
public:
    AnnotationGrid(AnnotationDialog &dialog, QWidget *parent);
    bool editor_open() const { return state() == QAbstractItemView::EditingState; }
    QWidget *open_editor() const;
    // Ends an open edit, committing what was typed.
    void end_edit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class AnnotationDialog;
    AnnotationDialog &dialog_;
    bool pending_ = false;
    bool double_click_ = false; // the next release ends a double click
    int pending_col_ = 0;
    int pending_row_ = 0;
    QString pending_text_;
};

// The window of an annotation editor: toolbar (add, delete, optionally move up and down),
// node filter, the table and its drop list, the popup with the whole-table copy. It shows
// its frame and turns the user's keys and clicks into the frame's operations; an editor
// with more controls derives from it.
class AnnotationDialog : public QDialog {
    Q_OBJECT
public:
    AnnotationDialog(AnnotationFrame &frame, QWidget *parent = nullptr);

    AnnotationFrame &frame() const { return frame_; }
    AnnotationGrid *table() const { return sag; }
    QListWidget *drop_list() const { return lb_listy; }

    // The main window's opening action: shows the editor modally when the frame allows.
    void open_editor();
    // Shows the frame's state: cells, styles, hints, cursor, buttons and filter.
    virtual void sync();

    // Handlers (names of the form).
    void sagAfterEdit(int col, int row, const QString &text);
    void sagKeyUp(int key);
    void lb_listyDblClick();
    void add_clicked();
    void delete_clicked();
    void tb_MoveItemUpClick();
    void tb_MoveItemDownClick();
    void sb_CopyToClipboardClick();
    void cb_wez_1Change();
    // The node filter back to every node (Esc in one of its boxes).
    void clear_node_filter();
    void hide_drop_list();

    // A key of the grid or its editor: true when taken (the drop list's keys first).
    virtual bool sagKeyDown(QKeyEvent *event, bool in_editor);
    // A typed character of the cell editor: the character to insert, QChar() refused.
    QChar sagKeyPress(QChar key, const QString &cell) const;

protected:
    bool event(QEvent *event) override;
    // Esc in a filter box clears that filter; the window stays open.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Clears the filter of the box `box` when it is one; false when it is none.
    virtual bool clear_filter_box(QObject *box);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The grid's paste (Ctrl+V) of the clipboard into the selected cells.
    virtual void grid_paste();
    // The grid's whole-row keys after the frame's (Enter in the last cell appends, ...).
    void advance_after_enter();
    // Whether Enter's append in the last cell of the last row keeps the cursor in the last
    // column (else it goes to the first editable column of the new row).
    virtual bool append_keeps_column() const { return false; }
    // A check-box cell was clicked or got Space: the frame's commit of it.
    virtual void toggle_cell(int col, int row);

    QToolBar *tb_kolizje;
    QToolButton *tb_add;
    QToolButton *tb_delete;
    QToolButton *tb_MoveItemUp = nullptr;
    QToolButton *tb_MoveItemDown = nullptr;
    QWidget *p_NodeFilter;
    QHBoxLayout *filter_layout;
    QComboBox *cb_wez_1;
    QComboBox *cb_wez_2;
    AnnotationGrid *sag;
    QListWidget *lb_listy;
    QMenu *popup;
    bool syncing_ = false;

private:
    friend class AnnotationGrid;
    void show_drop_list(int col, int row, const QString &text);
    // The column titles in the language in use: entry "sag_<column>" of the window's section.
    void translate_titles();
    void cell_changed(int row, int col);

    AnnotationFrame &frame_;
};

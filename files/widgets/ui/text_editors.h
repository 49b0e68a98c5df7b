#pragma once
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

// The line and plain-text editors of the program's windows. A paste (Ctrl+V, Shift+Insert,
// the middle button, the context menu, a drop) takes the clipboard's text and nothing
// else: while the clipboard holds no text it does nothing, so that it neither erases the
// selected text nor reaches Qt's own reading of the clipboard's formats, which fails on a
// clipboard that nobody owns (X11). Alt with a letter types nothing into them: it is the
// key of an underlined letter, also where that letter's control is disabled.

// Whether the clipboard (or the selection, with `mode`) holds text to paste.
bool clipboard_holds_text(QClipboard::Mode mode = QClipboard::Clipboard);

class QComboBox;

class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Gives `field` its clear button when it first takes the focus or text. The button asks
// the style for its icon, and the style's first icon asks the icon theme, whose loading is
// a good part of the start of a window that shows a field with a clear button. A clear
// button hides, and takes no room, while its field is empty: an empty field looks the same
// with it or without, and a field that gets text or the focus has it by then.
void add_clear_button_when_used(QLineEdit &field);

// Makes `box` editable with a LineEdit of its own. One step: making the box editable first
// would build a line edit, a completer and the popup only to drop the first two.
LineEdit *make_editable(QComboBox *box);

class PlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

#pragma once
#include <QObject>

// Keeps the text boxes of the program (QPlainTextEdit, QTextEdit) from pasting a clipboard
// that offers no format at all: Qt's text control reads the first format of what it pastes
// without asking whether there is one, and the program went down on Ctrl+V or Shift+Ins
// when another program left such a clipboard. The paste keys then do nothing, as they do
// over an empty clipboard. One per application, installed on it while it lives.
class EmptyClipboardPasteGuard : public QObject {
public:
    explicit EmptyClipboardPasteGuard(QObject *parent = nullptr);
    ~EmptyClipboardPasteGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

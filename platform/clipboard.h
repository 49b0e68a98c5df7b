#pragma once
#include <QString>

namespace platform {

// The system clipboard, plain text only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() = 0;
    virtual void set_text(const QString &text) = 0;
};

// The clipboard in force: the installed one, else the system clipboard of the running
// QGuiApplication (a process-local store when there is none, as in logic tests).
Clipboard &clipboard();
// Installs an implementation (not owned); nullptr restores the default.
void set_clipboard(Clipboard *implementation);

// The system clipboard through QGuiApplication::clipboard().
class GuiClipboard : public Clipboard {
public:
    QString text() override;
    void set_text(const QString &text) override;

private:
    QString local_; // used while no QGuiApplication exists
};

// Test double: a plain text store.
class FakeClipboard : public Clipboard {
public:
    QString content;
    QString text() override { return content; }
    void set_text(const QString &text) override { content = text; }
};

// Installs a FakeClipboard for the lifetime of the object (tests).
class ScopedFakeClipboard {
public:
    ScopedFakeClipboard() { set_clipboard(&fake); }
    ~ScopedFakeClipboard() { set_clipboard(nullptr); }
    FakeClipboard fake;
};

} // namespace platform

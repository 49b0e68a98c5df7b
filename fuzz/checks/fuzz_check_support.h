#pragma once
#include "fuzz/checks/fuzz_checks.h"
#include "platform/ui.h"

#include <QByteArray>
#include <QStringList>

// What the checks share: a fresh program state with a scripted Ui, and the texts of
// violations.
class FreshProgramState {
public:
    FreshProgramState();
    ~FreshProgramState();
    FreshProgramState(const FreshProgramState &) = delete;
    FreshProgramState &operator=(const FreshProgramState &) = delete;

    // Every message of the given kinds shown since the state was made, or since the last
    // forget_messages().
    QStringList messages(std::initializer_list<const char *> kinds) const;
    void forget_messages() { ui_.messages.clear(); }
    // The scripted Ui in force, for checks that answer questions.
    platform::ScriptedUi &ui() { return ui_; }
    // Puts the program back to a fresh start and forgets the messages.
    void reset();

private:
    platform::ScriptedUi ui_;
};

// "what: first difference at line n: 'a' against 'b'" for two line lists.
QString lines_differ(const QString &what, const QStringList &a, const QStringList &b);

// A text cut to a readable length for a violation message.
QString shown(const QString &text);

// The input as the readers must take it: a last line without its line break was cut off
// and is not read (so "diameter=1000" cut to "diameter=10" is not read as 10).
QByteArray whole_lines(const QByteArray &input);

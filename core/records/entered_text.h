#pragma once
#include "core/helpers/read_as_text.h"
#include "core/helpers/text_helpers.h"

#include <QString>

#include <string>
#include <utility>

// A text of the project that follows one rule as it comes in: every text written through
// the class takes `Rule`, whatever road it takes (typed, inserted, copied, joined,
// imported, read from a file), so that what a window shows is what a saved project gives
// back. Read as a QString.
template <QString (*Rule)(const QString &)>
class EnteredText : public ReadAsText<EnteredText<Rule>> {
public:
    EnteredText() = default;
    EnteredText(const QString &name) : text_(entered(name)) {}
    EnteredText(const char *name) : text_(entered(QString::fromUtf8(name))) {}
    EnteredText(const EnteredText &) = default;
    EnteredText(EnteredText &&) noexcept = default;
    EnteredText &operator=(const EnteredText &) = default;
    EnteredText &operator=(EnteredText &&) noexcept = default;
    EnteredText &operator=(const QString &name)
    {
        text_ = entered(name);
        return *this;
    }
    EnteredText &operator=(const char *name) { return *this = QString::fromUtf8(name); }
    void clear() { text_.clear(); }
    EnteredText &operator+=(const QString &more) { return *this = text_ + more; }

    const QString &text() const noexcept { return text_; }

private:
    static QString entered(const QString &name) { return Rule(name); }

    QString text_;
};

// A profile's name (entered_profile_name()).
using ProfileName = EnteredText<entered_profile_name>;

// A text of an annotation, a field of its line in the project file: without the file's
// list separator "¤" (bez_separatora_listy()).
using ListText = EnteredText<bez_separatora_listy>;

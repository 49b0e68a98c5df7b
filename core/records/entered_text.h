#pragma once
#include "core/helpers/text_helpers.h"

#include <QString>

#include <string>
#include <utility>

// A text of the project that follows one rule as it comes in: every text written through
// the class takes `Rule`, whatever road it takes (typed, inserted, copied, joined,
// imported, read from a file), so that what a window shows is what a saved project gives
// back. Read as a QString.
template <QString (*Rule)(const QString &)>
class EnteredText {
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

    operator const QString &() const noexcept { return text_; }
    const QString &text() const noexcept { return text_; }

    bool isEmpty() const noexcept { return text_.isEmpty(); }
    qsizetype size() const noexcept { return text_.size(); }
    qsizetype length() const noexcept { return text_.size(); }
    QChar at(qsizetype i) const { return text_.at(i); }
    template <typename... A> decltype(auto) contains(A &&...a) const { return text_.contains(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) startsWith(A &&...a) const { return text_.startsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) endsWith(A &&...a) const { return text_.endsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) indexOf(A &&...a) const { return text_.indexOf(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) compare(A &&...a) const { return text_.compare(std::forward<A>(a)...); }
    QString mid(qsizetype from, qsizetype n = -1) const { return text_.mid(from, n); }
    QString left(qsizetype n) const { return text_.left(n); }
    QString right(qsizetype n) const { return text_.right(n); }
    QString trimmed() const { return text_.trimmed(); }
    QString toUpper() const { return text_.toUpper(); }
    QString toLower() const { return text_.toLower(); }
    std::string toStdString() const { return text_.toStdString(); }
    QByteArray toUtf8() const { return text_.toUtf8(); }

    friend bool operator==(const EnteredText &a, const EnteredText &b) noexcept { return a.text_ == b.text_; }
    friend bool operator==(const EnteredText &a, const QString &b) noexcept { return a.text_ == b; }
    friend bool operator==(const QString &a, const EnteredText &b) noexcept { return a == b.text_; }
    friend bool operator==(const EnteredText &a, QLatin1StringView b) noexcept { return a.text_ == b; }
    friend bool operator==(const EnteredText &a, const char *b) { return a.text_ == QString::fromUtf8(b); }
    friend bool operator<(const EnteredText &a, const EnteredText &b) noexcept { return a.text_ < b.text_; }
    friend QString operator+(const EnteredText &a, const QString &b) { return a.text_ + b; }
    friend QString operator+(const QString &a, const EnteredText &b) { return a + b.text_; }
    friend QString operator+(const EnteredText &a, const char *b) { return a.text_ + QString::fromUtf8(b); }
    friend QString operator+(const char *a, const EnteredText &b) { return QString::fromUtf8(a) + b.text_; }
    friend QString operator+(const EnteredText &a, QChar b) { return a.text_ + b; }
    friend QString operator+(QChar a, const EnteredText &b) { return a + b.text_; }

private:
    static QString entered(const QString &name) { return Rule(name); }

    QString text_;
};

// A profile's name (entered_profile_name()).
using ProfileName = EnteredText<entered_profile_name>;

// A text of an annotation, a field of its line in the project file: without the file's
// list separator "¤" (bez_separatora_listy()).
using ListText = EnteredText<bez_separatora_listy>;

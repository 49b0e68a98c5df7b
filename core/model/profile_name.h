/*
 * Wraps one QString so that text arriving as a QString or a C string passes through entered()
 * before it is stored, while reading hands out the stored text as it is. Copying from another
 * ProfileName skips entered(), as the source has been through it already. Comparisons and sums
 * work on the plain text.
 */
#pragma once
#include <QString>

#include <string>
#include <utility>

// A profile's name. Every name written through this class follows the rule of a profile
// name as it comes into the project (entered_profile_name(), core/helpers/text_helpers.h),
// whatever road it takes (typed, inserted, copied, joined, imported, read from a file): so
// the name a window shows is the one a saved project gives back. Read as a QString.
class ProfileName {
public:
    ProfileName() = default;
    // Not explicit, so a QString given where a ProfileName is expected converts by itself and goes
    // through the rule on the way.
    ProfileName(const QString &name) : name_(entered(name)) {}
    ProfileName(const char *name) : name_(entered(QString::fromUtf8(name))) {}
    ProfileName(const ProfileName &) = default;
    ProfileName(ProfileName &&) noexcept = default;
    ProfileName &operator=(const ProfileName &) = default;
    ProfileName &operator=(ProfileName &&) noexcept = default;
    ProfileName &operator=(const QString &name)
    {
        name_ = entered(name);
        return *this;
    }
    // Decodes the bytes as UTF-8 and hands over to the QString assignment, which applies the rule.
    ProfileName &operator=(const char *name) { return *this = QString::fromUtf8(name); }
    void clear() { name_.clear(); }

    // The reference points into this object: it shows later assignments and must not outlive the
    // name.
    operator const QString &() const noexcept { return name_; }
    const QString &text() const noexcept { return name_; }

    bool isEmpty() const noexcept { return name_.isEmpty(); }
    qsizetype size() const noexcept { return name_.size(); }
    qsizetype length() const noexcept { return name_.size(); }
    // The arguments are forwarded untouched, so they select among QString's own overloads, such as
    // one taking a case sensitivity.
    template <typename... A> decltype(auto) contains(A &&...a) const { return name_.contains(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) startsWith(A &&...a) const { return name_.startsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) endsWith(A &&...a) const { return name_.endsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) indexOf(A &&...a) const { return name_.indexOf(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) compare(A &&...a) const { return name_.compare(std::forward<A>(a)...); }
    // With n = -1 the rest of the text is taken: for "profil1", mid(6) gives "1".
    QString mid(qsizetype from, qsizetype n = -1) const { return name_.mid(from, n); }
    QString left(qsizetype n) const { return name_.left(n); }
    QString right(qsizetype n) const { return name_.right(n); }
    QString trimmed() const { return name_.trimmed(); }
    QString toUpper() const { return name_.toUpper(); }
    QString toLower() const { return name_.toLower(); }
    std::string toStdString() const { return name_.toStdString(); }
    QByteArray toUtf8() const { return name_.toUtf8(); }

    friend bool operator==(const ProfileName &a, const ProfileName &b) noexcept { return a.name_ == b.name_; }
    // Only the stored side has been through entered(): raw text that the rule would alter does not
    // equal the name made from it.
    friend bool operator==(const ProfileName &a, const QString &b) noexcept { return a.name_ == b; }
    friend bool operator==(const QString &a, const ProfileName &b) noexcept { return a == b.name_; }
    friend bool operator==(const ProfileName &a, QLatin1StringView b) noexcept { return a.name_ == b; }
    friend bool operator==(const ProfileName &a, const char *b) { return a.name_ == QString::fromUtf8(b); }
    friend bool operator<(const ProfileName &a, const ProfileName &b) noexcept { return a.name_ < b.name_; }
    // The sum is a plain QString; the rule is applied to the whole of it only once it is stored in
    // a ProfileName.
    friend QString operator+(const ProfileName &a, const QString &b) { return a.name_ + b; }
    friend QString operator+(const QString &a, const ProfileName &b) { return a + b.name_; }
    friend QString operator+(const ProfileName &a, const char *b) { return a.name_ + QString::fromUtf8(b); }
    friend QString operator+(const char *a, const ProfileName &b) { return QString::fromUtf8(a) + b.name_; }
    friend QString operator+(const ProfileName &a, QChar b) { return a.name_ + b; }
    friend QString operator+(QChar a, const ProfileName &b) { return a + b.name_; }

private:
    // The rule: entered_profile_name() (core/helpers).
    static QString entered(const QString &name);

    // Written only by the constructors, the assignments and clear(); handing out a mutable
    // reference would let text in past the rule.
    QString name_;
};

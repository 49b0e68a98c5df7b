/*
 * Gives a text class the reading interface of QString without any means of changing it. The class
 * derives from ReadAsText with itself as the parameter; the members reach its string through s(),
 * and the friend operators call its text() directly. Nothing is stored here, so results follow the
 * current text of the object.
 */
#pragma once
#include <QString>
#include <QStringView>

#include <string>
#include <utility>

// The reading side of a text kept in a class of its own that rules how it is written (a
// node's name, a profile's name, an annotation's text): `Text` gives its QString by text(),
// and is read, compared and joined as that QString.
template <typename Text>
class ReadAsText {
public:
    // Hands out a reference into the object, not a copy; it must not outlive the object.
    operator const QString &() const noexcept { return s(); }

    bool isEmpty() const noexcept { return s().isEmpty(); }
    qsizetype size() const noexcept { return s().size(); }
    qsizetype length() const noexcept { return s().size(); }
    QChar at(qsizetype i) const { return s().at(i); }
    // As with QString, front and back need a text that is not empty, and at needs an index inside
    // it.
    QChar front() const { return s().front(); }
    QChar back() const { return s().back(); }
    const QChar *constData() const noexcept { return s().constData(); }
    // The forwarding templates pass on whatever arguments QString's own overloads take, such as a
    // case sensitivity or a start position.
    template <typename... A> decltype(auto) contains(A &&...a) const { return s().contains(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) startsWith(A &&...a) const { return s().startsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) endsWith(A &&...a) const { return s().endsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) indexOf(A &&...a) const { return s().indexOf(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) compare(A &&...a) const { return s().compare(std::forward<A>(a)...); }
    QString mid(qsizetype from, qsizetype n = -1) const { return s().mid(from, n); }
    QString left(qsizetype n) const { return s().left(n); }
    QString right(qsizetype n) const { return s().right(n); }
    // Unlike left and right, which accept an n beyond the size, first and last need n between 0
    // and size(). They return views, which are valid only while the text stays unchanged.
    QStringView first(qsizetype n) const { return QStringView(s()).first(n); }
    QStringView last(qsizetype n) const { return QStringView(s()).last(n); }
    QString trimmed() const { return s().trimmed(); }
    QString toUpper() const { return s().toUpper(); }
    QString toLower() const { return s().toLower(); }
    std::string toStdString() const { return s().toStdString(); }
    QByteArray toUtf8() const { return s().toUtf8(); }

    // Needed beside the mixed forms: for two Text operands those would fit equally well, each by
    // one conversion, and the call would be ambiguous.
    friend bool operator==(const Text &a, const Text &b) noexcept { return a.text() == b.text(); }
    friend bool operator==(const Text &a, const QString &b) noexcept { return a.text() == b; }
    friend bool operator==(const QString &a, const Text &b) noexcept { return a == b.text(); }
    friend bool operator==(const Text &a, QStringView b) noexcept { return a.text() == b; }
    friend bool operator==(const Text &a, QLatin1StringView b) noexcept { return a.text() == b; }
    // Narrow literals are read as UTF-8, so Polish letters compare correctly.
    friend bool operator==(const Text &a, const char *b) { return a.text() == QString::fromUtf8(b); }
    friend bool operator<(const Text &a, const Text &b) noexcept { return a.text() < b.text(); }
    friend QString operator+(const Text &a, const QString &b) { return a.text() + b; }
    friend QString operator+(const QString &a, const Text &b) { return a + b.text(); }
    friend QString operator+(const Text &a, const char *b) { return a.text() + QString::fromUtf8(b); }
    friend QString operator+(const char *a, const Text &b) { return QString::fromUtf8(a) + b.text(); }
    friend QString operator+(const Text &a, QChar b) { return a.text() + b; }
    friend QString operator+(QChar a, const Text &b) { return a + b.text(); }

private:
    // The cast is valid only when Text is the class that derives from this base. text() must
    // return a reference to a string that outlives the call, since a returned temporary would
    // dangle, and must not throw, because the noexcept members would end the program.
    const QString &s() const noexcept { return static_cast<const Text &>(*this).text(); }
};

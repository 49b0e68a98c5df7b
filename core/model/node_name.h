#pragma once
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

// A node's name. Every name written through this class from a text follows one rule, that
// of a name as it comes into the project (entered_node_name(), core/helpers/text_helpers.h):
// whatever road a name takes into a node, it is kept as a saved project gives it back.
// Only the readers of a saved file take a name as it stands there (as_saved).
//
// Names join the profiles of a network: a branch joins the node that bears
// its outlet's name, and an edit hands values over to a node's namesakes. Finding them
// across a large project is kept cheap by an index of the names (node_name_index.h), which
// must learn of every name that changes. So a name is read as a QString but written only
// through this class, which notes every write that may bring a name where there was none
// or another: an assignment of another name, a change in place, and the making of a name
// that is not empty (a node copied or moved into a profile). A copy kept aside (a picture,
// a clipboard) is noted too unless made with copy_aside (below); noted needlessly, it only
// costs the index a rebuild.
class NodeName {
public:
    NodeName() = default;
    NodeName(const QString &name) : name_(entered(name)) { made(); }
    NodeName(const char *name) : name_(entered(QString::fromUtf8(name))) { made(); }
    NodeName(const NodeName &other) : name_(other.name_) { made(); }
    NodeName(NodeName &&other) noexcept : name_(std::move(other.name_)) { made(); }

    // A name copied from another node is taken as it stands: it came in by the rule or from
    // a saved file.
    NodeName &operator=(const NodeName &other)
    {
        set(other.name_);
        return *this;
    }
    NodeName &operator=(NodeName &&other) noexcept
    {
        if (name_ != other.name_) {
            changed();
            // A move leaves the other name as it was: the other node may stand in a profile.
            name_ = other.name_;
        }
        return *this;
    }
    NodeName &operator=(const QString &name)
    {
        set(entered(name));
        return *this;
    }
    NodeName &operator=(const char *name) { return *this = QString::fromUtf8(name); }
    void clear() { set(QString()); }

    // The name as a saved file holds it, with the older mark "*" (see above): for the
    // readers of a saved file only, whose opening then clears the marked nodes' terrain and
    // the mark. Every other writer goes through the rule.
    static NodeName as_saved(const QString &name)
    {
        NodeName out;
        out.set(name);
        return out;
    }
    void set_as_saved(const QString &name) { set(name); }

    operator const QString &() const noexcept { return name_; }
    const QString &text() const noexcept { return name_; }

    bool isEmpty() const noexcept { return name_.isEmpty(); }
    qsizetype size() const noexcept { return name_.size(); }
    qsizetype length() const noexcept { return name_.size(); }
    QChar at(qsizetype i) const { return name_.at(i); }
    QChar front() const { return name_.front(); }
    QChar back() const { return name_.back(); }
    const QChar *constData() const noexcept { return name_.constData(); }
    template <typename... A> decltype(auto) contains(A &&...a) const { return name_.contains(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) startsWith(A &&...a) const { return name_.startsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) endsWith(A &&...a) const { return name_.endsWith(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) indexOf(A &&...a) const { return name_.indexOf(std::forward<A>(a)...); }
    template <typename... A> decltype(auto) compare(A &&...a) const { return name_.compare(std::forward<A>(a)...); }
    QString mid(qsizetype from, qsizetype n = -1) const { return name_.mid(from, n); }
    QString left(qsizetype n) const { return name_.left(n); }
    QString right(qsizetype n) const { return name_.right(n); }
    QStringView first(qsizetype n) const { return QStringView(name_).first(n); }
    QStringView last(qsizetype n) const { return QStringView(name_).last(n); }
    QString trimmed() const { return name_.trimmed(); }
    QString toUpper() const { return name_.toUpper(); }
    QString toLower() const { return name_.toLower(); }
    std::string toStdString() const { return name_.toStdString(); }
    QByteArray toUtf8() const { return name_.toUtf8(); }

    friend bool operator==(const NodeName &a, const NodeName &b) noexcept { return a.name_ == b.name_; }
    friend bool operator==(const NodeName &a, const QString &b) noexcept { return a.name_ == b; }
    friend bool operator==(const QString &a, const NodeName &b) noexcept { return a == b.name_; }
    friend bool operator==(const NodeName &a, QStringView b) noexcept { return a.name_ == b; }
    friend bool operator==(const NodeName &a, QLatin1StringView b) noexcept { return a.name_ == b; }
    friend bool operator==(const NodeName &a, const char *b) { return a.name_ == QString::fromUtf8(b); }
    friend bool operator<(const NodeName &a, const NodeName &b) noexcept { return a.name_ < b.name_; }
    friend QString operator+(const NodeName &a, const QString &b) { return a.name_ + b; }
    friend QString operator+(const QString &a, const NodeName &b) { return a + b.name_; }
    friend QString operator+(const NodeName &a, const char *b) { return a.name_ + QString::fromUtf8(b); }
    friend QString operator+(const char *a, const NodeName &b) { return QString::fromUtf8(a) + b.name_; }
    friend QString operator+(const NodeName &a, QChar b) { return a.name_ + b; }
    friend QString operator+(QChar a, const NodeName &b) { return a + b.name_; }

    // Whether a name has been written (see above) since the last call of unwritten(), which
    // the index makes as it reads the names.
    static bool written() noexcept { return written_.load(std::memory_order_relaxed); }
    static void unwritten() noexcept { written_.store(false, std::memory_order_relaxed); }

    // While one stands, the names written on this thread are not noted: for a copy of a
    // node made or kept aside (copy_aside, assign_aside), which stands in no profile. A copy
    // made of it later is noted.
    class Aside {
    public:
        Aside() noexcept { ++aside_; }
        ~Aside() { --aside_; }
        Aside(const Aside &) = delete;
        Aside &operator=(const Aside &) = delete;
    };

private:
    // The rule of a name that comes into a node: entered_node_name() (core/helpers).
    static QString entered(const QString &name);
    void set(const QString &name)
    {
        if (name_ != name) {
            changed();
            name_ = name;
        }
    }
    void made() noexcept
    {
        if (!name_.isEmpty())
            changed();
    }
    static void changed() noexcept
    {
        // Stored once: the threads of a file reading, naming many nodes, then only read it.
        if (aside_ == 0 && !written_.load(std::memory_order_relaxed))
            written_.store(true, std::memory_order_relaxed);
    }

    QString name_;
    static inline std::atomic<bool> written_{true};
    static inline thread_local int aside_ = 0;
};

// A copy of a node (or of anything holding names) kept aside, not put in a profile: the
// value before an edit, an undo entry's picture. Its names are not noted as written.
template <typename T> T copy_aside(const T &from)
{
    const NodeName::Aside aside;
    return T(from);
}

// The same for a copy kept aside that is written over.
template <typename T> void assign_aside(T &to, const T &from)
{
    const NodeName::Aside aside;
    to = from;
}

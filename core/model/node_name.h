#pragma once
#include "core/helpers/read_as_text.h"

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
class NodeName : public ReadAsText<NodeName> {
public:
    NodeName() = default;
    NodeName(const QString &name) : name_(entered(name)) { made(); }
    NodeName(const char *name) : name_(entered(QString::fromUtf8(name))) { made(); }
    NodeName(const NodeName &other) : ReadAsText(), name_(other.name_) { made(); }
    NodeName(NodeName &&other) noexcept : ReadAsText(), name_(std::move(other.name_)) { made(); }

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

    const QString &text() const noexcept { return name_; }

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

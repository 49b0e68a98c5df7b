#pragma once
#include "core/model/odcinek.h"
#include "files/project/kept_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// What an opened project's file holds, to tell later whether the project now saves
// otherwise: of each profile the place of its section in the file, its section without the
// node columns and a digest of each node's cell values as read; the rest of the file as
// bytes, and the kept lines. A profile whose values are all as read saves as it did; one
// whose values changed is written and its node columns told by the file's own section, as
// the opening read it (never the file as it stands later): by their values, so that a file
// written under the other decimal separator holds what it held.
class SavedFormSnapshot {
public:
    // Takes the open project as just read from the file `plik`, whose bytes were `read`.
    void take(const QString &plik, const QByteArray &read);
    // The same in parts: the file's bytes and the rest of the project now, each profile (by
    // its place) when `take_profiles` is given it, which must be before anything changes it.
    void take_file(const QString &plik, const QByteArray &read);
    // take_file in two: the bytes `read`, of which the check keeps a digest of each profile
    // section's values in their place where every section holds plain numbers (at once with
    // `digest_now`, before the project is put in force; otherwise as each profile is taken),
    // and the rest of the project once it is in force.
    void read_file(const QByteArray &read, bool digest_now = false);
    void take_file(const QString &plik);
    void take_profiles(const std::vector<std::size_t> &places);
    // Lets the file's bytes go once the opening's check is made. A profile whose values
    // moved but save as the file's section does takes its values now as those read; one
    // whose values move later differs.
    void let_go_of_file();

    // Whether project_file_contents(plik) now holds other values than the file.
    bool project_differs(const QString &plik) const;
    // The parts of project_differs and let_go_of_file, for a check made profile by profile
    // between the window's events: whether anything but the profiles' own sections differs
    // (the profiles' number, order, the rest of the file); whether profile `o` at place `i`
    // saves otherwise (as profile_differs); whether it was taken at its place, the project's
    // profiles all taken, and its values moved since (let_go_of_file takes such a profile
    // again where it saves as the file's section); and the file let go.
    bool rest_differs(const QString &plik) const;
    bool profile_differs_at(std::size_t i, const odcinek &o) const;
    bool values_moved_at(std::size_t i, const odcinek &o) const;
    void drop_file();
    // Whether profile `o` saves otherwise (profile_saved_form) than the profile of its
    // `idp` did in the file; true where the file held none.
    bool profile_differs(const odcinek &o) const;

private:
    struct Profile {
        uint16_t idp = 0;
        int index = 0;       // its section's number in the file
        QByteArray section;  // without the node-column lines, written as p1
        std::vector<std::size_t> nodes; // a digest of each node's cell values
    };
    static Profile profile_of(const odcinek &o, int index);
    // Whether the profile taken as `taken` now writes other values or another section than
    // the file holds.
    bool differs(const Profile &taken, const odcinek &o) const;
    // The file's own section "[p<index>]", up to the next section; empty where it has none
    // (or the file was let go).
    QByteArrayView file_section(int index) const;
    // The digests of the file's sections `indices` not yet made; the file let go once all are.
    void digest_sections(const std::vector<std::size_t> &indices);
    void release_file();

    QByteArray file_;
    // Of each profile section by its number, a digest of the values of its node columns
    // (node_columns_digest); used in place of the file's bytes where every section has one.
    std::vector<std::optional<std::size_t>> file_digests_;
    std::vector<char> digested_; // by number: 0 not yet, 1 made or no section, 2 not plain
    bool by_digest_ = false;
    // Where each profile section lies in the file (offset, length), by its number: found at
    // the first look at a section.
    mutable std::optional<std::vector<std::pair<qint64, qint64>>> sections_;
    mutable std::mutex sections_lock_;
    std::vector<Profile> profiles_;
    QByteArray tail_;
    KeptLines kept_;
};

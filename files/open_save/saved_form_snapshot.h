#pragma once
#include "core/model/odcinek.h"
#include "files/project/kept_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the open project saves as (project_file_contents) at one moment, held so that it is
// told later whether the project saves otherwise: of each profile a digest of the values
// it writes and a digest of its section as written, the rest of the file as bytes, and the
// kept lines. A profile whose values are as taken saves as it did; only one whose values
// changed is written again, to be told by its text.
class SavedFormSnapshot {
public:
    // Takes the open project's form; `plik` is the file it is meant for (as for
    // project_file_contents).
    void take(const QString &plik);

    // Whether project_file_contents(plik) now differs from what it was when taken.
    bool project_differs(const QString &plik) const;
    // Whether profile `o` saves otherwise (profile_saved_form) than the profile of its
    // `idp` taken; true where none was taken.
    bool profile_differs(const odcinek &o) const;

private:
    // A profile's section as written (as p1): the digest of the values it writes, and its
    // size and a digest of its bytes.
    struct Profile {
        uint16_t idp = 0;
        std::size_t values = 0;
        qsizetype size = 0;
        std::size_t text = 0;
        std::size_t text2 = 0;
    };
    static Profile profile_of(const odcinek &o);
    static bool differs(const Profile &taken, const odcinek &o);

    std::vector<Profile> profiles_;
    QByteArray tail_;
    KeptLines kept_;
};

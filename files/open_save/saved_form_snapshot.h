#pragma once
#include "core/model/odcinek.h"
#include "files/project/kept_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the open project saves as (project_file_contents) at one moment, held so that it is
// told later whether the project saves otherwise: a digest of each profile's section as it
// is written, the rest of the file as bytes, and the kept lines. A profile's section is
// written again to be told; none is held.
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
    // A profile's section as written (as p1): its size and a digest of its bytes.
    struct Profile {
        uint16_t idp = 0;
        qsizetype size = 0;
        std::size_t digest = 0;
        std::size_t digest2 = 0;
        // Alike where the sections are, whichever profile they belong to.
        bool operator==(const Profile &o) const
        {
            return size == o.size && digest == o.digest && digest2 == o.digest2;
        }
    };
    static Profile profile_of(const odcinek &o);

    std::vector<Profile> profiles_;
    QByteArray tail_;
    KeptLines kept_;
};

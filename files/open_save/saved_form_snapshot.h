#pragma once
#include "core/model/odcinek.h"
#include "files/project/kept_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the open project saves as (project_file_contents) at one moment, held so that it is
// told cheaply whether the project saves otherwise later, without writing the file twice:
// the values of each profile's node cells, the rest of each profile section and of the
// file as bytes, and the kept lines. A cell's text is made only where its value changed.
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
    // The node cells of a profile, node by node in the order of node_columns, each kind of
    // value in an array of its own.
    struct NodeCells {
        std::size_t nodes = 0;
        std::vector<dwie_wart> pairs;
        std::vector<double> reals;
        std::vector<long long> wholes;
        std::vector<QString> texts;
    };
    struct Profile {
        uint16_t idp = 0;
        QByteArray section; // without the node-column lines, written as p1
        NodeCells cells;
    };
    static Profile profile_of(const odcinek &o);
    static bool differs(const Profile &taken, const odcinek &o);

    std::vector<Profile> profiles_;
    QByteArray tail_;
    KeptLines kept_;
};

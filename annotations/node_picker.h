#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

// The node picker "Wybierz węzeł" (`Ttcopy`): the user chooses one node of any profile.
// What its OK does depends on the window showing when it opens:
// - crossing: the crossings editor; the crossing of the editor's cursor row is placed at
//   the chosen node of its own profile, or linked to the chosen node of another profile
//   (with the twin crossing there on request);
// - manhole: the project manhole list; the chosen node gets that manhole;
// - copy: otherwise (the main window's "Wklej z..." and the node paste with an empty node
//   clipboard); the chosen node's data go into the current node or a new one.
// This is the dialog's state; the window is annotations/ui/ttcopy.h.
struct Ttcopy {
    enum class Mode { crossing, manhole, copy };

    Mode mode = Mode::copy;
    QStringList lb_ProfileList;      // profile names, item i = profile i
    int profile = -1;                // selected profile item
    QStringList lb_NodeList;         // node captions of the selected profile
    int node = -1;                   // selected node item
    bool cb_Copy2NewNode = false;    // copy mode: into a new node
    QString e_DistanceToCrossing = QStringLiteral("0"); // crossing mode; keeps its text between uses
    int manhole = -1;                // manhole mode: the manhole selected in the list

    // Fills the lists for the mode: the profile of the main window's selected tab (profile
    // `shown_profile`), its nodes, and in crossing mode the crossing's present link.
    void FormShow(Mode m, int shown_profile);
    // Another profile chosen: its nodes.
    void lb_ProfileListChange(int p);
    // OK: does the mode's job. False when the dialog stays open (a distance that is no
    // number: reported, nothing written).
    bool ok();
};

extern Ttcopy tcopy;

#pragma once
#include "geometry/point3d.h"

#include <QString>
#include <cstdint>

// Automatic crossings and plot boundaries: where the plan lines of two profiles cross,
// annotations are added with the automatic flag set; and the automatic ones removed.

// The intersection of the segment o1p-o1k with the segment o2p-o2k; z is 1.0 when they
// intersect (end points included), else 0. A segment counts as vertical (horizontal)
// when its two x (y) values agree at 8 decimals, and the intersection is snapped onto
// such a segment's line. Parallel and collinear segments, and a segment of no length
// (vertical and horizontal at once), never intersect.
Point3D punkt_przec_dwoch_odc(double o1px, double o1py, double o1kx, double o1ky, double o2px, double o2py,
                              double o2kx, double o2ky);

// True when the profiles carry plan coordinates: the project has two or more profiles and
// some node of a profile of two or more nodes stands in plan (core/queries/plan_points.h).
// Without them the searches below work on the nodes' places in the last drawing of the
// network scheme (`dx`, `dy`), which the caller has the scheme drawing make first; a
// distance d there is d x S x 10^u / 100000 m (S the scheme's X scale denominator of the
// options, u the index of the drawing unit, mm = 0).
bool uses_plan_coordinates();

// What the DXF crossing import gives the crossings it adds: the medium list's text
// ("gaz" or "gaz|1.2", the depth after the "|") and the depth field ("" or "0": none).
struct DxfCrossingDefaults {
    QString medium;
    QString depth;
};

// Adds crossings where the plan lines of profiles of different network types cross.
// Every profile that belongs to the project (`przed_importem` 1) is paired once with each
// other profile; with `dxf` (the DXF crossing import) only with the import's own
// profiles (`przed_importem` 0), and the crossings then carry no link but the import's
// medium and depth; without it each crossing point gets a linked crossing in both
// profiles. A point where an automatic crossing with the same link lies within 0.01 m
// already is passed over, so a second run adds nothing. The crossings refer to the node
// at the start of the crossed segment with the distance from it (m, 0.01); the angle is
// that between the two lines. The lines are those of the plan, or of the scheme in a
// project without plan coordinates (uses_plan_coordinates). Tells the result in the status bar ("msg_CrossingsAdded")
// and returns the number of crossing points added.
int auto_dodaj_kolizje(bool z_dxf, const DxfCrossingDefaults &defaults = {});

// The same for plot boundaries: each project profile against the DXF boundary import's
// own profiles, whatever their network types; one boundary per point, without texts
// ("msg_BoundariesAdded"). A point where an automatic boundary lies within 0.01 m already
// is passed over.
int auto_dodaj_granice(bool z_dxf);

// Which annotations a removal command deletes.
enum class AutoAnnotationKind { crossings, boundaries };

// The removal commands: asks first (Yes, No); on Yes deletes every annotation of the kind
// with the automatic flag, in every profile (`whole_project`) or in the active one, and
// shows how many when there were any. Returns the number deleted.
int remove_automatic_annotations(AutoAnnotationKind kind, bool whole_project);

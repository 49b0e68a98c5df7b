#pragma once
#include "core/records/plan_point.h"
#include "geometry/point2d.h"

#include <QString>
#include <cstdint>
#include <vector>

// What the drawing preview decides without its window: the coordinates text, the zoom
// limits and the reduction of large plan coordinates while the scheme is made.

// " x: " x, a line break, " y: " y; each rounded to eight significant digits and shown with
// three decimals and the system separator (exponent form beyond eight digits before the
// point).
QString coordinates_text(Point2D p);

// 10^k for the options' drawing unit k ("mm" = 0 when none is chosen).
double drawing_unit_factor();

// Zooming in stops at 1000 pixels per millimetre of drawing, zooming out at 0.00001: the
// preview fits the view instead.
bool zoom_in_allowed(double xscale);
bool zoom_out_allowed(double xscale);

// While the scheme view is made, plan coordinates beyond 10^7 m lose their whole tens of
// millions (those of the first node of the first profile) so that the drawing keeps its
// precision. The reduction lasts as long as this object and is undone on every path out,
// also when the make throws. Undoing it gives every node the coordinates it held before,
// to the last bit: a shift there and back is not exact where a node lies orders of
// magnitude from the first one (a line read from a drawing in millimetres beside survey
// points), and a look at the scheme would have moved them.
class SchemeCoordinateReduction {
public:
    // Reduces when `scheme_view` and the first profile has nodes.
    explicit SchemeCoordinateReduction(bool scheme_view);
    ~SchemeCoordinateReduction();
    SchemeCoordinateReduction(const SchemeCoordinateReduction &) = delete;
    SchemeCoordinateReduction &operator=(const SchemeCoordinateReduction &) = delete;

    int64_t hx() const { return hx_; }
    int64_t hy() const { return hy_; }
    // Whether any coordinate was reduced (the node grid is refreshed afterwards).
    bool reduced() const { return hx_ != 0 || hy_ != 0; }

private:
    void reduce();
    void restore();

    int64_t hx_ = 0;
    int64_t hy_ = 0;
    // Each profile's node points as they were before the reduction.
    std::vector<std::vector<PlanPoint>> kept_;
};

// The tens of millions of a coordinate beyond 10^7 in absolute value: the leading digits
// of its integer text before the last seven (12345678 gives 1, -23456789 gives -2); 0 for
// smaller values.
int64_t tens_of_millions(double coordinate);

// The view or hide button pressed last; emptied when a project is opened, so that the
// first button after it fits the view.
extern QString ostatni_przycisk_podgladu;

// The band menu of the preview: one item per band of the table under the profile, in band
// order, with the band's title and whether it is shown.
struct BandMenuItem {
    QString caption;
    bool checked = false;
};
std::vector<BandMenuItem> pm_TableContentItems();
// Shows or hides band `index` and saves the choice ("close" keys) into the settings file
// in use. False for an index outside the band list.
bool pm_TableContentToggle(int index);

#pragma once
#include "geometry/point2d.h"

#include <cstdint>
#include <vector>

struct odcinek;

// The frame the network scheme is laid out in: the whole tens of millions of the first
// profile's first node taken off every plan coordinate the scheme reads, so that a network
// surveyed in a national grid of metres, or read from a drawing in millimetres, is laid out
// near the origin and keeps the drawing's precision. The nodes keep their coordinates: the
// readers of the scheme (its walk and the tags of its labels) read a node's plan point less
// `origin()`.
struct SchemeFrame {
    int64_t hx = 0; // tens of millions (10^7 m) taken off X
    int64_t hy = 0; // and off Y

    bool reduced() const { return hx != 0 || hy != 0; }
    Point2D origin() const { return {double(hx) * 1e7, double(hy) * 1e7}; }
};

// The tens of millions of a coordinate beyond 10^7 in absolute value: the leading digits
// of its integer text before the last seven (12345678 gives 1, -23456789 gives -2); 0 for
// smaller values.
int64_t tens_of_millions(double coordinate);

// The frame of the scheme of `profiles`: X and Y each by the tens of millions of the first
// node of the first profile, none when that profile has no nodes.
SchemeFrame scheme_frame_of(const std::vector<odcinek> &profiles);

#pragma once
#include "geometry/point3d.h"

#include <cstddef>
#include <memory>

// The vertex array of an entity: n consecutive points; the owner keeps n beside it.
using pointlist = Point3D[];
using ppointlist = std::unique_ptr<pointlist>;

// A block of n points (value-initialised to the origin); n = 0 gives no block.
ppointlist alloc_points(std::size_t n);
// Releases the block and clears the reference.
void free_points(ppointlist &points);

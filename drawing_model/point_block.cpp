/*
 * Allocates and releases the vertex blocks that entities own.
 */
#include "drawing_model/point_block.h"

ppointlist alloc_points(std::size_t n)
{
    if (n == 0)
        return nullptr;
    return std::make_unique<Point3D[]>(n);
}

void free_points(ppointlist &points) { points.reset(); }

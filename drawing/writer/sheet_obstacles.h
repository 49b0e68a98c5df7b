#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

class DXF_Entity;

// What one profile of the sheet shows, kept while the profile is drawn so that the texts
// placed afterwards (the node descriptions standing on the band table) stay clear of it:
// every line and polyline edge as it runs, every other entity as its box. A text's box is
// its height across and a generous 0.6 of its height for each character along.
class SheetObstacles {
public:
    // Forgets what was kept. The index cuts the sheet into strips `strip` drawing units wide.
    void clear(double strip);
    // Keeps what entity e shows.
    void add(const DXF_Entity &e);
    // The lowest y of anything kept that shows strictly between x0 and x1 and rises above
    // y `from`: `from` itself where something stands on it or crosses it there; +inf when
    // nothing shows.
    double lowest_above(double x0, double x1, double from) const;

private:
    // A line from (x0, y0) to (x1, y1), or the box of those corners.
    struct Piece {
        double x0, y0, x1, y1;
        bool line;
    };
    void keep(const Piece &p);
    void line(double ax, double ay, double bx, double by);
    void box(double ax, double ay, double bx, double by);
    int64_t strip_of(double x) const;

    std::vector<Piece> pieces_;
    std::unordered_map<int64_t, std::vector<uint32_t>> strips_;
    double strip_ = 1.0;
};

/*
 * Paints a command's picture by offering the icon to a chain of group functions, each a switch
 * over the icons it knows. A group that knows the icon draws it and returns true, which ends the
 * chain; otherwise it returns false without having touched the painter. Pictures are composed from
 * the shared glyphs plus a few shapes of their own, in coordinates of the 24 x 24 square with y
 * growing downwards. Later shapes cover earlier ones, so the order of calls within a case is part
 * of the picture.
 */
#include "mainwindow/commands/ui/icon_drawing.h"

#include "mainwindow/commands/ui/icon_glyphs.h"

#include <QPainter>

namespace {

using I = ActionIcon;

bool draw_project_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    case I::New: document(p, QRectF(4, 2, 14, 19)); plus(p, {17, 17}, 4); return true;
    case I::Open: folder(p); return true;
    case I::Save: floppy(p); return true;
    case I::ProjectData:
        document(p, QRectF(4, 2, 15, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QPointF(11.5, 13), 5.5, 5.5);
        // The text box has its centre at (11.5, 13), the centre of the disc, so moving one means
        // moving the other.
        badge_text(p, QRectF(6, 7.5, 11, 11), "i", paper, 10);
        return true;
    case I::Print:
        // Painted from back to front: the body starts at y = 9 and hides the foot of the rear
        // sheet, which ends at 10, and the front sheet then covers the lower part of the body.
        document(p, QRectF(7, 2, 10, 8));
        p.setPen(QPen(ink, 1.2));
        p.setBrush(grey.lighter(130));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(6, 15, 12, 7));
        return true;
    case I::Exit:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(brown.lighter(120));
        p.drawRect(QRectF(3, 2, 11, 20));
        // The arrow starts inside the door and ends at x = 22, well past the door's right edge at
        // 14.
        arrow(p, {9, 12}, {22, 12}, red);
        return true;
    default: return false;
    }
}

bool draw_tool_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    case I::Statistic:
        p.setPen(QPen(ink, 1.2));
        p.drawLine(QPointF(2, 21), QPointF(22, 21));
        // Top plus height is 21 for each bar (11 + 10, 5 + 16, 14 + 7), which keeps them all
        // standing on the base line.
        p.setBrush(blue); p.drawRect(QRectF(4, 11, 4, 10));
        p.setBrush(green); p.drawRect(QRectF(10, 5, 4, 16));
        p.setBrush(red); p.drawRect(QRectF(16, 14, 4, 7));
        return true;
    case I::Templates: two_pages(p); return true;
    case I::Calculation:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(grey.lighter(140));
        p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
        p.setBrush(QColor(200, 230, 200));
        p.drawRect(QRectF(7, 5, 10, 4));
        p.setBrush(ink);
        // Nine keys in steps of 3.5 across and 3.3 down. The last one starts at (14.5, 18.1) and
        // ends at (16.5, 19.9), still inside the body, whose lower edge is at 22.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(7.5 + c * 3.5, 11.5 + r * 3.3, 2, 1.8));
        return true;
    case I::Configuration:
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        // Eight teeth, 45 degrees apart. Each turn is made about the centre (12, 12) and undone by
        // restore(); without that, the shifts and angles would add up from tooth to tooth.
        for (int i = 0; i < 8; ++i) {
            p.save(); p.translate(12, 12); p.rotate(45.0 * i);
            p.drawRect(QRectF(-2, -10.5, 4, 5)); p.restore();
        }
        // A tooth reaches from 5.5 to 10.5 units off the centre. The disc of radius 7.5 covers the
        // inner ends, so 3 units of each tooth show.
        p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
        p.setBrush(paper);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        return true;
    case I::Help:
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        badge_text(p, QRectF(2, 2, 20, 20), "?", paper, 15);
        return true;
    default: return false;
    }
}

bool draw_check_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    case I::Warnings:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(yellow);
        p.drawPolygon(QPolygonF{{12, 2}, {22.5, 21}, {1.5, 21}});
        // The box is centred at y = 14, below the middle of the square, where the triangle is wide
        // enough for the sign.
        badge_text(p, QRectF(2, 7, 20, 14), "!", ink, 13);
        return true;
    case I::UserWarnings:
        document(p, QRectF(3, 2, 14, 19));
        p.setPen(QPen(green, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{10, 14}, {14, 19}, {22, 8}});
        return true;
    case I::Panel:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawRect(QRectF(2, 3, 20, 18));
        p.setBrush(light_blue);
        // Shares the right edge of the window frame: 15 + 7 equals 2 + 20.
        p.drawRect(QRectF(15, 3, 7, 18));
        return true;
    case I::SewageTreatmentPlant:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(215, 215, 220));
        p.drawRect(QRectF(3, 6, 18, 15));
        p.setBrush(light_blue);
        p.drawRect(QRectF(5, 12, 14, 7));
        arrow(p, {0, 9}, {6, 9}, blue, 3);
        return true;
    default: return false;
    }
}

bool draw_edit_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    // Both directions use one drawing; the flag false mirrors it.
    case I::Undo: curved_arrow(p, true); return true;
    case I::Redo: curved_arrow(p, false); return true;
    case I::Cut: scissors(p); return true;
    case I::Copy: two_pages(p); return true;
    case I::Paste: clipboard(p); return true;
    case I::Search: magnifier(p, {10, 10}, 6.5); return true;
    case I::AdjustColWidths:
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(3, 3), QPointF(3, 21));
        p.drawLine(QPointF(21, 3), QPointF(21, 21));
        // Both arrows start in the middle and stop at x = 5 and x = 19, two units short of the
        // lines they point at.
        arrow(p, {12, 12}, {5, 12}, blue, 3.5);
        arrow(p, {12, 12}, {19, 12}, blue, 3.5);
        return true;
    default: return false;
    }
}

bool draw_node_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    // Inserting and adding differ only in layout: here the plus is to the left of the node, in the
    // next case to its right.
    case I::NodeInsert: node_on_line(p, {14, 15}); plus(p, {6, 6}, 4); return true;
    case I::NodeAdd: node_on_line(p, {8, 15}); plus(p, {18, 6}, 4); return true;
    case I::NodeDelete: node_on_line(p, {12, 15}); cross(p, {18, 6}, 3.5); return true;
    // The node sits at (7, 7) in this case and the next two because small() fills the lower right
    // part, from about 11 onwards.
    case I::NodeCut: node_on_line(p, {7, 7}); small(p, scissors); return true;
    case I::NodeCopy: node_on_line(p, {7, 7}); small(p, two_pages); return true;
    case I::NodePaste: node_on_line(p, {7, 7}); small(p, clipboard); return true;
    case I::Interpolation: {
        QPen dashed(blue, 1.6, Qt::DashLine);
        p.setPen(dashed);
        // The dashed line goes first so that the filled circles cover it. The pale circle at (12,
        // 12) is the exact midpoint of the ends (4, 17) and (20, 7): the value found between two
        // known ones.
        p.drawLine(QPointF(4, 17), QPointF(20, 7));
        p.setPen(QPen(ink, 1.2));
        p.setBrush(brown);
        p.drawEllipse(QPointF(4, 17), 2.6, 2.6);
        p.drawEllipse(QPointF(20, 7), 2.6, 2.6);
        p.setBrush(paper);
        p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
        return true;
    }
    case I::ObjectEdit:
        // The pencil stroke must follow the glyph, since it is laid across its lower right side.
        sump(p);
        p.setPen(QPen(yellow.darker(120), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 20), QPointF(22, 10));
        return true;
    default: return false;
    }
}

bool draw_profile_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    case I::ProfileNew: profile(p); plus(p, {18, 5}, 4); return true;
    case I::ProfileDelete: profile(p); cross(p, {18, 5}, 3.5); return true;
    // The glyphs of this case and the next two are also used by draw_hide_icon, so a change to one
    // of them alters both the plain and the struck-out picture.
    case I::Crossing: crossing(p); return true;
    case I::ProtectingTubes: tube(p); return true;
    case I::CrossSections: trench(p); return true;
    case I::TerrainDescription:
        p.setPen(QPen(brown, 1.8));
        p.drawPolyline(QPolygonF{{2, 18}, {8, 15}, {14, 18}, {22, 16}});
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(4, 5), QPointF(20, 5));
        p.drawLine(QPointF(4, 9), QPointF(15, 9));
        return true;
    case I::Ordinates:
        p.setPen(QPen(brown, 1.8));
        p.drawLine(QPointF(2, 20), QPointF(22, 20));
        // The arrow rises from the ground line at y = 20; the short lines to its right stand for
        // written values.
        arrow(p, {12, 20}, {12, 5}, blue, 4);
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(14, 8), QPointF(21, 8));
        p.drawLine(QPointF(14, 12), QPointF(19, 12));
        return true;
    case I::BoundaryDescription: boundary(p); return true;
    case I::Sumps: sump(p); return true;
    default: return false;
    }
}

bool draw_preview_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    case I::DrawOpenCad:
        document(p, QRectF(3, 2, 15, 20));
        p.setPen(QPen(blue, 1.6));
        p.setBrush(light_blue);
        p.drawPolygon(QPolygonF{{9, 20}, {22, 20}, {22, 8}});
        return true;
    // The lens spans 3 to 17 on both axes, so a sign reaching 3.5 from (10, 10) stays inside it.
    // The ink colour is passed to replace the default green of plus and red of minus.
    case I::ZoomIn: magnifier(p, {10, 10}, 7); plus(p, {10, 10}, 3.5, ink); return true;
    case I::ZoomOut: magnifier(p, {10, 10}, 7); minus(p, {10, 10}, 3.5, ink); return true;
    case I::ZoomPrevious: magnifier(p, {10, 10}, 7); arrow(p, {14, 10}, {5, 10}, ink, 3.5); return true;
    case I::ZoomReset:
        magnifier(p, {10, 10}, 7);
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::NoBrush);
        // Centred on the lens: 6.5 + 7 / 2 = 10. Its corners lie about 4.95 from the centre,
        // inside the radius of 7.
        p.drawRect(QRectF(6.5, 6.5, 7, 7));
        return true;
    case I::PreviewOnOff:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawRect(QRectF(2, 2, 14, 12));
        p.setBrush(light_blue);
        // Drawn second so that it covers the lower right corner of the first window.
        p.drawRect(QRectF(8, 9, 14, 12));
        return true;
    case I::PreviewProfile: profile(p); return true;
    case I::PreviewScheme: scheme(p); return true;
    case I::PreviewSump: sump(p); return true;
    case I::PreviewCrossSection: trench(p); return true;
    default: return false;
    }
}

// Unlike the other groups, the cases here break instead of returning, to share the stroke at the
// end. The default must return before that stroke, or an icon of another group would get a slash
// painted over it.
bool draw_hide_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    case I::HideCrossing: crossing(p); break;
    case I::HideProtectingPipes: tube(p); break;
    case I::HideCrossSections: trench(p); break;
    case I::HideBoundaryDesc: boundary(p); break;
    case I::HidePageBorders: page_borders(p); break;
    case I::WithoutInfoTable: grid_page(p, QRectF(3, 5, 18, 14)); break;
    default: return false;
    }
    slash(p);
    return true;
}

bool draw_info_table_icon(QPainter &p, ActionIcon icon)
{
    using namespace glyph;
    switch (icon) {
    // The grid ends at (19, 18), so the plus at (18, 18) overlaps its corner as a badge and has to
    // be drawn after it.
    case I::TemplateNew: grid_page(p, QRectF(2, 4, 17, 14)); plus(p, {18, 18}, 4); return true;
    case I::TemplateOpen: folder(p); return true;
    case I::TemplateSave: floppy(p); return true;
    case I::TextboxInsert: text_box(p); plus(p, {18, 18}, 4); return true;
    case I::TextboxDelete: text_box(p); cross(p, {18, 18}, 3.5); return true;
    case I::TitleList:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setPen(QPen(blue, 1.8));
        for (double y : {7.0, 11.0, 15.0})
            p.drawLine(QPointF(6, y), QPointF(18, y));
        return true;
    case I::TextboxMove:
        // Four arrows leave the centre, each ten units long, and together form the move cross.
        arrow(p, {12, 12}, {12, 2}, ink, 3.5); arrow(p, {12, 12}, {12, 22}, ink, 3.5);
        arrow(p, {12, 12}, {2, 12}, ink, 3.5); arrow(p, {12, 12}, {22, 12}, ink, 3.5);
        return true;
    case I::TextboxResize:
        p.setPen(QPen(grey, 1.2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 3, 18, 18));
        // The tips stop one unit inside the frame, on the diagonal from the upper left to the
        // lower right corner.
        arrow(p, {12, 12}, {4, 4}, ink, 3.5); arrow(p, {12, 12}, {20, 20}, ink, 3.5);
        return true;
    case I::Left: arrow(p, {20, 12}, {4, 12}, blue, 6); return true;
    case I::Right: arrow(p, {4, 12}, {20, 12}, blue, 6); return true;
    case I::Up: arrow(p, {12, 20}, {12, 4}, blue, 6); return true;
    case I::Down: arrow(p, {12, 4}, {12, 20}, blue, 6); return true;
    case I::Times10: badge_text(p, QRectF(0, 0, 24, 24), "x10", ink, 10); return true;
    default: return false;
    }
}

} // namespace

// Tries the groups in turn until one accepts the icon. ActionIcon::None, or a value without a
// case, draws nothing, so a new icon needs a case in one of the groups. The painter is not saved
// here: its pen, brush, font and antialiasing hint may be changed afterwards, while its
// transformation is as before.
void draw_action_icon(QPainter &p, ActionIcon icon)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The list holds plain function pointers, so a group added to it must have the same signature
    // as the others.
    for (auto draw : {draw_project_icon, draw_tool_icon, draw_check_icon, draw_edit_icon,
                      draw_node_icon, draw_profile_icon, draw_preview_icon, draw_hide_icon,
                      draw_info_table_icon})
        if (draw(p, icon))
            return;
}

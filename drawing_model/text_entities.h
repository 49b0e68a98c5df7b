#pragma once
#include "drawing_model/simple_entities.h"

// TEXT: p1 is the insertion point.
class Text_ : public Point_ {
public:
    double h = 0.0;    // height in drawing units (group 40)
    double szer = 0.0; // width factor (group 41)
    int obr = 0;       // rotation in whole degrees, counter-clockwise (group 50)
    QString textstr;   // group 1
    Point3D align_pt;  // alignment point (11/21/31); p when none was given
    int hor_align = 0; // 0 left, 1 centred, 2 right (group 72)

    Text_(Point3D OCSaxis, Point3D p, Point3D ap, const QString &ss, double height, double szerok, int col, int ha,
          int obrot);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Text_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    // Draws t with the entity's position, height, width factor, alignment, rotation and colour. The
    // height is measured without the block and object transforms; a height that maps to no
    // pixel draws nothing.
    void calcText(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS, const QString &t) const;

protected:
    // The groups of a TEXT after the head, with `value` as group 1.
    void write_text_groups(DxfSink &file, const QString &layer, const QString &value) const;
};

// ATTRIB: a text with a tag, drawn only when visible.
class Attrib_ : public Text_ {
public:
    QString tagstr;
    bool visible = true; // bit 0 of the flags (group 70) clear

    Attrib_(Point3D OCSaxis, Point3D p, Point3D ap, const QString &ss, const QString &tag, int flag70, int flag72,
            double height, int col);

    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Attrib_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
};

// ATTDEF: an attribute definition with a prompt; never drawn.
class Attdef_ : public Attrib_ {
public:
    QString promptstr;

    Attdef_(Point3D OCSaxis, Point3D p, Point3D ap, const QString &ss, const QString &tag, const QString &prompt,
            int flag70, int flag72, double height, int col);

    void Draw(Canvas &, const coord_convert &, pMatrix) override {}
    QString class_name() const override { return QStringLiteral("Attdef_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
};

// What calcText draws for a text: "%%d" as "°", then "%%p" as "±" (any letter case), then
// "\U+2030" as "‰"; other codes stay.
QString text_as_drawn(const QString &t);

// The font a TEXT of height h is drawn in on the preview and on paper is h × this high (its
// em, Qt's pixel size), in the face of text_face(). The profile sheet lays a description's
// lines out by the same measure, so that what it laid out fits where it is drawn.
inline constexpr double text_em_per_height = 1.3;

// The face the drawing's texts are measured in by the writer and drawn in by the preview
// and the printer ("arial" until the writer sets the drawing's face). Either may be called
// on any thread.
QString text_face();
void set_text_face(const QString &face);

#pragma once
#include "geometry/point3d.h"

#include <QChar>
#include <QString>

#include <memory>

// A text of the drawing with the style of its text class. Handled by value.
struct tekst {
    QString tresc;              // the text; line breaks inside it are "\P"
    uint8_t staly_bok = 0;      // 1: keep the offsets when descriptions are on the right
    uint8_t znacznik = 0;       // flag of the rearrangement of collected texts
    uint8_t pierwsza_linia = 0; // collected lines: 1 on a text's first line
    uint8_t przesuniety = 0;    // flag of the rearrangement of collected texts
    double odstep_od = 0.0;     // offset of the near edge from the reference line
    double odstep_do = 0.0;     // offset of the far edge
    double wysokosc = 0.0;      // height factor: grid height / 100 (times jedn_na_metr_x)
    uint16_t kolor_tekstu = 0;  // colour index
    double szerokosc = 0.0;     // width factor
    double pozycja = -1.0;      // x of the anchor of a collected text; -1 = not collected
    double pozycja_2 = 0.0;     // y of the anchor of a collected text
    double pozycja_robocza = 0.0;
    QString warstwa_tekstu;     // layer
    QChar rodzaj_elementu;      // band value of 'g' boundary, 'k' crossing, 'l' planned
                                // crossing, 'o' tube, 't' terrain description; else a node
};

// What the writer measures texts with: a font of a pixel height and a face, as the
// preview panel's canvas has it. The font set last stays for the next measurement.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual void set_font(int pixel_height, const QString &face) = 0;
    virtual double text_height(const QString &text) const = 0;
    virtual double text_width(const QString &text) const = 0;
};

// A measurer of one drawing run's own (DrawingRun::miara): the preview's font
// (QFontMetrics) while a GUI application runs, else a fixed measure (see
// FixedTextMeasurer). No font outlives its run.
std::unique_ptr<TextMeasurer> run_text_measurer();

// A measure without fonts: every character is 0.5 of the font height wide, and a text is
// the font height high. Tests use it; the program uses it where no GUI runs.
class FixedTextMeasurer : public TextMeasurer {
public:
    void set_font(int pixel_height, const QString &face) override;
    double text_height(const QString &text) const override;
    double text_width(const QString &text) const override;
    int height() const { return height_; }
    QString face() const { return face_; }

private:
    int height_ = 0;
    QString face_;
};

// The text styles themselves (DrawingRun::teksty) and the placement beside a reference
// (DrawingRun::wspl_a) belong to a drawing run, which collects the texts.

#pragma once
#include <QString>
#include <optional>
#include <vector>

struct odcinek;

// The drawing-wide layout values a drawing run works out before the writer runs: the
// bands shown because some profile holds their data, the width of the band table's title
// column, the gap between profiles and the horizontal scale that fits the printer page.

// Measures a band title as the preview panel's canvas would draw it: its width in pixels
// at the font size given in points.
class TitleMeasure {
public:
    virtual ~TitleMeasure() = default;
    virtual double text_width(const QString &text, int point_size) const = 0;
};

// QFontMetricsF of the application's default face; needs a QGuiApplication.
class FontTitleMeasure : public TitleMeasure {
public:
    double text_width(const QString &text, int point_size) const override;
};

// Sets `znacznik` (shown automatically in this run) on the band of each key some
// profile holds data for: "teren_proj", "teren_opis", "linia", "linia2" and "kat" as the
// options' automatic-band boxes allow, "skala" always. A key that no band carries sets
// nothing; no flag is cleared here.
void mark_automatic_bands();

// A band title as it is drawn: "@slope_unit" as "%", "@flow_unit" as the options' flow
// units ("m3/h").
QString band_title_text(const QString &opis);

// The width of the title column in centimetres of paper: the option
// `opcja_TableTitleColumnWidth` / 10 when set, else the widest drawn band title, as the
// sheet prints it (in the language in force, "@r" as its pipe-ordinate word), measured
// at the profile-text size and width factor of the options' font grid, times 0.0125,
// kept within 4 .. 12. Sets *width_factor to that font's width factor (percent / 100).
float title_column_width(const TitleMeasure &measure, float *width_factor);

// The gap between profiles in millimetres of paper: `opcja_odstep` (lowered to 100 in the
// options when larger), plus the title column when it is drawn before every profile.
int profile_gap(float title_column_cm);

// The horizontal profile scale that makes the drawn `profiles` (a drawing's look at the
// project, whose drawing positions are worked out at each scale tried) fit a page of
// page_width_mm: steps of the options' scale step are tried from the step itself up to
// 5000, and the first that fits stays in the options' scale cell for the drawing (which
// sets the user's scale back once it is written). When none fits the scale becomes "500".
// A page that cannot even hold the title column and the gaps leaves the scale as it is
// (unless the step itself is 5000 or more: "500"). Returns whether a fitting scale was
// found.
bool fit_to_page(std::vector<odcinek> &profiles, double page_width_mm, float title_column_cm, int gap_mm);

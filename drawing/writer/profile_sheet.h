#pragma once
#include <QChar>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct DrawingRun;
struct TopcjeState;
struct odcinek;

// The coordinate mapping of the profile sheet (its run state, shared by every step that
// draws on it, is the profile sheet part of DrawingRun, drawing_run.h).
//
// Sheet coordinates: y = 0 is the top edge of the band table of every profile; the table
// lies below it, the profile above. Along profile p the drawn x of chainage s is
// przesuniecie_x + godl_bs(s, p); an ordinate v is drawn at (v - P) * wsp_pionowy, P being
// the comparison level of the profile being drawn (DrawingRun::y_rzednej).

// x of node i of profile o as run laid it out (its przesuniecie_x + linia_b).
double x_wezla(const DrawingRun &run, const odcinek &o, size_t i);
// x of chainage s along profile p of the run.
double x_pikiety(const DrawingRun &run, uint16_t p, double s);

// The pipe colour of network type `networktype`; `inny` for a letter of no network type
// (the temporary profiles of the plan import).
uint16_t kolor_rury_sieci(QChar networktype, uint16_t inny);

// The word "@r" stands for in the title of the band of key `klucz`: the pipe-ordinate
// word (in the language in force) of the reference `pipe_ordinate_mode`; the bottom's in a
// depth band when depths are always to the pipe bottom, and in the invert band when it
// always shows the bottom; none when the profiles differ in their reference.
QString band_pipe_word(const QString &klucz, const TopcjeState &options, const std::vector<odcinek> &profiles,
                       int pipe_ordinate_mode);
// `title` with its first "@r" replaced by `word`, double blanks made single: the band's
// title as the sheet prints it (the title column is measured on the same text).
QString title_with_pipe_word(QString title, const QString &word);

// Strokes of the soil hatching: three drawn, one left out.
inline constexpr std::array<uint8_t, 4> wzor_kreskowania{1, 1, 1, 0};

// The kind of the warnings list's entries about a node description that the profile sheet
// shortened to its room; the sheet drops them when it is drawn again.
inline constexpr char16_t blad_opisu = u'o';

/*
 * Turns a text class of the font settings into the size, spacing, colour and layer of a concrete
 * text, and places texts by their measured width. DrawingRun::teksty looks up the class's row,
 * stores the lines of multi-line texts in lista_tekstow and leaves the measurer set to the
 * resulting font. wspl_a then measures with whatever font is set, so teksty has to run first for
 * the same text. Measuring uses real Qt font metrics when a GUI application exists and a fixed
 * estimate otherwise.
 */
#include "drawing/writer/text_classes.h"

#include "core/helpers/number_helpers.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/dxf_entity.h"
#include "drawing_model/text_entities.h"
#include "drawing/writer/drawing_run.h"
#include "files/styles/drawing_styles_fonts.h"
#include "files/styles/drawing_styles_layers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <optional>

namespace {

// The preview panel's font: the pixel height and the face, measured as the preview draws.
class PreviewFontMeasurer : public TextMeasurer {
public:
    // The font and its metrics are made anew only when the height or the face changes:
    // the sheet measures every text of the drawing, mostly in one class.
    void set_font(int pixel_height, const QString &face) override
    {
        // Qt accepts only pixel sizes above 0, so a class with height 0 is measured at 1 pixel.
        // Clamping before the comparison lets repeated zero heights hit the kept metrics too.
        pixel_height = std::max(1, pixel_height);
        if (metrics_ && pixel_height == height_ && face == face_)
            return;
        height_ = pixel_height;
        face_ = face;
        QFont font(face);
        font.setPixelSize(pixel_height);
        metrics_.emplace(font);
    }
    // The height is the font's line height and does not depend on the text.
    double text_height(const QString &) const override { return metrics().height(); }
    double text_width(const QString &text) const override { return metrics().horizontalAdvance(text); }

private:
    const QFontMetricsF &metrics() const
    {
        // Measuring before the first set_font falls back on the application's default font;
        // metrics_ is mutable so that this can happen in a const call.
        if (!metrics_)
            metrics_.emplace(QFont());
        return *metrics_;
    }
    int height_ = 0;
    QString face_;
    mutable std::optional<QFontMetricsF> metrics_;
};

double liczba(const QString &text, double fallback)
{
    double value = 0.0;
    return parse_number_any_separator(text.trimmed(), &value) ? value : fallback;
}

int calkowita(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool jest_jedna_z(const QString &param, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (param == QLatin1String(n))
            return true;
    return false;
}

} // namespace

void FixedTextMeasurer::set_font(int pixel_height, const QString &face)
{
    height_ = pixel_height;
    face_ = face;
}

double FixedTextMeasurer::text_height(const QString &) const { return height_; }

// Each character counts as half the height: 6 characters at height 10 are 30 wide.
double FixedTextMeasurer::text_width(const QString &text) const { return 0.5 * height_ * text.size(); }

std::unique_ptr<TextMeasurer> run_text_measurer()
{
    // Font metrics need a running QGuiApplication. With a plain core application, or none at all,
    // the cast gives null and the estimate is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::make_unique<PreviewFontMeasurer>();
    return std::make_unique<FixedTextMeasurer>();
}

tekst DrawingRun::teksty(tekst tek, const QString &param)
{
    tekst out = tek;
    const StringGridState &grid = in.options.sag_Fonts;
    const int r = text_class_row(param);
    TextMeasurer &canvas = miara();
    if (r > 0) {
        QString szer = grid.cell(4, r);
        // The width is kept as a percentage, with or without the sign: "80%" becomes 0.8, and an
        // unreadable cell becomes 1.0.
        if (const qsizetype pct = szer.indexOf(QLatin1Char('%')); pct >= 0)
            szer.remove(pct, 1);
        out.szerokosc = calkowita(szer, 100) / 100.0;

        int wiersz_wys = r;
        int wiersz_kol = r;
        // Lengths in the grid are hundredths, so 250 becomes 2.5; the measurer gets the value
        // times 100 again, as its pixel height.
        out.wysokosc = liczba(grid.cell(1, r), 0.0) / 100.0;
        if (param == QLatin1String("t_pro")) {
            static const QString litery = QStringLiteral("klot");
            // The position of the letter in "klot" gives its row, 4 to 7, so 'o' reads row 6. Kind
            // 'g' has no row and takes three quarters of row 1's height: 200 gives 1.5.
            const qsizetype i = litery.indexOf(tek.rodzaj_elementu);
            if (in.options.cb_TextHeightInTableLikeForType) {
                if (tek.rodzaj_elementu == QLatin1Char('g'))
                    out.wysokosc = round_to_int(liczba(grid.cell(1, 1), 0.0) * 0.75) / 100.0;
                else if (i >= 0 && !tek.rodzaj_elementu.isNull())
                    wiersz_wys = int(i) + 4;
            }
            if (in.options.cb_TextColorInTableLikeForType && i >= 0 && !tek.rodzaj_elementu.isNull())
                wiersz_kol = int(i) + 4;
            if (wiersz_wys != r)
                out.wysokosc = liczba(grid.cell(1, wiersz_wys), 0.0) / 100.0;
        }

        double h = 0.0;
        if (jest_jedna_z(param, {"t_kom", "t_kol", "t_kolp", "t_osl", "t_terd", "t_pro"})) {
            // h depends on the height found just above, so this has to follow the choice of row.
            canvas.set_font(round_to_int(out.wysokosc * 100.0), ostatnia_czcionka);
            h = canvas.text_height(out.tresc) / 100.0;
        }
        // These two classes keep the colour that the caller put into the text.
        if (param != QLatin1String("t_kol") && param != QLatin1String("t_kolp"))
            out.kolor_tekstu = uint16_t(std::clamp(calkowita(grid.cell(2, wiersz_kol), 7), 0, 65535));
        out.odstep_od = liczba(grid.cell(3, r), 0.0) / 100.0;
        if (param == QLatin1String("t_opi"))
            out.odstep_do = out.odstep_od;
        else if (param == QLatin1String("t_sch"))
            out.odstep_do = out.odstep_od + 1.2 * out.wysokosc;
        else
            out.odstep_do = out.odstep_od + h;
        out.warstwa_tekstu = valid_warstwa(grid.cell(5, r), in.options.sag_Layers);
    }

    // Moves the text to the other side of its line. The two distances swap as well as change sign,
    // so the smaller stays first: 0.5 and 3.0 become -3.0 and -0.5.
    if (!in.options.cb_DescriptionOnLeft && param != QLatin1String("t_opi") && out.staly_bok == 0) {
        const double od = out.odstep_od;
        out.odstep_od = -out.odstep_do;
        out.odstep_do = -od;
    }

    // Every line of the text is stored separately, with the first one flagged; a position of -1.0
    // keeps the text out of the list. The caller gets the last line back, not the whole text.
    if (jest_jedna_z(param, {"t_kom", "t_kol", "t_kolp", "t_osl", "t_terd"}) && out.pozycja != -1.0) {
        const QStringList linie = out.tresc.split(QStringLiteral("\\P"));
        for (qsizetype i = 0; i < linie.size(); ++i) {
            tekst linia = out;
            linia.tresc = linie[i];
            linia.pierwsza_linia = i == 0 ? 1 : 0;
            lista_tekstow.push_back(linia);
        }
        out.tresc = linie.back();
    }

    QString face = in.options.cb_fonts.text();
    // SHX names are CAD shape fonts, which Qt cannot load, so they are measured as arial, as is an
    // empty name.
    if (face.toLower().contains(QLatin1String(".shx")) || face.isEmpty())
        face = QStringLiteral("arial");
    ostatnia_czcionka = face;
    set_text_face(face);
    canvas.set_font(round_to_int(out.wysokosc * 100.0), face);
    return out;
}

Point3D DrawingRun::wspl_a(Point3D odnies, float wsp_y, const QString &xy, const QString &te, double wsp_sz) const
{
    // Dividing by 100 undoes the factor used when the font's pixel height was set, so w is in the
    // units of wysokosc.
    const double w = wsp_sz * miara().text_width(te) / 100.0;
    Point3D out{odnies.x, odnies.y, 0.0};
    if (xy == QLatin1String("y")) {
        // The profile sheet places the text at a level derived from row 1's height alone, and
        // odnies.y is ignored.
        if (in.view.tb_PreviewProfile.Down) {
            const double H = liczba(in.options.sag_Fonts.cell(1, 1), 0.0);
            out.y = (H / 19.0 * (-0.5) - wsp_y - w) * jedn_na_metr_y;
        } else {
            out.y = odnies.y + (-wsp_y - w) * jedn_na_metr_y;
        }
    } else if (xy == QLatin1String("xr")) {
        // "xr" moves the text left by twice the width that "x" uses. A value of xy other than
        // these three returns the reference point unchanged, with z set to 0.
        out.x = odnies.x - 2.0 * w * jedn_na_metr_x;
    } else if (xy == QLatin1String("x")) {
        out.x = odnies.x - w * jedn_na_metr_x;
    }
    return out;
}

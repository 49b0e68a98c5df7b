#include "drawing/writer/dxf_writer.h"

#include "core/helpers/number_helpers.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/dxf_text.h"
#include "drawing/writer/writer_state.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/styles/drawing_styles_layers.h"

#include <QSet>

#include <cmath>

namespace {

// The denominator of a scale cell of the options' scale grid (column: 1 profile, 2 cross
// section, 3 scheme; row: 1 horizontal, 2 vertical). The make-drawing run puts 100 into
// a cell it cannot use; a cell that is still no positive number counts as 100 here.
double mianownik_skali(const DrawingInputs &in, int col, int row)
{
    double value = 0.0;
    if (!parse_number_any_separator(in.options.sag_DrawingProperties.cell(col, row).trimmed(), &value) || value <= 0.0)
        return 100.0;
    return value;
}

// A length of the tables: the drawing file's number text, always with a decimal point.
QString dlugosc_dxf(double value)
{
    QString text = float_to_dxf(value);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('E')))
        text += QStringLiteral(".0");
    return text;
}

bool profil_rysowany(const odcinek &o) { return o.rysuj != 0 && o.dlugosc > 0.0; }

// The characters a DXF layer name may not hold.
bool znak_zabroniony(QChar c)
{
    static const QString forbidden = QStringLiteral("<>/\\\":;?*|=,`");
    return c.unicode() < 32 || forbidden.contains(c);
}

// A layer name of the grid as the file can hold it: forbidden characters become "_",
// an empty name "0".
QString poprawna_nazwa_warstwy(const QString &name)
{
    QString out = name.trimmed();
    for (QChar &c : out)
        if (znak_zabroniony(c))
            c = QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("0") : out;
}

// The colour cell of a layer as a colour index: an integer 1 to 255, else 7.
int kolor_warstwy(const QString &cell)
{
    bool ok = false;
    const int value = cell.trimmed().toInt(&ok);
    return ok && value >= 1 && value <= 255 ? value : 7;
}

// The pen width of a layer for the preview: the cell when it is a number, else "1".
QString szerokosc_piora(const QString &cell)
{
    double value = 0.0;
    return parse_number_any_separator(cell.trimmed(), &value) ? float_to_dxf(value) : QStringLiteral("1");
}

} // namespace

void DXF_Writer::write_header()
{
    run.lista_blokow_dxf.clear();
    run.nazwy_blokow_dxf.clear();
    run.rysowany_profil = 0;

    const bool jasny = in.view.Zoombox.Color == QColor(Qt::black) && run.cel_rysunku == QLatin1String("in");
    run.result.colour_7 = jasny ? 255 : 1;

    static const uint32_t jednostki[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    run.jednostka_mm = in.options.cb_jedn >= 0 && in.options.cb_jedn < 7 ? jednostki[in.options.cb_jedn] : 1;
    run.jedn_na_metr_x = 1000.0 / run.jednostka_mm;
    run.jedn_na_metr_y = 1000.0 / run.jednostka_mm;

    // The layout starts from what the profiles hold, and is the run's from here on.
    run.przesuniecia_x.clear();
    run.wspolczynniki_x.clear();
    for (const odcinek &o : in.profiles) {
        run.przesuniecia_x.push_back(o.przesuniecie_x);
        run.wspolczynniki_x.push_back(o.wsp_x_rysunku);
    }
    if (in.view.tb_PreviewProfile.Down) {
        run.wsp_pionowy = 100000.0 / (mianownik_skali(in, 1, 2) * run.jednostka_mm);
        const double wspolny = 100000.0 / (mianownik_skali(in, 1, 1) * run.jednostka_mm);
        for (size_t i = 0; i < in.profiles.size(); ++i) {
            const odcinek &o = in.profiles[i];
            run.wspolczynniki_x[i] =
                o.pskala != 0 && o.pskalax != 0 ? 100000.0 / (double(o.pskalax) * run.jednostka_mm) : wspolny;
        }
    }
    const auto factors_of = [this](int col) {
        run.wsp_poziomy = 100000.0 / (mianownik_skali(in, col, 1) * run.jednostka_mm);
        run.wsp_pionowy = 100000.0 / (mianownik_skali(in, col, 2) * run.jednostka_mm);
        run.wspolczynniki_x.assign(in.profiles.size(), run.wsp_poziomy);
    };
    if (in.view.tb_PreviewCrossSection.Down || in.view.tb_PreviewSump.Down)
        factors_of(2);
    if (in.view.tb_PreviewScheme.Down)
        factors_of(3);

    min_extents = Point3D{-5.0 * run.jedn_na_metr_x, -14.0 * run.jedn_na_metr_y, 0.0};

    double s = 0.0;
    run.result.scales_differ = false;
    if (!in.profiles.empty())
        run.przesuniecia_x.front() = 0.0;
    for (size_t i = 0; i + 1 < in.profiles.size(); ++i) {
        const odcinek &o = in.profiles[i];
        if (profil_rysowany(o))
            s += run.odstep_profili * run.jedn_na_metr_x / 10.0 + o.dlugosc_skala;
        if (!in.profiles[i + 1].wezly.empty()) {
            if (run.wspolczynniki_x[i] != run.wspolczynniki_x[i + 1])
                run.result.scales_differ = true;
            run.przesuniecia_x[i + 1] = s;
        }
    }
    const double szerokosc = s + (in.profiles.empty() ? 0.0 : in.profiles.back().dlugosc_skala);
    max_extents = Point3D{szerokosc, 8.0 * run.wsp_pionowy, 0.0};

    DxfSink &f = IO_Chan;
    f.text(0, QStringLiteral("SECTION"));
    f.text(2, QStringLiteral("HEADER"));
    // The file is R12 in every respect; readers honour the code page only after the
    // version.
    f.text(9, QStringLiteral("$ACADVER"));
    f.text(1, QStringLiteral("AC1009"));
    // The texts of the file are Windows-1250: said here, other readers show Polish letters.
    f.text(9, QStringLiteral("$DWGCODEPAGE"));
    f.text(3, QStringLiteral("ANSI_1250"));
    extents_at_ = IO_Chan.bytes().size();
    write_extents(f);
    extents_end_ = IO_Chan.bytes().size();
    f.text(0, QStringLiteral("ENDSEC"));
}

void DXF_Writer::write_extents(DxfSink &f) const
{
    f.text(9, QStringLiteral("$EXTMIN"));
    f.real(10, min_extents.x);
    f.real(20, min_extents.y);
    f.text(30, QStringLiteral("0"));
    f.text(9, QStringLiteral("$EXTMAX"));
    f.real(10, max_extents.x);
    f.real(20, max_extents.y);
    f.text(30, QStringLiteral("0"));
}

void DXF_Writer::write_tables()
{
    DxfSink &f = IO_Chan;
    const double u = run.jedn_na_metr_x;
    f.text(0, QStringLiteral("SECTION"));
    f.text(2, QStringLiteral("TABLES"));

    f.text(0, QStringLiteral("TABLE"));
    f.text(2, QStringLiteral("LTYPE"));
    f.text(70, QStringLiteral("2"));
    struct Typ {
        const char *name;
        const char *flags;
        const char16_t *opis;
        std::vector<double> kreski; // in line-type units; 0 a dot
    };
    const Typ typy[] = {
        {"CONTINUOUS", "64", u"Solid line", {}},
        {"DASH", "0", u"— — — — — — — — — — — —", {0.25, -0.125}},
        {"DOT", "0", u"· · · · · · · · · · · · · ", {0.0, -0.125}},
        {"DASHDOT", "0", u"— · — · — · — · — · — · — · ", {0.25, -0.125, 0.0, -0.125}},
        {"DASHDOTDOT", "0", u"— ·· — ·· — ·· — ·· — ·· — ·· — ·· ", {0.25, -0.125, 0.0, -0.125, 0.0, -0.125}},
    };
    for (const Typ &t : typy) {
        f.text(0, QStringLiteral("LTYPE"));
        f.text(2, QString::fromLatin1(t.name));
        f.text(70, QString::fromLatin1(t.flags));
        f.text(3, QString::fromUtf16(t.opis));
        f.text(72, QStringLiteral("65"));
        f.integer(73, qsizetype(t.kreski.size()));
        double total = 0.0;
        for (double k : t.kreski)
            total += std::abs(k);
        f.text(40, t.kreski.empty() ? QStringLiteral("0.0") : dlugosc_dxf(total * u));
        for (double k : t.kreski)
            f.text(49, k == 0.0 ? QStringLiteral("0.0") : dlugosc_dxf(k * u));
    }
    f.text(0, QStringLiteral("ENDTAB"));

    // STANDARD, and "unicode", the style every TEXT of the drawing names, in the same font.
    const QString czcionka = font_plik(in.options.cb_fonts.text());
    f.text(0, QStringLiteral("TABLE"));
    f.text(2, QStringLiteral("STYLE"));
    f.text(70, QStringLiteral("2"));
    for (const QString &name : {QStringLiteral("STANDARD"), QStringLiteral("unicode")}) {
        f.text(0, QStringLiteral("STYLE"));
        f.text(2, name);
        f.text(70, QStringLiteral("0"));
        f.text(40, QStringLiteral("0.0"));
        f.text(41, QStringLiteral("1.0"));
        f.text(50, QStringLiteral("0.0"));
        f.text(71, QStringLiteral("0"));
        f.text(42, QStringLiteral("0.19"));
        f.text(3, czcionka);
        f.text(4, QString());
        if (path_to_dxfopener(true).toLower().contains(QLatin1String("icad.exe")) && in.acad == 0) {
            f.text(1001, QStringLiteral("ACAD"));
            f.text(1000, in.options.cb_fonts.text());
            f.text(1071, QStringLiteral("2"));
        }
    }
    f.text(0, QStringLiteral("ENDTAB"));

    write_layer_information();
    f.text(0, QStringLiteral("ENDSEC"));
}

void DXF_Writer::write_layer_information()
{
    DxfSink &f = IO_Chan;
    const StringGridState &grid = in.options.sag_Layers;
    const QStringList &typy_linii = TopcjeState::cb_LineType_items();
    run.warstwy_dxf.clear();
    QSet<QString> zajete; // written names, upper case: DXF compares layer names so
    const auto unikalna = [&zajete](const QString &name) {
        QString out = name;
        for (int n = 2; zajete.contains(out.toUpper()); ++n)
            out = name + QLatin1Char('_') + QString::number(n);
        zajete.insert(out.toUpper());
        return out;
    };

    f.text(0, QStringLiteral("TABLE"));
    f.text(2, QStringLiteral("LAYER"));
    for (int r = 1; r < grid.row_count(); ++r) {
        const QString nazwa_grida = grid.cell(1, r);
        const QString nazwa = unikalna(poprawna_nazwa_warstwy(nazwa_grida));
        if (!run.warstwy_dxf.contains(nazwa_grida))
            run.warstwy_dxf.insert(nazwa_grida, nazwa);
        f.text(0, QStringLiteral("LAYER"));
        f.text(2, nazwa);
        f.text(70, grid.cell(5, r) == QString(TopcjeState::check_off) ? QStringLiteral("64") : QStringLiteral("4"));
        f.integer(62, kolor_warstwy(grid.cell(2, r)));
        const qsizetype typ = typy_linii.indexOf(grid.cell(3, r));
        f.text(6, typ >= 0 && typ < qsizetype(nazwy_typow_linii.size()) ? nazwy_typow_linii[size_t(typ)]
                                                                         : nazwy_typow_linii[0]);
        if (run.cel_rysunku == QLatin1String("in") && in.acad == 0)
            f.text(39, szerokosc_piora(grid.cell(4, r)));
    }
    // Layer "0" holds the library blocks' entities and whatever names no layer of the grid.
    if (!zajete.contains(QStringLiteral("0"))) {
        zajete.insert(QStringLiteral("0"));
        f.text(0, QStringLiteral("LAYER"));
        f.text(2, QStringLiteral("0"));
        f.text(70, QStringLiteral("64"));
        f.integer(62, 7);
        f.text(6, nazwy_typow_linii[0]);
    }
    run.warstwy_dxf.insert(QStringLiteral("0"), QStringLiteral("0"));
    f.text(0, QStringLiteral("ENDTAB"));
}

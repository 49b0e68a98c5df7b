#pragma once
#include "core/records/mat_studzienka.h"
#include "core/records/teren.h"
#include "drawing/writer/drawing_inputs.h"
#include "drawing/writer/sheet_obstacles.h"
#include "drawing/writer/text_classes.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <cstdint>
#include <vector>

struct odcinek;

// The state of one writing of the drawing file. A DXF_Writer is made for each drawing run
// and holds it (DXF_Writer::run); the steps of the run read and change it through the
// writer they are given. Nothing of it outlives the run: the next drawing
// starts from the values below, and what the make-drawing run decides for a drawing comes
// in with its inputs.
struct DrawingRun {
    explicit DrawingRun(const DrawingInputs &inputs)
        : in(inputs), projekt_tagow{in.profiles,          in.project,         in.active_profile, in.view,
                                    in.options,           in.bands,           in.zaglebienie,    in.podsypka,
                                    in.obsypka,           in.wys_drenaz_zwir, in.wys_drenaz_piasek, in.flow_factor,
                                    in.slope_sign,        in.aod_dependency,  in.aod_distance, in.crossing_pipe_ordinate,
                                    &result.objects,   &result.scheme}
    {
        result.bands.reserve(in.bands.size());
        for (const dane_pod_profil &band : in.bands)
            result.bands.push_back(BandOnSheet{band.rysowany != 0, band.pozycja_y});
    }

    DrawingRun(const DrawingRun &) = delete;
    DrawingRun &operator=(const DrawingRun &) = delete;

    // What the run measures its texts with, of its own: the font set last stays for the
    // next measurement of this run (text_classes.h).
    TextMeasurer &miara() const { return *miara_; }
    // The face the measurer was last given; the height measurement of a class uses it.
    QString ostatnia_czcionka = QStringLiteral("arial");

    // What the drawing is made of, as the caller handed it.
    const DrawingInputs in;
    // The project as the tags of the drawing read it: the inputs' project, profile and view.
    const TagProject projekt_tagow;
    // The context of the tags of l1..l4 in the drawing's project.
    TagContext tagi(int32_t l1, int32_t l2, int32_t l3, int32_t l4) const
    {
        return TagContext{.l1 = l1, .l2 = l2, .l3 = l3, .l4 = l4, .project = projekt_tagow};
    }
    // What the run found for the program to show; the caller takes it when the run is done.
    // Its bands are the sheet's places of the bands while the run draws.
    DrawingResult result;
    // The object record of node k of profile p (znajdz_obiekt) as the run reads the project:
    // what the lookup finds goes into the result's objects, which the tags share.
    int16_t obiekt_wezla(uint16_t p, uint16_t k) const
    {
        return znajdz_obiekt(p, k, in.profiles, in.project, *projekt_tagow.objects);
    }
    // Line class k as the run draws it: the handed one, line class 1 taking the pipe
    // colour of the node being drawn while the profile's nodes or the scheme are.
    const linia_def &klasa_linii(size_t k) const
    {
        return k == 1 && rura_wlasna_ ? rura_ : in.line_classes[k];
    }
    // Line class 1 in the colour of the pipe being drawn, until kolor_rury_klasy.
    void kolor_rury(uint16_t kolor)
    {
        rura_ = in.line_classes[1];
        rura_.kolor = kolor;
        rura_wlasna_ = true;
    }
    // Line class 1 as handed again.
    void kolor_rury_klasy() { rura_wlasna_ = false; }
    // An entry of the error list the run found (DrawingResult::errors).
    void blad(const error_spec &e) { result.errors.push_back(e); }
    // The run checks the error list's kind `kod` anew: the entries of that kind found so far,
    // the program's among them, go.
    void sprawdz_bledy(QChar kod);
    // The extension rings of node k of profile p: the last count of this run, else the
    // node's as handed.
    uint16_t pierscienie_wezla(uint16_t p, uint16_t k) const;
    // The node's rings are `count` from now on (DrawingResult::node_rings).
    void policz_pierscienie(uint16_t p, uint16_t k, uint16_t count) { result.node_rings.push_back({p, k, count}); }
    // Profile p's second material list emptied, and material m added to it
    // (DrawingResult::materials).
    void oproznij_materialy(uint16_t p) { result.materials.push_back({p, std::nullopt}); }
    void dodaj_material(uint16_t p, const mat_stat &m) { result.materials.push_back({p, m}); }
    // Where node i of profile p stands on the scheme being laid out, and the direction the
    // walk goes on from it: the layout's point once the profile is placed, else the node's
    // own as handed.
    SchemePoint na_schemacie(std::size_t p, std::size_t i) const
    {
        const std::vector<SchemeProfile> &uklad = result.scheme.profiles;
        if (p < uklad.size() && i < uklad[p].points.size())
            return uklad[p].points[i];
        const wezel &w = in.profiles[p].wezly[i];
        return {w.dx, w.dy, w.kierunek};
    }
    // The top of band k on the sheet, table units below the table's top.
    float pozycja_pasma(size_t k) const { return k < result.bands.size() ? result.bands[k].pozycja_y : 0.0f; }

    // ---- drawing-wide: the unit and scale factors that write_header sets and every step
    // multiplies its metres by ----

    // Size of the drawing unit in millimetres (options unit box: "mm" 1 … "km" 1000000).
    uint32_t jednostka_mm = 1;
    // Drawing units per metre of a size: 1000 / jednostka_mm.
    double jedn_na_metr_x = 1000.0;
    double jedn_na_metr_y = 1000.0;
    // Drawing units per metre of the view's vertical and horizontal scale.
    double wsp_pionowy = 0.0;
    double wsp_poziomy = 0.0;
    // Index of the profile being drawn.
    uint16_t rysowany_profil = 0;
    // The BLOCK texts of the pipe bends made while the entities are written; the writer
    // puts them into the BLOCKS section when it completes the file.
    QStringList lista_blokow_dxf;
    // The texts collected for the rearrangement of descriptions on the profile sheet.
    std::vector<tekst> lista_tekstow;
    // The layer names as the file's LAYER table holds them, keyed by the name of the
    // options' layer grid (filled by the LAYER table). A grid name DXF cannot hold, or
    // one already used, is written under a valid unique name.
    QHash<QString, QString> warstwy_dxf;

    // ---- what the make-drawing run decided for this drawing (the writer takes the first
    // three from the inputs' request) ----

    // The target of the drawing: "in" the preview, "out" a CAD program, "print".
    QString cel_rysunku = QStringLiteral("in");
    // The gap between profiles, millimetres of paper.
    double odstep_profili = 0.0;
    // The width of the title column before a profile, table units (cm of paper).
    float szer_kolumny_tytulow = 4.0f;
    // The chainages whose values the bands already hold, each Format("%.5f", s) + "¤",
    // after the "¤" a run starts with.
    QString opisane_odleglosci = QString(QChar(0x00A4));

    // ---- the profile sheet, shared by every step that draws on it (the band table, the
    // captions, the terrain, the pipes, the node objects, the annotations and the
    // descriptions); the coordinates are those of profile_sheet.h ----

    // The extrusion axis of every entity of the sheet, and the alignment point passed for
    // left-aligned texts: (0, 0, 1).
    Point3D os_ocs{0.0, 0.0, 1.0};
    // The comparison level P of the profile being drawn, metres above datum.
    double poziom_porownawczy = 0.0;
    // Legend lines "key=text" ("a1=" title, "b1="/"b2=" terrain descriptions, "c1="/"c2="
    // soils), sorted and written after the last profile.
    QStringList lista_legendy;
    // The pipe colour of segments that have none of their own: line class 1's colour at
    // the start of the sheet, or the network type's colour.
    uint16_t domyslny_kolor_rury = 0;
    // The profile being drawn is the first drawn profile of the project (*first*), and a
    // title column stands before it (*title*).
    bool pierwszy_profil = false;
    bool kolumna_tytulow = false;
    // Depth of the bottom edge of the band table of the profile being drawn, table units.
    double glebokosc_tabeli = 0.0;
    // Height of the vertical ruler, whole decimetres above P, kept from profile to profile.
    uint32_t wysokosc_linijki = 0;
    // The chainage step of the profile drawn last, metres: an automatic step that fits no
    // power of ten keeps it. 1 at the start of a sheet.
    uint32_t krok_pikietazu = 1;
    // Working copy of one prepared polyline for the terrain step, which empties it.
    std::vector<teren> teren_roboczy;
    // Ground segments still to hatch (z = 0; both x 0: void), excluded x intervals (the
    // first point's y a tag: -(10 + j) for terrain description j, 0 or more for symbols)
    // and the segments cut out of tagged intervals (the first point's z the tag). Emptied
    // per profile.
    std::vector<std::array<Point3D, 2>> kreskowanie_odcinki;
    std::vector<std::array<Point2D, 2>> kreskowanie_wykluczenia;
    std::vector<std::array<Point3D, 2>> kreskowanie_wynik;
    // Division marks of the band table, one per node of the profile being drawn: a
    // division line stands at the node. Shared by the bands of one profile.
    std::vector<uint8_t> podzial_pasma;
    // Where the pipe line leaving each node of the profile being drawn starts and where
    // the line arriving at it ends (drawing x; at the first node the end of the pipe's
    // trim to its left, at the last node the start to its right), one per node, set as
    // the pipes are drawn; 0 where no pipe set it.
    std::vector<double> x_rys_poczatek;
    std::vector<double> x_rys_koniec;
    // The leader top (drawing y) of each node of the drawn profile whose building symbol
    // was drawn; NaN for the others, which have no leader height of their own.
    std::vector<double> gory_budynkow;
    // What the profile being drawn shows, kept from its band table to its node
    // descriptions, which stand clear of it.
    SheetObstacles przeszkody;

    // ---- what the profile composer and the node symbols share while one profile is drawn
    // (the hatching intervals the symbols leave out are kreskowanie_wykluczenia) ----

    // The pipe line mode of the profile being drawn: 1 while one-line pipes are drawn, 0
    // with two-line pipes at the start of a profile, 2 after a node whose two diameters
    // differ.
    uint8_t tryb_jednej_linii = 0;
    // The top of the leader line (drawing y) of the building symbol drawn last; its
    // footing bottom.
    double gora_budynku = 0.0;
    // The catalogue manholes (indexes of the project's list) the scheme has drawn: a
    // manhole shared by nodes is drawn once in each drawing.
    std::set<int16_t> studzienki_w_schemacie;
    // The record of the manhole being drawn: the catalogue's, or one made from the node's
    // comment, which keeps what that does not set from the manhole drawn before it. The
    // run's own: the object windows' working record is no part of a drawing.
    mat_studzienka studzienka_robocza;

    // ---- the layout of the profiles, worked out by write_header ----

    // Where each profile starts on the sheet (drawing x) and its drawing units per metre of
    // chainage, by profile index: the run's own, so that the profiles keep what another
    // drawing laid out. Before write_header (a step called on its own) a profile's own
    // przesuniecie_x and wsp_x_rysunku stand.
    std::vector<double> przesuniecia_x;
    std::vector<double> wspolczynniki_x;

    // ---- questions over the state above ----

    // The start on the sheet and the drawing units per metre of profile o of the inputs.
    double przesuniecie_x(const odcinek &o) const
    {
        const size_t i = indeks_profilu(o);
        return i < przesuniecia_x.size() ? przesuniecia_x[i] : o.przesuniecie_x;
    }
    double wsp_x_rysunku(const odcinek &o) const
    {
        const size_t i = indeks_profilu(o);
        return i < wspolczynniki_x.size() ? wspolczynniki_x[i] : o.wsp_x_rysunku;
    }
    // The index of o among the inputs' profiles; SIZE_MAX when it is none of them.
    size_t indeks_profilu(const odcinek &o) const
    {
        const std::less<const odcinek *> before;
        const odcinek *first = in.profiles.data();
        return before(&o, first) || !before(&o, first + in.profiles.size()) ? SIZE_MAX : size_t(&o - first);
    }

    // The name under which layer `warstwa` stands in the file: the grid's layer of that
    // name (valid_warstwa: "0" when the grid has none) as the LAYER table wrote it.
    QString warstwa_dxf(const QString &warstwa) const;
    // y of ordinate v on the profile being drawn.
    double y_rzednej(double v) const;
    // The profile being drawn (the caller guarantees it exists).
    const odcinek &rysowany() const;
    // Line class `klasa` is drawn for the profile being drawn, for profile o, for profile
    // of index tab: its switch is on and its network filter ("a", or letters and ",")
    // takes the profile's network type.
    bool klasa_wlaczona(int klasa) const;
    bool klasa_wlaczona(int klasa, const odcinek &o) const;
    bool klasa_wlaczona(int klasa, uint16_t tab) const;
    // The length, m, that the tank of tank-like node `wez` of the profile being drawn
    // takes of the segment starting there (the tank stands right of the node); 0 for a
    // node with no tank record. The rest of the segment is pipe from the tank's outlet.
    double dlugosc_zbiornika(uint16_t wez) const;

    // `tek` with the style of text class `param` ("t_pro", "t_opi", "t_kom", "t_kol",
    // "t_kolp", "t_osl", "t_terd", "t_sch": rows 1 to 8 of the options' font grid). Texts
    // of the comment-like classes with a position are collected line by line in
    // lista_tekstow; a split text comes back with its last line. The measurer's font is
    // left at the class's height and the options' face for the caller's next measurement.
    tekst teksty(tekst tek, const QString &param);
    // Where text `te` goes beside `odnies`: "y" below it for a vertical text ending
    // `wsp_y` below the reference, "x" left by the text's width, "xr" left by twice the
    // width.
    Point3D wspl_a(Point3D odnies, float wsp_y, const QString &xy, const QString &te, double wsp_sz) const;

private:
    std::unique_ptr<TextMeasurer> miara_ = run_text_measurer();
    linia_def rura_;          // line class 1 in the pipe's colour
    bool rura_wlasna_ = false; // ... standing in for the handed line class 1
};

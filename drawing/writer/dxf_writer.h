#pragma once
#include "drawing_model/dxf_sink.h"
#include "drawing/writer/drawing_run.h"
#include "drawing/writer/text_classes.h"
#include "core/records/granica_opis.h"
#include "core/records/oslonowa.h"
#include "core/records/teren_opis.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QString>

#include <functional>
#include <optional>

#include <cstdint>

struct mat_osadnik;
struct mat_osadnik_wlaz;

// The drawing file's text, which also keeps the box of the entities written while
// `measuring` (the ENTITIES section): the header's extents are taken from it.
class DrawingFileSink : public DxfTextSink {
public:
    bool measuring = false;
    bool measured = false; // an entity was measured
    Point3D emax;
    Point3D emin;
    // Where the entities written are kept as obstacles, while it is set.
    SheetObstacles *obstacles = nullptr;
    void entity(const DXF_Entity &e) override;
};

// Writes the drawing of the project's current view into one DXF file: HEADER, TABLES,
// BLOCKS, the ENTITIES of the view whose preview button is down, and the end of file.
// The file appears only when the writer completes it (finish, or the destructor): it
// replaces an existing file in one step, so a failed run leaves the previous drawing.
// One writer is one drawing run: it holds the run's state (DrawingRun), which its steps
// share.
class DXF_Writer {
public:
    // The writer of the file aname (the configuration folder's "rysunek.dxf") of the
    // drawing made of `inputs`, its run started from their request.
    DXF_Writer(const QString &aname, const DrawingInputs &inputs);
    // Completes the file when finish() has not run; a failure there goes unreported.
    ~DXF_Writer();
    DXF_Writer(const DXF_Writer &) = delete;
    DXF_Writer &operator=(const DXF_Writer &) = delete;

    // Writes the whole drawing: each of its sections in turn.
    void write_file();
    // The sections of the file in the order write_file writes them; the entities are those
    // of the views whose preview buttons are down.
    enum class Section { header, tables, blocks, entities, end };
    void write_section(Section section);
    // Puts the collected bend blocks first into the BLOCKS section and writes the file.
    // False, with the system's reason in *error, when it could not be written. Runs once.
    bool finish(QString *error = nullptr);
    // Gives the drawing up: nothing is written, the file stays as it was.
    void abandon() { finished_ = true; }
    // Asked before each profile the sheet draws, with the profiles gone through and their
    // number: a run made apart from the window reports its progress here, and stops
    // drawing profiles when it answers false (it is then abandoned). None: every profile.
    std::function<bool(std::size_t done, std::size_t total)> before_profile;

    // HEADER: the drawing-wide factors of the view, the profiles side by side, the extents.
    // The extents written first are those of the profiles laid side by side; the file
    // completed after write_file carries the box of the entities it holds instead.
    void write_header();
    // TABLES: line types, text styles and the LAYER table.
    void write_tables();
    void write_layer_information();
    // BLOCKS: the library blocks the project's nodes and the view need.
    void write_blocks();
    // The library's text of the block of key `klucz`; when the library or its function is
    // missing, a block of that name holding the message, and an entry of the error list.
    void write_library_block(const QString &klucz);
    // The ENTITIES of the three views: the profile sheet, the cross sections and manholes,
    // the network scheme.
    void write_entities();
    void write_entities_przekroj();
    void write_entities_schemat();

    // ---- primitives shared by the sheets and the symbol routines ----
    // Up to four edges of the box whose top-left reference is tab, moved by l right and t
    // down, h high and w wide; krawedzie: "1"/"0" for top, right, bottom, left ("1111"
    // when it is not four characters long).
    void rect(float t, float l, float h, float w, Point3D tab, uint16_t kolor, const QString &warstwa,
              const QString &krawedzie);
    // A shaft with its head at (kx, ky) when l2r, else at (px, py), in line class layer_idx.
    void arrow(double px, double py, double kx, double ky, bool l2r, uint16_t layer_idx);
    // Point moved by l from p1 (from p2 when od_konca) in the direction from p1 to p2.
    static Point3D przesun_punkt(Point3D p1, Point3D p2, double l, bool od_konca);
    // px rotated about p0 by kat_ degrees counter-clockwise.
    static Point3D wspl_obrot(Point3D p0, Point3D px, double kat_);
    // The scale bar of 1:skala_ at wspl_.
    void podzialka(Point3D wspl_, uint32_t skala_);
    // The ordinate marker at (wspl_x, wspl_y) with its text.
    void symb_rzedna(float wspl_x, float wspl_y, const QString &rzedna, bool pisz_rzedna, bool horz, bool flip_horz);
    // The dimension line of dlug_m metres from pocz, with ticks and its label.
    void wymiar(Point3D pocz, double dlug_m, bool pisz_pocz, bool pisz_kon, bool pionowy, uint16_t proc_wys);
    // How far, in metres, a pipe drawn to node nr_wez of profile nr_odc stops short of the
    // node's symbol: side view (z_boku) or plan, coming from the left (z_lewej) or leaving.
    double trim_by(uint16_t nr_odc, uint16_t nr_wez, bool z_boku, bool z_lewej, int16_t kier_petli);
    // The size of a node symbol in drawing units; fi_rury is the pipe diameter in drawing
    // units. In the side view with two-line pipes at least 1.12 times the pipe.
    double srednica_symbolu(double fi_rury, bool z_boku) const;

    // A LINE of line class `klasa` (an index of in.line_classes).
    void line_of_class(Point3D a, Point3D b, int klasa);
    // A TEXT of a styled text record at p (alignment point ap), height in drawing units;
    // nothing for a text of blanks.
    void text_of(const tekst &t, Point3D p, Point3D ap, double height, int hor_align, int rotation);


    // ---- profile sheet: terrain, pipes, node objects, annotations, soil columns ----
    // One prepared line (teren_roboczy) of the drawn profile as line class idx_: its
    // segments, steps at nodes, vertex labels and the values of vertices between nodes in
    // the bands; empties teren_roboczy. Class 0 feeds the ground hatching.
    void rysuj_teren(uint8_t idx_);
    // The soil hatching of the drawn profile from the three hatching lists.
    void kreskuj_teren();
    // Cuts the interval pod.x..pdo.x (tag pod.y) out of the ground still to be hatched.
    void wyklucz_z_kresek(Point2D pod, Point2D pdo);
    // Hatches the ground segment p1-p2 with the hatching kind typ_ ("grunt" only).
    void kreskuj_teren_zielony(Point3D p1, Point3D p2, const QString &typ_);
    // The ditch under node odc_ of the drawn profile.
    void rowek(uint16_t odc_);
    // A bend of the segment from p1 to p2 (drawing units) as an INSERT of its arc block;
    // returns the block's text.
    QString linia_jako_luk(Point3D p1, Point3D p2, uint16_t odc_, uint8_t line_color_idx, bool draw_arrow,
                           bool rys_kote, bool rys_profil);
    // The node loop of the drawn profile: each node's object, then its pipe segment.
    void rysuj_wezly_i_rury();
    void rysuj_obiekt_wezla(uint16_t k);
    void rysuj_rure(uint16_t k);
    // The drop pipe outside the wall of node k's manhole.
    void rysuj_przepad(uint16_t k);
    // The node loop's calls of the symbol routines, all in the side view: the tank of a
    // tank-like node (nothing else is drawn there), the building or manhole, the
    // extension rings of a drainage chamber, the gate valve of a tapping and the fittings.
    void rysuj_zbiornik_wezla(uint16_t k);
    void rysuj_symbol_obiektu(uint16_t k);
    void nadbudowa_komory(uint16_t k, double wspl_x, double wspl_y, double wys, double fi, double wys_nadb_metrach);
    void rysuj_zasuwe(double wspl_x, double wspl_y, uint16_t k);
    void rysuj_armature_wezla(uint16_t k, double os_y);
    // The user line classes (15 and up) along the drawn profile.
    void rysuj_linie_uzytkownika();
    // The soil columns of the drawn profile's cross sections.
    void rysuj_przekroje_geotechniczne();
    // Collects the descriptions of the drawn profile's nodes into lista_tekstow.
    void zbierz_opisy_wezlow();
    // Sorts, spreads and writes every collected text with its leader lines.
    void rozmiesc_i_pisz_teksty();
    // The annotations of the drawn profile.
    void kolizje(float wspl_x, float wspl_y, double rzedna, double fi, uint16_t nr, uint16_t nr_tab, bool old);
    void oslonowe(const oslonowa &osl_, double poziom, uint16_t nr_osl);
    void granice(const granica_opis &gro_, uint16_t nr_tab);
    void opisy_terenu(const teren_opis &teo_, uint16_t nr_teo);
    // ---- profile sheet: the band table and the title block ----
    // Band title_nr of in.bands (key tytul) for profile tab, its top edge at
    // depth wspl_y table units, the title column wsplx_tyt units wide; returns the depth of
    // the next band's top edge.
    float dane_pod_profil(float wsplx_tyt, float wspl_y, const QString &tytul, uint16_t tab, uint16_t title_nr);
    // The values of chainage odl_ of the profile being drawn in the band of key tytul_ (a
    // chainage between nodes; the bands of the profile are drawn already). typ_ is the
    // one-letter element kind or empty; kolor_ the colour of the texts.
    void wpisz_wartosc_pod_profil(double odl_, double wart_lewa, double wart_prawa, const QString &tytul_,
                                  const QString &typ_, uint16_t kolor_);
    // The title block whose top-left corner is tabel; its tags read `profil` as the profile
    // shown (the inputs' active profile unless given).
    void write_infotable(Point3D tabel, std::optional<uint16_t> profil = std::nullopt);
    // ---- network scheme and cross-section sheet (scheme_*.cpp, section_sheet.cpp) ----
    // Places every drawn profile on the network scheme, node by node, and stores in the
    // nodes their scheme positions (`dx`, `dy`, `kierunek`); the profiles placed, the names
    // walked, the shortening lengths and label data go into the run's result
    // (DrawingResult::scheme), where the node tags of the run read them; with rysuj the segments, symbols and annotations are written as the profiles
    // are placed. Needs the factors of the scheme view (write_header). The result is the
    // title anchor: the largest x and the smallest y of everything drawn.
    Point3D uloz_schemat(bool rysuj);
    // One TEXT along the line p1 to p2, reading left to right, above or below the line.
    void tekst_ukosny(Point3D p1, Point3D p2, tekst tekt_, bool nad_linia);
    // A pipe line of the scheme on segment odc_nr of the profile being drawn: a bend, one
    // LINE, or for a segment longer than the trim length two pieces with a tick each.
    void broken_line(Point3D p1, Point3D p2, Point3D pStartNode, Point3D pEndNode, double offset_, uint8_t line_nr,
                     uint16_t odc_nr, bool sec1, bool sec2);
    // Ends the writer without writing its file (a run that only computes positions).
    void porzuc() { finished_ = true; }

    // ---- node symbols: manholes and chambers, extension rings and drop pipes, fittings,
    // risers, water tanks, passages, cabinets, tank-like objects and buildings ----
    // Each routine writes its entities at once. z_boku: the profile sheet (and the
    // cross-section and manhole view) when true, the network scheme when false. Node
    // indices address profile rysowany_profil unless a profile index is passed too.

    // The anchor of node nr_wez_: on the pipe in the side view; in the plan the scheme
    // point with the segment's direction in z.
    Point3D wspl(bool z_boku, uint16_t nr_wez_);
    // The manhole or chamber of node wez_ of profile tab_: the catalogue index used, -1 for
    // a chamber from the node's comment, negative (no manhole) or 0 (no such kind) when
    // nothing is drawn.
    int16_t studzienka(uint16_t tab_, uint16_t wez_, bool z_boku);
    // The stack of extension rings on the corner (wspl_x, wspl_y) filling wys drawing units;
    // hands the rings' material on in the result (DrawingResult::materials). The number
    // of rings drawn.
    uint16_t nadbudowa(double wspl_x, double wspl_y, double wys, double fi, double wys_nadb_metrach,
                       uint16_t dlug_nadb, uint16_t odc_, int8_t maks_ilosc_nadb, double grub);
    // The drop pipe at wspl_x joining the inverts rz_przed and rz_za; optional ordinate
    // markers (kota_*: 0 none, -1 / +1 the side).
    uint16_t zetka(uint16_t wez_, bool z_boku, int8_t kota_rz_przed, int8_t kota_rz_za, double wspl_x,
                   double fi_przed, double fi_za, double fi_pion, double rz_przed, double rz_za);
    // Fittings.
    void zasuwa(double wspl_x, double wspl_y, double kat_, bool z_boku, uint16_t odc_);
    void zawor(float wspl_x, float wspl_y, float kat_, bool zwrotny, bool z_boku, uint16_t odc_);
    void hydrant(bool z_boku, uint16_t odc_);
    void zdroj(bool z_boku, uint16_t odc_);
    void spust(bool z_boku, uint16_t odc_);
    void odpowietrznik(bool z_boku, uint16_t odc_);
    void wodomierz(float wspl_x, float wspl_y, float kat_, bool z_boku, uint16_t odc_);
    uint16_t grupa_armatury(double wspl_x, double wspl_y, uint16_t tab_, uint16_t wez_, bool z_boku);
    // Riser, water tank, wall passage and cabinet of node nr_odc of profile nr_tab.
    void pion(uint16_t nr_tab, uint16_t nr_odc, bool z_boku);
    void reservoir(uint16_t nr_tab, uint16_t nr_odc, bool z_boku);
    void przejscie(uint16_t nr_tab, uint16_t nr_odc, bool z_boku);
    void szafka(uint16_t nr_tab, uint16_t nr_odc, float wspl_x, float wspl_y, float wys, float fi_l, float fi_r,
                bool z_boku);
    // The tank-like object of node odc_nr_: in the profile sheet odl is the node's linia_b
    // and y_ the outlet invert's y; in the plan (odl, y_) is the point and kat_ the direction.
    void rysuj_osadnik(double odl, double y_, double kat_, bool z_boku, uint16_t odc_nr_);
    // One cover of tank os: neck, filter, extension rings and lid, its left edge at p.
    void rysuj_wlaz(mat_osadnik_wlaz wl, mat_osadnik os, Point3D p, uint16_t odc_nr_, uint16_t max_wys,
                    bool przekroj);
    // A filter left of p (x of its right edge, y of the pipe invert it is measured from).
    void rysuj_filtr(Point3D p, double f_fi, double fh_nad_dno_rury, double fh_pod_dno_rury, bool rysuj_gore,
                     double skx, double sky);
    // The building-like node nr_odc of profile nr_tab with what its kind adds (water-meter
    // set, building entry, gutter, cabinet).
    void budynek(uint16_t nr_tab, uint16_t nr_odc, bool z_boku, bool kierunek);
    // The water-level mark: a triangle with its tip at baza, a zigzag tail below it with
    // z_ogonkiem.
    void poziom_wody(Point3D baza, bool z_ogonkiem);
    // ---- end of node symbols ----

    // The state of this drawing run, shared by its steps.
    DrawingRun run;
    // What the drawing is made of (run.in).
    const DrawingInputs &in;
    // The text of the file as it is written (CR LF lines, Windows-1250).
    DrawingFileSink IO_Chan;
    Point3D min_extents;
    Point3D max_extents;

private:
    // ---- network scheme and cross-section sheet (scheme_*.cpp, section_sheet.cpp) ----
    void schemat_wezel(const struct schemat_krok &k);
    void schemat_drenaz(const struct schemat_krok &k);
    void schemat_symbole(const struct schemat_krok &k);
    void schemat_adnotacje(uint16_t profil);
    void schemat_opisy_wezlow();
    void rysuj_przekroj();
    Point3D kotwica_schematu_;   // the title anchor of the scheme run
    // Where the section sheet's title table goes: the x the layer loop reached and the y of
    // the width dimension.
    double xl_tytulu_ = 0.0;
    double yw_tytulu_ = 0.0;
    // The profile the section sheet draws: the active one, or the manhole view's manhole's.
    uint16_t profil_przekroju_ = 0;
    uint16_t kolor_profilu_ = 0; // the pipe colour of the profile being placed
    uint16_t kolor_klasy_rury_ = 0; // line class 1's colour as the run found it

    // The header's extents pairs: min_extents and max_extents written into a sink.
    void write_extents(DxfSink &f) const;

    QString file_name_;
    qsizetype blocks_at_ = -1; // the byte after the BLOCKS section's name line
    qsizetype extents_at_ = -1; // the header's $EXTMIN pairs: their first byte
    qsizetype extents_end_ = -1; // and the byte after the $EXTMAX pairs
    bool finished_ = false;
};

// Installs the drawing writer as the drawing model's writer of the drawing file
// (DXF_Object::save_to_file); each file is the drawing of what `inputs` gives at the time,
// and what its run found goes to `keep_result` once the file is complete.
void install_drawing_writer(std::function<DrawingInputs()> inputs,
                            std::function<void(const DrawingResult &)> keep_result);

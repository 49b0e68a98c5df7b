#pragma once
// A drawing to print, laid out like a profile sheet, and the home of a printing test: a
// configuration folder of its own, a scripted user interface and a fresh program state.
#include "core/state/folders.h"
#include "drawing_model/dxf_object.h"
#include "global_state_support.h"
#include "gui_application_support.h"
#include "platform/printer.h"
#include "platform/ui.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

// The text of a DXF file, group by group: a header with the extents, layers, lines and
// texts, each group code and value on a line of its own.
class DxfText {
public:
    void pair(int code, const QString &value) { out_ += QByteArray::number(code) + "\r\n" + value.toLatin1() + "\r\n"; }
    void num(int code, double v) { pair(code, QString::number(v, 'f', 3)); }
    // The header section with the drawing's extents.
    void header(double width, double height)
    {
        section("HEADER");
        pair(9, "$EXTMIN");
        point(10, 0, 0);
        pair(9, "$EXTMAX");
        point(10, width, height);
        pair(0, "ENDSEC");
    }
    void section(const char *name)
    {
        pair(0, "SECTION");
        pair(2, name);
    }
    void line(const char *layer, double x1, double y1, double x2, double y2)
    {
        pair(0, "LINE");
        pair(8, layer);
        point(10, x1, y1);
        point(11, x2, y2);
    }
    void text(const char *layer, double x, double y, double height, const QString &content)
    {
        pair(0, "TEXT");
        pair(8, layer);
        point(10, x, y);
        num(40, height);
        pair(1, content);
    }
    // The end of the entities section and of the file.
    QByteArray finished()
    {
        pair(0, "ENDSEC");
        pair(0, "EOF");
        return out_;
    }

private:
    void point(int code, double x, double y)
    {
        num(code, x);
        num(code + 10, y);
        num(code + 20, 0);
    }
    QByteArray out_;
};

// A profile-like sheet width x height drawing units large (at millimetre units and the
// nominal 100 units per paper mm, 40000 x 15000 is 400 x 150 mm of paper): a frame, a
// table line every 2000 units, a terrain line, a pipe and labels, on four layers.
inline QByteArray profile_sheet_dxf(double width = 40000, double height = 15000)
{
    DxfText dxf;
    dxf.header(width, height);
    dxf.section("TABLES");
    dxf.pair(0, "TABLE");
    dxf.pair(2, "LAYER");
    const std::pair<const char *, int> layers[] = {{"0", 7}, {"RAMKA", 7}, {"TEREN", 3}, {"RURA", 1}, {"OPIS", 5}};
    for (const auto &[name, colour] : layers) {
        dxf.pair(0, "LAYER");
        dxf.pair(2, name);
        dxf.pair(62, QString::number(colour));
        dxf.pair(6, "CONTINUOUS");
    }
    dxf.pair(0, "ENDTAB");
    dxf.pair(0, "ENDSEC");
    dxf.section("ENTITIES");
    dxf.line("RAMKA", 0, 0, width, 0);
    dxf.line("RAMKA", width, 0, width, height);
    dxf.line("RAMKA", width, height, 0, height);
    dxf.line("RAMKA", 0, height, 0, 0);
    for (double x = 2000; x < width; x += 2000) {
        dxf.line("RAMKA", x, 0, x, height / 4);
        dxf.line("TEREN", x - 2000, height * 0.7 + (int(x) % 4000 ? 300 : -300), x, height * 0.7);
        dxf.line("RURA", x - 2000, height * 0.4 - x / 100, x, height * 0.4 - (x + 2000) / 100);
        dxf.text("OPIS", x - 1500, height / 8, 250, QStringLiteral("S%1").arg(int(x / 2000)));
    }
    return dxf.finished();
}

// Every entity list of the drawing, layer by layer: what the preview's list shows selected.
inline std::vector<Entity_List *> all_lists(DXF_Object &drawing)
{
    std::vector<Entity_List *> lists;
    for (const auto &layer : drawing.layer_lists)
        for (const auto &list : layer->entity_lists)
            lists.push_back(list.get());
    return lists;
}

// The A4 portrait page of platform::a4_portrait_300dpi() at `dpi`: a fake printer's page
// images stay small at a low resolution, while the page grid, which counts millimetres,
// lays out the same pages.
inline platform::PrinterPage small_a4_page(double dpi)
{
    platform::PrinterPage p = platform::a4_portrait_300dpi();
    const double f = dpi / p.dpi_x;
    for (double *v : {&p.dpi_x, &p.dpi_y, &p.offset_x, &p.offset_y, &p.sheet_width_px, &p.sheet_height_px})
        *v *= f;
    p.printable_width_px = int(p.sheet_width_px - 2 * p.offset_x);
    p.printable_height_px = int(p.sheet_height_px - 2 * p.offset_y);
    p.printable_width_mm = p.printable_width_px / dpi * 25.4;
    p.printable_height_mm = p.printable_height_px / dpi * 25.4;
    return p;
}

class PrintHome {
public:
    void enter()
    {
        ensure_gui_application();
        reset_global_state();
        dir.emplace();
        katalog_konfiguracji = dir->path() + "/";
        ui.emplace();
    }
    void leave()
    {
        ui.reset();
        dir.reset();
        reset_global_state();
    }

    QString path(const QString &name) const { return dir->filePath(name); }

    // The profile sheet, read from its file as the make-drawing pipeline reads it back.
    std::unique_ptr<DXF_Object> sheet(double width = 40000, double height = 15000)
    {
        const QString file = path("rysunek.dxf");
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(profile_sheet_dxf(width, height));
        f.close();
        return DXF_Object::create_from_file(file);
    }

    std::optional<QTemporaryDir> dir;
    std::optional<platform::ScopedScriptedUi> ui;
};

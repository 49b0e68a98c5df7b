#include "drawing/writer/drawing_run.h"

#include "core/model/project_state.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_layers.h"

QString DrawingRun::warstwa_dxf(const QString &warstwa) const
{
    const QString grid_name = valid_warstwa(warstwa);
    return warstwy_dxf.value(grid_name, grid_name);
}

double DrawingRun::y_rzednej(double v) const { return (v - poziom_porownawczy) * wsp_pionowy; }

const odcinek &DrawingRun::rysowany() const { return in.profiles[rysowany_profil]; }

bool DrawingRun::klasa_wlaczona(int klasa) const
{
    return rysowany_profil < in.profiles.size() && klasa_wlaczona(klasa, in.profiles[rysowany_profil]);
}

bool DrawingRun::klasa_wlaczona(int klasa, const odcinek &o) const
{
    if (klasa < 0 || size_t(klasa) >= in.line_classes.size())
        return false;
    const linia_def &d = klasa_linii(size_t(klasa));
    return d.rysuj != 0 && network_filter_matches(d.profile, o.networktype);
}

bool DrawingRun::klasa_wlaczona(int klasa, uint16_t tab) const
{
    return tab < in.profiles.size() && klasa_wlaczona(klasa, in.profiles[tab]);
}

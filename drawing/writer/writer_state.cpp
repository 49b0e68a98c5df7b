#include "drawing/writer/writer_state.h"

#include "drawing/writer/profile_details_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/symbol_state.h"
#include "files/styles/drawing_styles_layers.h"

uint32_t jednostka_mm = 1;
double jedn_na_metr_x = 1000.0;
double jedn_na_metr_y = 1000.0;
double wsp_pionowy = 0.0;
double wsp_poziomy = 0.0;
uint16_t rysowany_profil = 0;
const std::array<QString, 5> nazwy_typow_linii{QStringLiteral("CONTINUOUS"), QStringLiteral("DASH"),
                                               QStringLiteral("DOT"), QStringLiteral("DASHDOT"),
                                               QStringLiteral("DASHDOTDOT")};
QStringList lista_blokow_dxf;
std::vector<tekst> lista_tekstow;
QString cel_rysunku = QStringLiteral("in");
double odstep_profili = 0.0;
QString opisane_odleglosci;
float szer_kolumny_tytulow = 4.0f;
QHash<QString, QString> warstwy_dxf;

QString warstwa_dxf(const QString &warstwa)
{
    const QString grid_name = valid_warstwa(warstwa);
    return warstwy_dxf.value(grid_name, grid_name);
}

void reset_drawing_writer_state()
{
    jednostka_mm = 1;
    jedn_na_metr_x = 1000.0;
    jedn_na_metr_y = 1000.0;
    wsp_pionowy = 0.0;
    wsp_poziomy = 0.0;
    rysowany_profil = 0;
    lista_blokow_dxf.clear();
    lista_tekstow.clear();
    cel_rysunku = QStringLiteral("in");
    odstep_profili = 0.0;
    opisane_odleglosci.clear();
    reset_profile_details_state();
    szer_kolumny_tytulow = 4.0f;
    warstwy_dxf.clear();
    reset_profile_sheet_state();
    reset_symbol_state();
}

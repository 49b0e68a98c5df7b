#include "drawing/writer/symbol_state.h"

#include "core/model/project_state.h"
#include "files/styles/drawing_styles.h"

uint8_t tryb_jednej_linii = 0;
std::vector<przedzial_wykluczenia> kreskowanie_wykluczenia;

bool klasa_wlaczona(int klasa, uint16_t tab)
{
    if (klasa < 0 || std::size_t(klasa) >= definicje_linii.size() || tab >= odcinki.size())
        return false;
    const linia_def &def = definicje_linii[std::size_t(klasa)];
    if (def.rysuj == 0)
        return false;
    return def.profile == QLatin1String("a") ||
           def.profile.contains(QString(odcinki[tab].networktype) + QLatin1Char(','));
}

int16_t last_busy(const QString &) { return 0; }

void reset_symbol_state()
{
    tryb_jednej_linii = 0;
    kreskowanie_wykluczenia.clear();
}

/*
 * Keeps the single state object of the template filling, and restores the caret's attributes after
 * each styled insertion so that text inserted later keeps its own look.
 */
#include "templates/tskojarzone_state.h"

TskojarzoneState tskojarzone;

void reset_templates_state() { tskojarzone = TskojarzoneState{}; }

void Attrib(RichText &RE, const QString &AFontName, const QString &txt, TextAttributes Style)
{
    const TextAttributes previous = RE.SelAttributes;
    Style.font_name = AFontName;
    Style.bold = true;
    RE.SelAttributes = Style;
    RE.insert(txt);
    RE.SelAttributes = previous;
}

TextAttributes &CurrText(RichText &re) { return re.SelLength >= 1 ? re.SelAttributes : re.DefAttributes; }

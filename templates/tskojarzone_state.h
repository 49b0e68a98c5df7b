#pragma once
#include "templates/rich_text.h"

#include <cstdint>

// The state of the templates window that the tag engine works in: the hidden rich edit
// `re`, into which a fill of type "rtf" writes, and the running numbers of the cost tags
// that end in "_no_all". One instance for the whole run.
struct TskojarzoneState {
    RichText re;
    uint16_t calc_no_ = 0;
    uint16_t el_no_ = 0;
    uint16_t pos_no_ = 0;
    uint16_t pos_tab_no_ = 0;
};

extern TskojarzoneState tskojarzone;

// The rich edit emptied, its attributes and the counters back to their start.
void reset_templates_state();

// Inserts txt at the caret of RE in the font AFontName with Style plus bold, then gives
// the caret back its previous attributes.
void Attrib(RichText &RE, const QString &AFontName, const QString &txt, TextAttributes Style);

// The attributes of the selection when text is selected, else the default attributes:
// what the template filling sets and reads as the document font.
TextAttributes &CurrText(RichText &re);

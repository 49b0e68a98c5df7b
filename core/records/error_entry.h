#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// One entry of the project error list: one problem a check found.
struct error_spec {
    // Kind letter: '2' no value in a segment's second node, 'r' bend radius too small,
    // 'l' clash at a crossing, 'm' crossing outside the profile, 's' node object without
    // a manhole, 'd' missing value, 'k' cost item without a position, 'c' estimate
    // parameter of 0 (labour rate, VAT), 'u' user rule.
    QChar kod;
    QString klucz; // key of the item the entry is about
    QString tekst; // the message
    int16_t odcinek_idx = 0; // profile index
    int16_t wezel_idx = 0;   // node index; its grid row is wezel_idx + 2
    uint32_t kolor = 0;      // marker colour in the warnings list, 0x00BBGGRR
};

#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

// The node or the profile an entry of the error list is about, by their stable ids, so
// that the entry stays with it while nodes and profiles are added, removed and reordered.
struct error_place {
    uint16_t idp = 0;            // the profile's `idp`
    std::optional<uint16_t> id;  // the node's `id`; none for an entry about the whole profile
    friend bool operator==(const error_place &, const error_place &) = default;
};

// One entry of the project error list: one problem a check found.
struct error_spec {
    // Kind letter: '2' no value in a segment's second node, 'r' bend radius too small,
    // 'l' clash at a crossing, 'm' crossing outside the profile, 's' node object without
    // a manhole, 'd' missing value, 'k' cost item without a position, 'p' estimate
    // position without a price, 'c' estimate parameter of 0 (labour rate, VAT), 'u' user
    // rule, 'b' symbol library missing, 'o' node description shortened on the profile sheet.
    QChar kod;
    QString klucz; // key of the item the entry is about
    QString tekst; // the message
    // The indices as the check found them: profile and node for most kinds; for 'd' the
    // grid column and the grid row, for 'k' and 'p' the node of the estimate tree. They hold only
    // until nodes or profiles change: where the entry is about a node or a profile,
    // `miejsce` names it and is what the entry follows.
    int16_t odcinek_idx = 0;
    int16_t wezel_idx = 0;   // node index; its grid row is wezel_idx + 2
    uint32_t kolor = 0;      // marker colour in the warnings list, 0x00BBGGRR
    std::optional<error_place> miejsce = std::nullopt;
};

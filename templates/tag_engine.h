#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct odcinek;
struct projekt;
struct dane_pod_profil;
struct Form1State;
struct TopcjeState;

// The tag engine: fills the "@_" tags of a text with the values of the open project.
//
// A tag is "@_" and a tag text read up to a terminator (see `wartosc_parametru`) in lower
// case. Read from its end the tag text is: the name, optionally "|N" (N decimals) or, for
// a yes/no name (holding "_czy_" or "_is_"), "|'yes text'|'no text'"; then optionally "'"
// (the project's particulars instead of an estimate's copy, not for yes/no names), "#" (the
// number as an amount of money in Polish words) and "$" (Polish letters to their base
// letters). "~" ends a tag and is deleted from the filled line.
//
// The context numbers l1..l4 say which item a tag refers to (a profile and node, a
// crossing or tube, a block number; see the tag families). A tag that no family knows, an
// empty tag or an item that does not exist gives the empty text.

// What the tags read of a project: its profiles and record, the profile shown and the view
// (the drawing's name, number and scales follow the view's pressed button), the options
// and the bands under the profile. A drawing hands the project it draws; every other
// lookup reads the open project (open_project_for_tags, templates/open_project).
struct ObjectFindings;
struct SchemeLayout;
struct TagProject {
    // The project the tags read, as it stands: what a lookup finds of the nodes' object
    // records goes to `objects` or keep_findings, the terrain lines are read as kept.
    const std::vector<odcinek> &profiles;
    const projekt &project;
    uint16_t active_profile;
    const Form1State &view;
    const TopcjeState &options;
    const std::vector<dane_pod_profil> &bands;
    // The option values the tags read: depths to the pipe reference (1) or the invert (0),
    // the bedding and surround layers and the drainage beds' gravel and sand (m), the flow
    // unit's factor.
    uint8_t zaglebienie = 0;
    double podsypka = 0.0;
    double obsypka = 0.0;
    double wys_drenaz_zwir = 0.0;
    double wys_drenaz_piasek = 0.0;
    double flow_factor = 1.0;
    // The sign of a slope: +1 when a positive slope falls, -1 when it rises.
    int8_t slope_sign = 1;
    // The comparison level: below the lowest ordinate of which column, by how much (m).
    uint8_t aod_dependency = 0;
    double aod_distance = 0.0;
    // The ordinate a crossing's label gives for the crossing pipe (@r, @z): 0 its bottom,
    // 1 its axis, as the crossings window chose.
    int crossing_pipe_ordinate = 0;
    // Where a drawing keeps what its object lookups found (the project is then read as they
    // left it, and left as it is); none: each lookup hands what it found to keep_findings.
    ObjectFindings *objects = nullptr;
    // The scheme a drawing is laying out, whose values of the nodes the tags read before
    // the profiles' own; none: the profiles' own.
    const SchemeLayout *scheme = nullptr;
    // Where the program keeps what a lookup without `objects` found, before the next lookup
    // (the open project's: open_project_for_tags); none: it is not kept.
    void (*keep_findings)(const ObjectFindings &) = nullptr;
};

// The context of one lookup; a family may change it for the families tested after it.
struct TagContext {
    int32_t l1 = 0;
    int32_t l2 = 0;
    int32_t l3 = 0;
    int32_t l4 = 0;
    // The drawing being written says whether its profiles' scales differ (the scale tags
    // then read "różne"); unset outside a drawing, where the project's last drawing says.
    std::optional<bool> scales_differ;
    // The project the tags read.
    const TagProject &project;
};

// The project the tags of context c read.
inline const TagProject &tag_project(const TagContext &c) { return c.project; }

// The modifiers of one tag and the name left when they are taken off.
struct ParsedTag {
    QString name;
    int precision = 4;          // N of "|N"
    bool precision_given = false; // a whole number 0..127 followed the "|"
    QString yes = QStringLiteral("Tak");
    QString no = QStringLiteral("Nie");
    bool strip = false;         // "$"
    bool words = false;         // "#"
    bool particulars = false;   // "'"
    bool operator==(const ParsedTag &) const = default;
};

// The tag text (lower case, without "@_") taken apart.
ParsedTag parse_tag(const QString &oryg);

// The value of one tag text for the context. (The lookups of l1..l4 alone, in the open
// project, are in templates/open_project/open_project_tags.h.)
QString zamien(const QString &oryg, const TagContext &context);

// Fills every tag of one line. typ is "txt", "htm" or "rtf"; "rtf" also writes the line
// into the templates window's rich edit: the text between tags in the attributes at the
// caret, each value in bold, and a line break at the end. A value is never searched for
// tags again.
QString wypelnij_linie(const QString &id2, const QString &typ, const TagContext &context);

// The same for a document made from a template: in an "htm" document the values have
// &, <, > and " escaped, so that a value is shown as its text and never read as markup.
QString wypelnij_linie_dokumentu(const QString &id2, const QString &typ, const TagContext &context);

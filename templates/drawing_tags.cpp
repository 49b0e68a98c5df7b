// Drawing tags: profile level and name, the drawing's name, number, cross section and
// scales by the preview view shown, and today's date.
#include "templates/tag_families.h"

#include "core/earthwork/statistics_extremes.h"
#include "core/helpers/lang_texts.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/objects/node_lookup.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/styles/data_bands.h"
#include "platform/number_format.h"

#include <QDate>
#include <QLocale>

#include <utility>

namespace {

using View = Form1State::PreviewButton;

// Rows of the drawing-properties grid.
constexpr int row_scale_x = 1;
constexpr int row_scale_y = 2;
constexpr int row_name = 3;
constexpr int row_number = 4;

// A negative index or one past the end gives null, so the tags answer a bad profile number with
// empty text instead of reading outside the list.
const odcinek *profile_at(const TagProject &p, int32_t l1)
{
    return l1 >= 0 && static_cast<std::size_t>(l1) < p.profiles.size() ? &p.profiles[static_cast<std::size_t>(l1)]
                                                                        : nullptr;
}

// The column comes first and the row second; view_column supplies the column and the row constants
// above supply the row.
QString property(const TagProject &p, int column, int row) { return p.options.sag_DrawingProperties.cell(column, row); }

// The column of the drawing-properties grid for the view: 1 profile sheet, 2 cross
// sections (and, where `with_sump`, the manhole view), 3 scheme; 0 none.
int view_column(const TagProject &p, bool with_sump)
{
    switch (p.view.preview_button()) {
    case View::tb_PreviewProfile: return 1;
    case View::tb_PreviewCrossSection: return 2;
    // Only the drawing's name is asked for with with_sump true, so in the manhole view the name
    // comes from column 2 while the number and the scales stay empty.
    case View::tb_PreviewSump: return with_sump ? 2 : 0;
    case View::tb_PreviewScheme: return 3;
    }
    return 0;
}

// The scales of the profiles differ: the drawing being written found so (outside a
// drawing: the project's last drawing did), or the band "skala" differs.
bool scales_differ(const TagProject &p, const TagContext &c)
{
    // When c.scales_differ is set, its value, even false, replaces rozne_skale of the project. A
    // false result does not end the test, because the band below can still report a difference.
    if (c.scales_differ ? *c.scales_differ : p.project.rozne_skale != 0)
        return true;
    // A band that is not found, or an index past the band list, counts as no difference.
    const int band = title_nr_in(p.bands, QStringLiteral("skala"), QString());
    return band != no_band && static_cast<std::size_t>(band) < p.bands.size()
           && p.bands[static_cast<std::size_t>(band)].rozne;
}

QString varies_text() { return read_lang_msg(QStringLiteral("msg_Varies"), QStringLiteral("różne")); }

// Only the profile sheet, column 1, can show the "varies" text; cross sections and the scheme give
// their grid cell unchanged, and a view without a column gives empty text.
QString scale_x(const TagProject &p, const TagContext &c)
{
    const int column = view_column(p, false);
    if (column == 1 && scales_differ(p, c))
        return varies_text();
    return column == 0 ? QString() : property(p, column, row_scale_x);
}

// The differing scales play no part here, so the y scale is the grid cell of the view even where
// scale_x gives the "varies" text.
QString scale_y(const TagProject &p)
{
    const int column = view_column(p, false);
    return column == 0 ? QString() : property(p, column, row_scale_y);
}

QString scale_text(const TagProject &p, const TagContext &c)
{
    // Without this test a view that has no column would print the bare frame "1: /".
    if (view_column(p, false) == 0)
        return QString();
    // The y scale stands before the x scale: cells holding 100 for y and 500 for x give "1:
    // 100/500".
    return QStringLiteral("1: ") + scale_y(p) + QLatin1Char('/') + scale_x(p, c);
}

// Answers in two views only: the cross section chosen in the active profile, or the manhole being
// previewed. In other views, or when the chosen index is outside its list, the text is empty.
QString cross_section_name(const TagProject &project)
{
    const View view = project.view.preview_button();
    if (view == View::tb_PreviewCrossSection) {
        // The profile is the active one of the project and not the c.l1 of the tag, since the
        // chosen number refers to the profile on screen.
        const odcinek *p = profile_at(project, project.active_profile);
        const int chosen = project.view.cb_CrossSections;
        if (p && chosen >= 0 && static_cast<std::size_t>(chosen) < p->przekroje.size())
            return p->przekroje[static_cast<std::size_t>(chosen)].nazwa;
        return QString();
    }
    // The Tag of the preview button holds the manhole's index plus 100: 103 means entry 3, and a
    // Tag below 100 gives a negative index, which the test below turns into empty text.
    const int manhole = project.view.tb_PreviewSump.Tag - 100;
    if (view == View::tb_PreviewSump && manhole >= 0
        && static_cast<std::size_t>(manhole) < project.project.studzienki.size()) {
        const mat_studzienka &s = project.project.studzienki[static_cast<std::size_t>(manhole)];
        // The node name in brackets comes from project.objects when there is one, otherwise from
        // the name stored with the manhole. Both texts go into one arg call, so a "%2" inside a
        // manhole's name is not taken for a placeholder.
        return QStringLiteral("%1, [%2]").arg(s.dane_glowne.nazwa,
                                              project.objects ? project.objects->manhole_name(project.project, std::size_t(manhole))
                                                              : s.dane_dodatkowe.nazwa_wezla);
    }
    return QString();
}

enum class DrawingTag { level, profile_name, drawing_name, drawing_number, cross_section, date, scale, scale_x, scale_y };

const QHash<QString, DrawingTag> &drawing_tags()
{
    // Built on the first call and kept. A row holds two names for one value, or nullptr where
    // there is no second name; the date answers to three names, "data", "dat" and "date".
    static const QHash<QString, DrawingTag> tags = tag_names<DrawingTag>({
        {"poziom_por", "compare_level", DrawingTag::level},
        {"nazwa_profilu", "profile_name", DrawingTag::profile_name},
        {"nazwa_rysunku", "drawing_name", DrawingTag::drawing_name},
        {"nr_rysunku", "drawing_number", DrawingTag::drawing_number},
        {"nazwa_przekroju", "crosssection_name", DrawingTag::cross_section},
        {"data", "dat", DrawingTag::date},
        {"date", nullptr, DrawingTag::date},
        {"ska", nullptr, DrawingTag::scale},
        {"skala_x", "scale_x", DrawingTag::scale_x},
        {"skala_y", "scale_y", DrawingTag::scale_y},
    });
    return tags;
}

} // namespace

// The two kinds of "nothing" differ: nullopt says the name is not a drawing tag, while empty text
// says the tag is known but has no value in this context.
std::optional<QString> drawing_tag(const QString &name, const TagContext &c)
{
    const auto tag = drawing_tags().constFind(name);
    if (tag == drawing_tags().constEnd())
        return std::nullopt;
    const TagProject project = tag_project(c);
    switch (*tag) {
    case DrawingTag::level: {
        const odcinek *p = profile_at(project, c.l1);
        // The level is computed only after profile_at has accepted c.l1, so a negative index is
        // not turned into a large uint16_t.
        return p ? platform::format_f(poziom_porownawczy_profilu(uint16_t(c.l1), project.profiles, project.aod_dependency,
                                                                   project.aod_distance)) : QString();
    }
    case DrawingTag::profile_name: {
        const odcinek *p = profile_at(project, c.l1);
        return p ? p->nazwa.text() : QString();
    }
    case DrawingTag::drawing_name: {
        const int column = view_column(project, true);
        return column == 0 ? QString() : property(project, column, row_name);
    }
    case DrawingTag::drawing_number: {
        const int column = view_column(project, false); // no cell holds the number in the manhole view
        return column == 0 ? QString() : property(project, column, row_number);
    }
    case DrawingTag::cross_section: return cross_section_name(project);
    // The text depends on the system's locale and on the day the tag is filled, so the same
    // template can give different text on another machine or day.
    case DrawingTag::date: return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    case DrawingTag::scale: return scale_text(project, c);
    case DrawingTag::scale_x: return scale_x(project, c);
    case DrawingTag::scale_y: return scale_y(project);
    }
    return QString();
}

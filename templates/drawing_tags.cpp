// Drawing tags: profile level and name, the drawing's name, number, cross section and
// scales by the preview view shown, and today's date.
#include "templates/tag_families.h"

#include "core/earthwork/statistics_extremes.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/styles/data_bands.h"
#include "platform/number_format.h"

#include <QDate>
#include <QLocale>

namespace {

using View = Form1State::PreviewButton;

// Rows of the drawing-properties grid.
constexpr int row_scale_x = 1;
constexpr int row_scale_y = 2;
constexpr int row_name = 3;
constexpr int row_number = 4;

const odcinek *profile_at(int32_t l1)
{
    return l1 >= 0 && static_cast<std::size_t>(l1) < odcinki.size() ? &odcinki[static_cast<std::size_t>(l1)] : nullptr;
}

QString property(int column, int row) { return topcje.sag_DrawingProperties.cell(column, row); }

// The column of the drawing-properties grid for the view: 1 profile sheet, 2 cross
// sections (and, where `with_sump`, the manhole view), 3 scheme; 0 none.
int view_column(bool with_sump)
{
    switch (Form1.preview_button()) {
    case View::tb_PreviewProfile: return 1;
    case View::tb_PreviewCrossSection: return 2;
    case View::tb_PreviewSump: return with_sump ? 2 : 0;
    case View::tb_PreviewScheme: return 3;
    }
    return 0;
}

// The scales of the profiles differ: the drawing being written found so (outside a
// drawing: the project's last drawing did), or the band "skala" differs.
bool scales_differ(const TagContext &c)
{
    if (c.scales_differ ? *c.scales_differ : biezacy_projekt.rozne_skale != 0)
        return true;
    const int band = TitleNr(QStringLiteral("skala"), QString());
    return band != no_band && static_cast<std::size_t>(band) < wiersze_pod_profilem.size()
           && wiersze_pod_profilem[static_cast<std::size_t>(band)].rozne;
}

QString varies_text() { return read_lang_msg(QStringLiteral("msg_Varies"), QStringLiteral("różne")); }

QString scale_x(const TagContext &c)
{
    const int column = view_column(false);
    if (column == 1 && scales_differ(c))
        return varies_text();
    return column == 0 ? QString() : property(column, row_scale_x);
}

QString scale_y()
{
    const int column = view_column(false);
    return column == 0 ? QString() : property(column, row_scale_y);
}

QString scale_text(const TagContext &c)
{
    if (view_column(false) == 0)
        return QString();
    return QStringLiteral("1: ") + scale_y() + QLatin1Char('/') + scale_x(c);
}

QString cross_section_name()
{
    const View view = Form1.preview_button();
    if (view == View::tb_PreviewCrossSection) {
        const odcinek *p = profile_at(aktywny_profil);
        const int chosen = Form1.cb_CrossSections;
        if (p && chosen >= 0 && static_cast<std::size_t>(chosen) < p->przekroje.size())
            return p->przekroje[static_cast<std::size_t>(chosen)].nazwa;
        return QString();
    }
    const int manhole = Form1.tb_PreviewSump.Tag - 100;
    if (view == View::tb_PreviewSump && manhole >= 0
        && static_cast<std::size_t>(manhole) < biezacy_projekt.studzienki.size()) {
        const mat_studzienka &s = biezacy_projekt.studzienki[static_cast<std::size_t>(manhole)];
        return QStringLiteral("%1, [%2]").arg(s.dane_glowne.nazwa, s.dane_dodatkowe.nazwa_wezla);
    }
    return QString();
}

enum class DrawingTag { level, profile_name, drawing_name, drawing_number, cross_section, date, scale, scale_x, scale_y };

const QHash<QString, DrawingTag> &drawing_tags()
{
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

std::optional<QString> drawing_tag(const QString &name, const TagContext &c)
{
    const auto tag = drawing_tags().constFind(name);
    if (tag == drawing_tags().constEnd())
        return std::nullopt;
    switch (*tag) {
    case DrawingTag::level: {
        const odcinek *p = profile_at(c.l1);
        return p ? platform::format_f(poziom_porownawczy_profilu(uint16_t(c.l1))) : QString();
    }
    case DrawingTag::profile_name: {
        const odcinek *p = profile_at(c.l1);
        return p ? p->nazwa.text() : QString();
    }
    case DrawingTag::drawing_name: {
        const int column = view_column(true);
        return column == 0 ? QString() : property(column, row_name);
    }
    case DrawingTag::drawing_number: {
        const int column = view_column(false); // no cell holds the number in the manhole view
        return column == 0 ? QString() : property(column, row_number);
    }
    case DrawingTag::cross_section: return cross_section_name();
    case DrawingTag::date: return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    case DrawingTag::scale: return scale_text(c);
    case DrawingTag::scale_x: return scale_x(c);
    case DrawingTag::scale_y: return scale_y();
    }
    return QString();
}

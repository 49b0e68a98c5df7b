/*
 * Fills the "@" placeholders of a crossing's label in a working copy of the text. The replacements
 * run one after another on the same string, so each sees what the earlier ones inserted, and their
 * order is part of the result. Terrain and pipe levels are looked up at the crossing's chainage,
 * and a level equal to no_ordinate leaves the placeholders that need it standing in the text.
 */
#include "templates/crossing_label.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"

#include <array>
#include <optional>
#include <utility>

namespace {

// The text with the first occurrence of p replaced by v; unchanged without one.
bool replace_first(QString &text, QLatin1String p, const QString &v)
{
    const qsizetype at = text.indexOf(p);
    if (at < 0)
        return false;
    text.replace(at, p.size(), v);
    return true;
}

// One family of placeholders ("@p", "@r", "@z"): while the text holds the two-character
// form, the first occurrence decides: followed by 'd' or 'o' the first "..d" and then the
// first "..o" are filled, else the first two-character form. `value` gives the three
// values (d, o, plain), or nothing to end the loop.
template <typename Values>
void fill_family(QString &text, QLatin1String two, Values value)
{
    const QString d = QString(two) + QLatin1Char('d');
    const QString o = QString(two) + QLatin1Char('o');
    qsizetype at;
    while ((at = text.indexOf(two)) >= 0) {
        // An empty result has to leave the loop, because the placeholder stays in the text and
        // would be found again on every pass.
        const auto v = value();
        if (!v)
            return;
        // A placeholder at the very end of the text has no third character; the null QChar then
        // selects the plain form.
        const QChar next = at + 2 < text.size() ? text[at + 2] : QChar();
        // With "@po @pd" the first hit is "@po", yet this one pass fills both, "@pd" first.
        if (next == QLatin1Char('d') || next == QLatin1Char('o')) {
            if (const qsizetype i = text.indexOf(d); i >= 0)
                text.replace(i, 3, platform::format_f((*v)[0]));
            // Searched only now, since the replacement above may have shifted the position.
            if (const qsizetype i = text.indexOf(o); i >= 0)
                text.replace(i, 3, platform::format_f((*v)[1]));
        } else {
            text.replace(at, 2, platform::format_f((*v)[2]));
        }
    }
}

} // namespace

double teren_odniesienia(uint16_t tab, double x, bool projektowana, const TagProject &project)
{
    const int choice = project.options.rg_CrossingEditorCalculateDepthToProjGroundLevel;
    if (choice == 0 || (choice == 1 && projektowana))
        return rzedna_terenu_proj(x, tab, project.profiles);
    return rzedna_terenu(x, tab, project.profiles);
}

QString uzupelnij_opis_kolizji(const QString &opis, const kolizja &k, uint16_t nr_tab, const TagProject &project)
{
    using Three = std::optional<std::array<double, 3>>;
    const double x = k.pikieta_wezla + k.odleglosc;
    const double d = k.srednica;
    const int m = project.crossing_pipe_ordinate;
    // A factor of 0 makes the plain "@p" equal to the pipe bottom, whatever the view mode says.
    const int kp = project.options.cb_AlwaysShowBottomPipe ? 0 : project.view.rg_PipeOrdinateMode;
    QString t = opis;
    replace_first(t, QLatin1String("@m"), k.medium);
    fill_family(t, QLatin1String("@p"), [&]() -> Three {
        const Point3D p = rzedna_dna(x, nr_tab, project.profiles, project.slope_sign);
        if (p.x == no_ordinate)
            return std::nullopt;
        const double f1 = fi(nr_tab, int32_t(p.y), QStringLiteral("s1"), project.profiles);
        // Dividing by 2000 halves f1 and scales it by a thousandth: a bottom of 100.0 with f1 =
        // 200 puts the axis at 100.1, and the plain value at 100.0 for kp = 0 or 100.1 for kp = 1.
        return std::array<double, 3>{p.x, p.x + f1 / 2000.0, p.x + f1 * kp / 2000.0};
    });
    replace_first(t, QLatin1String("@l"), platform::format_f(x));
    replace_first(t, QLatin1String("@k"), platform::format_general(k.kat));
    replace_first(t, QLatin1String("@d"), platform::format_general(k.srednica));
    replace_first(t, QLatin1String("@o"), platform::format_general(k.srednica2));
    replace_first(t, QLatin1String("@w"), platform::format_general(k.wysokosc));
    fill_family(t, QLatin1String("@r"), [&]() -> Three {
        return std::array<double, 3>{k.rzedna, k.rzedna + d / 2000.0, k.rzedna + m * d / 2000.0};
    });
    // Looked up once and shared by "@t" and the "@z" family, so both refer to the same terrain.
    const double T = teren_odniesienia(nr_tab, x, k.projektowana != 0, project);
    if (T != no_ordinate)
        replace_first(t, QLatin1String("@t"), platform::format_f(T));
    replace_first(t, QLatin1String("@h"), platform::format_f(k.h_pionowe));
    fill_family(t, QLatin1String("@z"), [&]() -> Three {
        if (T == no_ordinate)
            return std::nullopt;
        // Depths shrink as the reference point on the pipe rises: terrain 102.0, bottom 100.0 and
        // d = 200 give 2.0 to the bottom and 1.9 to the axis.
        return std::array<double, 3>{T - k.rzedna, T - k.rzedna - d / 2000.0, T - k.rzedna - m * d / 2000.0};
    });
    return t;
}

QString uzupelnij_opis_kolizji(const QString &opis, std::size_t nr, uint16_t nr_tab, const TagProject &project)
{
    // The profile index must be tested first, because the second test already indexes with it. The
    // overload taking a kolizja makes no such check itself.
    if (nr_tab >= project.profiles.size() || nr >= project.profiles[nr_tab].kolizje.size())
        return QString();
    return uzupelnij_opis_kolizji(opis, project.profiles[nr_tab].kolizje[nr], nr_tab, project);
}

#include "files/project/project_writer_lists.h"

#include "files/project/project_file_format.h"

namespace {

QString num(double value) { return real_text(value); }
QString whole(long long value) { return QString::number(value); }
QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

template <typename T, typename Fields>
void write_list(const char *prefix, const std::vector<T> &entries, Fields fields, QStringList &lines,
                bool trailing_separator = false)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        QString line =
            QLatin1String(prefix) + QString::number(i) + QLatin1Char('=') + fields(entries[i]).join(list_separator);
        if (trailing_separator)
            line += list_separator;
        lines << line;
    }
}

QStringList crossing_fields(const kolizja &k)
{
    return {whole(k.wezel_id),    num(k.odleglosc),     list_text(k.medium),     list_text(k.opis),
            num(k.rzedna),        num(k.srednica),      num(k.pikieta_wezla),    num(k.srednica2),
            flag(k.projektowana), flag(k.do_usuniecia), whole(k.pol_odcinek_id), whole(k.pol_wezel_id),
            num(k.pol_odleglosc), num(k.wysokosc),      flag(k.automat),         num(k.kat)};
}

QStringList tube_fields(const oslonowa &r)
{
    return {whole(r.wezel_id),     num(r.odleglosc),  num(r.srednica),      num(r.dlugosc),
            list_text(r.material), list_text(r.opis), num(r.pikieta_wezla), list_text(r.typ)};
}

QStringList section_fields(const przekroj &p)
{
    return {whole(p.wezel_id), num(p.odleglosc),  list_text(p.nazwa), num(p.pikieta_wezla),
            soil_text(p.geo1), soil_text(p.geo2), soil_text(p.geo3),  num(p.woda)};
}

QStringList terrain_fields(const teren_opis &t)
{
    return {whole(t.wezel_id), num(t.odleglosc),   num(t.pikieta_wezla),    num(t.dlugosc),
            list_text(t.opis), list_text(t.skrot), list_text(t.kreskowanie)};
}

QStringList boundary_fields(const granica_opis &g)
{
    return {whole(g.wezel_id), num(g.odleglosc), num(g.pikieta_wezla), list_text(g.opis_lewy), list_text(g.opis_prawy),
            flag(g.automat),   num(g.kat)};
}

QStringList ordinate_fields(const rzedne_npm &r)
{
    return {whole(r.wezel_id), num(r.odleglosc), num(r.pikieta_wezla), num(r.rzedna1),
            num(r.rzedna2),    whole(r.linia),   list_text(r.opis)};
}

} // namespace

void write_profile_lists(const odcinek &o, QStringList &lines)
{
    write_list("ko", o.kolizje, crossing_fields, lines);
    write_list("ro", o.oslonowe, tube_fields, lines);
    write_list("pr", o.przekroje, section_fields, lines, true);
    write_list("te", o.opisy_terenu, terrain_fields, lines);
    write_list("gr", o.granice, boundary_fields, lines);
    write_list("rz", o.rzedne, ordinate_fields, lines);
}

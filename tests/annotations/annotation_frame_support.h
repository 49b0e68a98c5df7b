#pragma once
#include "global_state_support.h"

#include "annotations/annotation_frame.h"
#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "platform/clipboard.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <optional>

// A small editor of the frame over the protective tubes: "Lp.", material (text with a
// fixed drop list), node, distance and diameter (numbers).
class TubeTable : public AnnotationList<oslonowa> {
public:
    TubeTable()
        : AnnotationList<oslonowa>(
              Config{QStringLiteral("TestTubes"), QStringLiteral("Rury"),
                     {{QStringLiteral("Lp."), {}, AnnotationColumn::Kind::number_of_row},
                      {QStringLiteral("Materiał"), {}, AnnotationColumn::Kind::text, true},
                      {QStringLiteral("Węzeł"), {}, AnnotationColumn::Kind::node, true},
                      {QStringLiteral("Odległość"), QStringLiteral("[m]"), AnnotationColumn::Kind::number},
                      {QStringLiteral("Średnica"), QStringLiteral("[mm]"), AnnotationColumn::Kind::number}},
                     QStringLiteral("tb_Add"), QStringLiteral("Dodaj"), QStringLiteral("tb_Delete"),
                     QStringLiteral("Usuń"), true, QChar('o'), QStringLiteral("msg_TestDelete"),
                     QStringLiteral("Usunąć:%s\"%s\"?")},
              &odcinek::oslonowe)
    {
    }
    oslonowa czysty_wpis() const override { return oslonowa{}; }

protected:
    bool pusty(uint16_t t, std::size_t i) const override
    {
        const oslonowa &o = items(t)[i];
        return o.material.isEmpty() && o.srednica == 0 && o.odleglosc == 0;
    }
    void fill_row(std::size_t i, int row, uint16_t t) override
    {
        const oslonowa &o = items(t)[i];
        sag.set_cell(1, row, o.material);
        sag.set_cell(3, row, number_text(o.odleglosc));
        sag.set_cell(4, row, number_text(o.srednica));
    }
    void commit_cell(std::size_t i, int col, const QString &text) override
    {
        oslonowa &o = items(aktywny_profil)[i];
        double v = 0;
        platform::parse_number(text, &v);
        if (col == 1)
            o.material = text;
        else if (col == 3)
            o.odleglosc = v;
        else if (col == 4)
            o.srednica = v;
    }
    bool copy_field(int col, std::size_t from, std::size_t to) override
    {
        auto &l = items(aktywny_profil);
        if (col == 1)
            l[to].material = l[from].material;
        else if (col == 4)
            l[to].srednica = l[from].srednica;
        else
            return false;
        return true;
    }
    QString description(uint16_t t, std::size_t i) const override { return items(t)[i].material; }
    QStringList drop_list_items(int col) const override
    {
        return col == 1 ? QStringList{QStringLiteral("PE"), QStringLiteral("PVC"), QStringLiteral("stal")}
                        : AnnotationFrame::drop_list_items(col);
    }
};

// A profile of `nodes` nodes 50 m apart (ids 1.., names N1..), pipes DN 200, terrain
// 102.0, inverts falling 0.5 m a segment; the caller recomputes it.
inline odcinek annotation_test_profile(uint16_t idp, int nodes)
{
    odcinek o;
    o.idp = idp;
    o.nazwa = QStringLiteral("profil%1").arg(idp);
    o.stala = 0; // the inverts as entered: 100.0, 99.5, 99.0, ... (a 1 % fall)
    for (int i = 0; i < nodes; ++i) {
        wezel w = czysty_wezel();
        w.id = uint16_t(i + 1);
        w.wez = QStringLiteral("N%1").arg(i + 1);
        w.ter = w.ter_ef = {102.0, 102.0};
        w.dno = {100.0 - 0.5 * i, 100.0 - 0.5 * i};
        w.fi = {200, 200};
        w.dlug = i + 1 < nodes ? 50.0 : 0.0;
        w.odl = 50.0 * i;
        o.wezly.push_back(w);
    }
    return o;
}

inline oslonowa tube(const char *material, uint16_t node, double distance, double diameter = 100)
{
    oslonowa o;
    o.material = QString::fromUtf8(material);
    o.wezel_id = node;
    o.odleglosc = distance;
    o.srednica = diameter;
    return o;
}

// The project of the crossing tests: "profil1" (idp 1, inverts 100.0, 99.5, ..., DN 200,
// terrain 102.0, so the pipe bottom at chainage 25 is 99.75) and "profil2" (idp 2, gas,
// inverts 90.0, 89.5, ..., DN 160), recomputed, with their existing-terrain lines.
inline void crossing_test_project()
{
    odcinki = {annotation_test_profile(1, 4), annotation_test_profile(2, 3)};
    odcinek &b = odcinki[1];
    b.networktype = QChar('g');
    for (std::size_t i = 0; i < b.wezly.size(); ++i) {
        b.wezly[i].dno = {90.0 - 0.5 * double(i), 90.0 - 0.5 * double(i)};
        b.wezly[i].fi = {160, 160};
    }
    for (uint16_t t = 0; t < odcinki.size(); ++t) {
        przelicz(t, false, GridSlot::all());
        przygotuj_linie_terenu(t, line_mode::existing_terrain);
    }
}

// A crossing at node `node` + `distance` with its bottom at `bottom`, `d` mm wide.
inline kolizja crossing(const char *medium, double bottom, uint16_t node = 1, double distance = 25, double d = 100)
{
    kolizja k;
    k.medium = QString::fromUtf8(medium);
    k.wezel_id = node;
    k.odleglosc = distance;
    k.rzedna = bottom;
    k.srednica = d;
    return k;
}

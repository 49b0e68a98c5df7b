/*
 * Gives the open and save tests a known starting state and a small project built directly in the
 * program's global model. The fixture's constructor and destructor run the same reset, so state
 * left by one test does not reach the next. A test calls make_small_project first, since saving
 * and listing names both work on the profiles then in force.
 */
#include "files/open_save/open_save_test_support.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/records/kosztorysy.h"
#include "core/state/sg1_state.h"
#include "files/open_save/project_open_state.h"
#include "files/project/project_file.h"
#include "files/project/project_writer.h"
#include "platform/file_access.h"

#include <QFile>

namespace {

void reset_open_save_state()
{
    reset_project_open_state();
    reset_lista_bledow();
    reset_sg1_state();
    reset_tpipesystem_state();
    reset_kosztorysy_projektu();
    info_table_lines.clear();
}

wezel node(uint16_t id, const char *name, double x, double terrain, double invert)
{
    wezel w;
    w.id = id;
    w.wez = QString::fromUtf8(name);
    w.wspl = PlanPoint::of(1000.0 + x, 500.0); // in plan, off the axes (a coordinate of 0 is none)
    w.ter = {terrain, terrain};
    w.dno = {invert, invert};
    w.fi = {200.0, 200.0};
    w.mat = QStringLiteral("PVC");
    return w;
}

} // namespace

OpenSaveTest::OpenSaveTest() { reset_open_save_state(); }

OpenSaveTest::~OpenSaveTest() { reset_open_save_state(); }

void OpenSaveTest::make_small_project()
{
    // Replaces whatever profiles were in force; the references taken below stay valid because the
    // vector is not resized again.
    odcinki.assign(2, odcinek{});
    odcinek &a = odcinki[0];
    a.idp = 1;
    a.nazwa = QStringLiteral("Kanał A");
    a.networktype = QChar('d');
    a.przed_importem = 1;
    a.stala = 0; // inverts kept as entered
    a.wezly = {node(1, "K1", 0, 101.5, 99.8), node(2, "K2", 40, 101.2, 99.6), node(3, "K3", 80, 100.9, 99.4),
               node(4, "K4", 120, 100.7, 99.2)};
    a.wezly[0].obiekt = QStringLiteral("sump");
    kolizja k;
    k.wezel_id = 2;
    k.odleglosc = 5.0;
    k.medium = QStringLiteral("gaz");
    k.rzedna = 100.1;
    a.kolizje.push_back(k);
    odcinek &b = odcinki[1];
    b.idp = 2;
    b.nazwa = QStringLiteral("Kanał B");
    b.networktype = QChar('d');
    b.przed_importem = 1;
    b.stala = 0;
    // K2 repeats a node name of the first profile, but at x 1060 instead of 1040 and with its
    // invert 0.3 m higher (99.9 against 99.6).
    b.wezly = {node(1, "B1", 0, 101.9, 100.4), node(2, "B2", 30, 101.6, 100.2), node(3, "K2", 60, 101.2, 99.9)};
    aktywny_profil = 0;
}

QString OpenSaveTest::save_as_file(const QString &name) const
{
    const QString file = path(name);
    // A failed write is recorded without stopping the test, and the path is returned either way.
    EXPECT_TRUE(write_project_file(file).ok);
    return file;
}

QStringList OpenSaveTest::node_names()
{
    QStringList out;
    for (const odcinek &o : odcinki) {
        QStringList names;
        for (const wezel &w : o.wezly)
            names << w.wez;
        out << names.join(',');
    }
    return out;
}

void OpenSaveTest::age_file(const QString &file, int days) const
{
    // A failure here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(platform::set_file_modification_time(file, QDateTime::currentDateTime().addDays(-days)));
}

#pragma once
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/creation/creation_hooks.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <initializer_list>

// A fresh project, options, grid and column layout for every test, with hooks that record
// their calls as texts ("przelicz 0 0 0", "tabs_odswiez 1", ...).
class CreationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_everything();
        CreationHooks &h = creation_hooks();
        h.finish_cell_edit = [this] { calls << "finish_cell_edit"; };
        h.czysc_dane = [this] { calls << "czysc_dane"; };
        h.przelicz = [this](uint16_t tab, bool clear_last_row, GridSlot kol) {
            calls << QString("przelicz %1 %2 %3").arg(tab).arg(int(clear_last_row)).arg(kol.value);
        };
        h.koloruj_kolumny = [this] { calls << "koloruj_kolumny"; };
        h.tabs_odswiez = [this](uint16_t tab) { calls << QString("tabs_odswiez %1").arg(tab); };
        h.init_odc = [this] { calls << "init_odc"; };
        h.clear_undo_redo = [this] { calls << "clear_undo_redo"; };
        h.odswiez_dane_proj = [this] { calls << "odswiez_dane_proj"; };
        h.czysc_parametry_projektu_kadra = [this] { calls << "czysc_parametry_projektu_kadra"; };
    }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
        najczestsze_wartosci[0] = QString::fromUtf8("PVC¤PE¤kamionka¤");
    }

    static wezel node(uint16_t id, const QString &name = QString(), double odl = 0.0)
    {
        wezel w;
        w.id = id;
        w.wez = name;
        w.odl = odl;
        return w;
    }
    static odcinek profile(uint16_t idp, const QString &name, std::initializer_list<uint16_t> ids = {})
    {
        odcinek o;
        o.idp = idp;
        o.nazwa = name;
        for (uint16_t id : ids)
            o.wezly.push_back(node(id));
        return o;
    }

    QStringList calls;
};

/*
 * Keeps cost tests apart by resetting the global state before and after each one, and builds
 * estimates in memory. The builders nest: components go into a position, positions into an
 * element, and open() appends the elements as a new estimate to the global list, where the tested
 * code finds them.
 */
#pragma once
#include "core/records/kosztorysy.h"
#include "platform/ui.h"
#include "tests/global_state_support.h"

#include <gtest/gtest.h>

// A fresh program state with a scripted Ui, and builders of small estimates.
class CostTest : public testing::Test {
protected:
    // The settings' defaults: factors 1, the detailed calculation mode.
    CostTest()
    {
        reset_global_state();
        kosztorysy_projektu.wsp_m = 1.0;
        kosztorysy_projektu.wsp_s = 1.0;
        kosztorysy_projektu.metoda_obliczen = 1;
    }
    ~CostTest() override { reset_global_state(); }

    static koszt_material component(char kind, uint32_t cena, double naklad, int32_t indeks = 1)
    {
        koszt_material c;
        c.rodzaj = QChar(kind);
        c.cena = cena;
        // A price above 2147483647 turns negative here: 4294967295 becomes -1.
        c.cena2 = static_cast<int32_t>(cena);
        c.naklad = naklad;
        c.mat.indeks = indeks;
        return c;
    }

    static koszt_pozycja position(double ilosc, std::vector<koszt_material> materialy, const QString &opis = "P")
    {
        koszt_pozycja p;
        p.opis = opis;
        p.ilosc = ilosc;
        p.materialy = std::move(materialy);
        return p;
    }

    static koszt_element element(std::vector<koszt_pozycja> pozycje, double ilosc = 1.0, const QString &opis = "E")
    {
        koszt_element l;
        l.opis = opis;
        l.ilosc = ilosc;
        l.pozycje = std::move(pozycje);
        return l;
    }

    // A later open() may move the estimates and leave this reference dangling; stored() fetches a
    // position afresh.
    static kosztorys &open(std::vector<koszt_element> elementy, int8_t znak = 1)
    {
        kosztorys e;
        e.znak = znak;
        e.elementy = std::move(elementy);
        kosztorysy_projektu.otwarte_kosztorysy.push_back(std::move(e));
        return kosztorysy_projektu.otwarte_kosztorysy.back();
    }

    // The indexes are estimate, element and position, and none is checked against the list sizes.
    static koszt_pozycja &stored(std::size_t e, std::size_t l, std::size_t p)
    {
        return kosztorysy_projektu.otwarte_kosztorysy[e].elementy[l].pozycje[p];
    }

    platform::ScopedScriptedUi ui;
};

/*
 * Opens the sample project, inserts with wstaw and prints the sflow of the active profile's last
 * node after each summation and recompute, so that the values can be compared by eye; the one
 * check is that the sample opens.
 */
#include "mainwindow/statistics/sample_project_support.h"
#include "core/creation/node_creation.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "mainwindow/startup/opened_project.h"
#include <gtest/gtest.h>
#include <iostream>
TEST(TmpAdd, Flow)
{
    QTemporaryDir dir; QObject mirrors; platform::ScopedScriptedUi ui;
    ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
    po_otwarciu_projektu();
    // Looks the node up again at each call, so it follows a node list that has grown.
    auto last = [] { return odcinki[aktywny_profil].wezly.back().sflow; };
    std::cout << "active " << aktywny_profil << " n " << odcinki[aktywny_profil].wezly.size() << "\n";
    wstaw(true);
    std::cout << "after wstaw " << last() << " n " << odcinki[aktywny_profil].wezly.size() << "\n";
    przelicz_przeplywy();
    std::cout << "after sum " << last() << "\n";
    przelicz_przeplywy();
    std::cout << "after sum2 " << last() << "\n";
    przelicz(aktywny_profil, true, GridSlot::all());
    std::cout << "after przelicz " << last() << "\n";
    przelicz_przeplywy();
    std::cout << "after sum3 " << last() << "\n";
}

#pragma once
#include "core/model/project_state.h"
#include <QSet>
#include <QString>
#include <cstdint>

// Inserts a new profile named `tekst` after profile `ind`, or at the end with `na_koncu`,
// and returns its index. It starts as a copy of the profile it follows (the last one when
// appended, the first one when `ind` is -1), keeping that profile's drawing switches,
// scales, comparison level, kept-value and pipe-ordinate settings and flow direction, and
// gets the next free `idp`, network type "i", no main pipe system, scheme start 0/0 and no
// nodes, annotations, tanks or material lists. The main-profile mark keeps designating its
// profile. Then the tab-moving lock is enabled when more than one profile exists, the node
// grid is emptied (nodes_cleared) and with `odswiez_tabs` the tabs are rebuilt with the new
// profile selected (profiles_changed). An `ind` beyond the last profile appends. Callers
// refuse a new profile once `max_profiles` exist.
uint16_t prof_kreator(int16_t ind, const QString &tekst, bool na_koncu, bool odswiez_tabs);

// Resets the project to one empty profile named profile_name_prefix() + "1" ("profil1")
// with `idp` 1: the first profile keeps
// its other settings and loses its nodes and annotations; the manholes, pipe systems,
// undo and redo lists, error list and particulars are emptied, the node grid is emptied
// (nodes_cleared) and gets one empty row, and with `odswiez` the tabs are rebuilt with the first one selected
// (profiles_changed). The active profile and a main-profile mark that no longer exist fall
// back to profile 0 and no main profile. The designer table of the particulars dialog is
// the caller's to empty (files/open_save).
void kasowanie_profili(bool odswiez);

// The prefix of the names given to new profiles, from the language file (message key
// "msg_NewProfileName"), "profil" without one.
QString profile_name_prefix();
// The prefix followed by the smallest free number: the name of a new or duplicated profile.
QString next_profile_name();
// The name of the one profile of a new project: the prefix followed by 1.
QString first_profile_name();

// The smallest n from 1 to 254 for which no profile is named `prefix` followed by n; 255
// when all of them are taken.
uint16_t new_profil_number(const QString &prefix);
// The same among the profile names `names`, from `from` on: a caller naming many profiles
// in turn keeps the names, each name it gives added, and goes on from the number it gave
// last, as none below it is free.
uint16_t new_profil_number(const QString &prefix, const QSet<QString> &names, uint16_t from = 1);
// The names of the profiles.
QSet<QString> names_of_profiles();

// True when every profile has the same pipe-ordinate reference `rzedna`.
bool takie_same_odniesienia_rzednej_rury(const std::vector<odcinek> &profiles);

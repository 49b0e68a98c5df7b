#pragma once
#include "templates/tag_engine.h"

#include <QString>

#include <cstdint>

// The open project as the tags read it, and the lookups that read it without a context of
// their own. This folder is a library of its own above the tag engine: the drawing writer
// and the templates it uses do not link it, so that a routine of theirs that reaches for the
// open project here fails to link; they read the project they are handed (`TagProject`).

// The open project and the main window's view, as the tags read them: the one place where
// the program's state becomes what the tags read.
TagProject open_project_for_tags();

// zamien, wypelnij_linie and wypelnij_linie_dokumentu of tag_engine.h for l1..l4 in the
// open project.
QString zamien(const QString &oryg, int32_t row_, int32_t l2, int32_t l3, int32_t l4);
QString wypelnij_linie(const QString &id2, const QString &typ, int32_t l1, int32_t l2, int32_t l3, int32_t l4);
QString wypelnij_linie_dokumentu(const QString &id2, const QString &typ, int32_t l1, int32_t l2, int32_t l3,
                                 int32_t l4);

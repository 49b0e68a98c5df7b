#pragma once
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"

#include <QString>
#include <QStringList>

// A pipe system (size series). `dane_glowne.indeks` is its stable id. The four lists are
// stored as one value each with the entries joined by U+00A4. A project stores each as a
// section "pipe" + number.
struct mat_rura_typosz {
    mat_main dane_glowne;
    mat_adds dane_dodatkowe;
    QStringList grubosci; // wall thicknesses [thickness]
    QStringList indeksy;  // [indexes]
    QStringList dlugosci; // [length]
    QStringList srednice; // diameters [diameter]
    QString klasa;        // [class]
    QString sdr;          // [sdr]
    QString sn;           // [sn]
    QString pn;           // [pn]
    QString chropowatosc; // roughness [roughness]
    QString medium;       // [medium]
    QString mop;          // [mop]
};

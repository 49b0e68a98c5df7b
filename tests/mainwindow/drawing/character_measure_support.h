#pragma once
#include "mainwindow/drawing/drawing_layout.h"

#include <QString>

// Every title is as wide in pixels as it has characters times ten.
class CharacterMeasure : public TitleMeasure {
public:
    double text_width(const QString &text, int) const override { return 10.0 * text.size(); }
};

#pragma once
#include "core/model/odcinek.h"

#include <QChar>
#include <QString>

#include <initializer_list>

// A profile of network type `type` whose nodes bear `names` ("" for an unnamed node), with
// ids from 1.
inline odcinek named_profile(std::initializer_list<const char *> names, QChar type = QChar(default_network_letter))
{
    odcinek o;
    o.networktype = type;
    uint16_t id = 1;
    for (const char *name : names) {
        wezel w;
        w.id = id++;
        w.wez = QString::fromUtf8(name);
        o.wezly.push_back(w);
    }
    return o;
}

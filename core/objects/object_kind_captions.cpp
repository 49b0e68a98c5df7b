/*
 * Keeps one process-wide map from control name to caption, seeded from two constant lists of
 * built-in texts. Lookups and replacements work on the map, while the name listings and the reset
 * read the lists and so ignore replaced captions. Nothing here locks, so captions must not be
 * replaced or reset while another thread looks one up.
 */
#include "core/objects/object_kind_captions.h"

#include <QHash>
#include <utility>
#include <vector>

namespace {
using CaptionList = std::vector<std::pair<QString, QString>>;

const CaptionList &default_captions()
{
    // The row order is what object_kind_caption_names returns; the hash built from these rows
    // keeps no order of its own.
    static const CaptionList captions{
        {"mi_SepticTank", "Osadnik"},
        {"mi_Tank", "Zbiornik"},
        {"mi_SewageTreatmentPlant", "Oczyszczalnia"},
        {"mi_GreaseSeparator", "Separator tłuszczu"},
        {"mi_OilSeparator", "Separator węglowodorów"},
        {"mi_RainwaterTank", "Zbiornik na deszczówkę"},
        {"mi_lpgTank", "Zbiornik na gaz płynny"},
        {"mi_Sump", "Studzienka"},
        {"a_PipeSystem", "Typoszereg rur"},
        {"mi_Building", "Budynek"},
        {"mi_Gutter", "Rynna"},
        {"mi_GasBoxOnTheWall", "Szafka na budynku"},
        {"mi_WaterMeterSet", "Zestaw wodomierzowy"},
        {"mi_BuildingEntrance", "Wejście do budynku"},
        {"mi_TrenchSlope", "Rów"},
        {"mi_GasBox", "Szafka"},
        {"mi_Reservoir", "Zbiornik wodny"},
        {"mi_Stack", "Pion"},
        {"mi_ClampSaddle", "Nawiertka z zasuwą"},
        {"mi_PipeTee", "Trójnik"},
        {"mi_Pipe", "Rurociąg"},
        {"mi_GroundHydrant", "Hydrant nadz."},
        {"mi_UndergroundHydrant", "Hydrant podz."},
        {"mi_GateValve", "Zasuwa"},
        {"mi_Elbow", "Kolano"},
        {"mi_Valve", "Zawór"},
        {"mi_Transition", "Przejście"},
        {"mi_StreetWaterPump", "Zdrój uliczny"},
        {"mi_Deaerator", "Odpowietrznik"},
        {"mi_DrainValve", "Zawór spustowy"},
        {"mi_Fittings", "Armatura"},
        {"mi_Other", "Inne"},
    };
    return captions;
}

// The display names of the kinds that no menu item inserts (a 1.x project's "studzienka"
// opens as "rewizyjna"), translated as the captions are.
const CaptionList &name_captions()
{
    static const CaptionList captions{
        {"obj_InspectionManhole", "Rewizyjna"},
        {"obj_WaterMeterManhole", "Wodomierzowa"},
    };
    return captions;
}

QHash<QString, QString> make_table()
{
    QHash<QString, QString> table;
    for (const auto &[name, caption] : default_captions())
        table.insert(name, caption);
    for (const auto &[name, caption] : name_captions())
        table.insert(name, caption);
    return table;
}

QHash<QString, QString> &caption_table()
{
    // Filled on first use and handed out by reference, so a replaced caption shows in the next
    // lookup.
    static QHash<QString, QString> table = make_table();
    return table;
}
} // namespace

QString object_kind_caption(const QString &control_name)
{
    // value() gives an empty text for an unknown name without storing it; operator[] would add the
    // name, and set_object_kind_caption would then accept it.
    return caption_table().value(control_name);
}

void set_object_kind_caption(const QString &control_name, const QString &caption)
{
    // Searching instead of inserting keeps the set of names fixed to the two lists.
    auto it = caption_table().find(control_name);
    if (it != caption_table().end())
        *it = caption;
}

QStringList object_kind_caption_names()
{
    QStringList names;
    for (const auto &entry : default_captions())
        names.append(entry.first);
    return names;
}

QStringList object_kind_name_caption_names()
{
    QStringList names;
    for (const auto &entry : name_captions())
        names.append(entry.first);
    return names;
}

void reset_object_kind_captions()
{
    caption_table() = make_table();
}

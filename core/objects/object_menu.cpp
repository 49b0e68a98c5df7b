/*
 * Holds the object menu as one flat table and derives from it the two levels of the popup object
 * list. A row names its parent, so a menu is simply the rows with that parent, in table order. The
 * table holds no captions: they are looked up when a text is asked for, so a new translation needs
 * no rebuilding. Positions among the top menu's entries serve as indexes, which makes the row
 * order part of the contract.
 */
#include "core/objects/object_menu.h"

#include "core/objects/object_kind_captions.h"

namespace {

// The kind is read as UTF-8 because texts such as "trójnik" hold Polish letters that a Latin-1
// reading would garble; the control names are plain ASCII.
ObjectMenuItem item(const char *name, const char *parent, const char *kind)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), QString::fromUtf8(kind)};
}

// Takes and returns the item by value, so the wrappers can be nested as in
// listed(without_handler(item(...))). The help context of 1 is what object_list_top_level selects
// by.
ObjectMenuItem listed(ObjectMenuItem i, bool hidden)
{
    i.help_context = 1;
    i.hidden = hidden;
    return i;
}

ObjectMenuItem without_handler(ObjectMenuItem i)
{
    i.handler = false;
    return i;
}

// The name given here must be the parent of the submenu's rows, since object_list_sub_level finds
// the children through it.
ObjectMenuItem submenu(const char *name)
{
    ObjectMenuItem i = without_handler(item(name, "mi_ObjectInsert", ""));
    i.submenu = true;
    return i;
}

std::vector<ObjectMenuItem> make_items()
{
    const char *top = "mi_ObjectInsert";
    const char *fit = "mi_Fittings";
    const char *other = "mi_Other";
    // A row added to the top menu ahead of the submenus shifts the positions that
    // object_list_sub_level takes.
    return {
        item("mi_blank", top, ""),
        listed(item("mi_Sump", top, "sump"), false),
        listed(item("mi_Tank", top, "osadnik"), true),
        item("mi_SepticTank", top, "osadnik"),
        item("mi_SewageTreatmentPlant", top, "oczyszczalnia"),
        item("mi_GreaseSeparator", top, "separatort"),
        item("mi_OilSeparator", top, "separatoro"),
        item("mi_lpgTank", top, "lpg_tank"),
        item("mi_RainwaterTank", top, "deszcz"),
        // Hidden: they stand for the two groups at the top level of the object list; the
        // list's positions 9 and 10 are theirs.
        listed(without_handler(item("mi_Other2", top, "inne")), true),
        listed(without_handler(item("mi_Fittings2", top, "armatura")), true),
        item("-", top, ""),
        submenu(fit),
        submenu(other),
        item("mi_GateValve", fit, "zasuwa"),
        item("mi_GroundHydrant", fit, "hydrant nadz."),
        item("mi_UndergroundHydrant", fit, "hydrant podz."),
        item("mi_PipeTee", fit, "trójnik"),
        item("mi_ClampSaddle", fit, "nawiertka"),
        item("mi_Pipe", fit, "rurociąg"),
        item("mi_Elbow", fit, "kolano"),
        item("mi_Valve", fit, "zawor"),
        item("mi_Transition", fit, "przejscie"),
        item("mi_StreetWaterPump", fit, "zdroj"),
        item("mi_Deaerator", fit, "odpowietrznik"),
        item("mi_DrainValve", fit, "spust"),
        item("mi_Building", other, "budynek"),
        item("mi_TrenchSlope", other, "rów"),
        item("mi_GasBox", other, "szafka"),
        item("mi_GasBoxOnTheWall", other, "szafkb"),
        item("mi_WaterMeterSet", other, "zestaw wodomierzowy"),
        without_handler(item("mi_BuildingEntrance", other, "")),
        item("mi_Gutter", other, "rynna"),
        item("mi_Reservoir", other, "zbiornikw"),
        item("mi_Stack", other, "pion"),
    };
}

} // namespace

const std::vector<ObjectMenuItem> &object_menu_items()
{
    // Built once and never changed afterwards, so the pointers object_menu_item returns stay
    // valid.
    static const std::vector<ObjectMenuItem> items = make_items();
    return items;
}

const ObjectMenuItem *object_menu_item(const QString &name)
{
    // The separator is refused as a name, so callers walking the entries get a null for it and
    // must test for that.
    for (const ObjectMenuItem &i : object_menu_items())
        if (i.name == name && name != u"-")
            return &i;
    return nullptr;
}

QStringList object_menu_entries(const QString &menu)
{
    QStringList names;
    for (const ObjectMenuItem &i : object_menu_items())
        if (i.parent == menu)
            names << i.name;
    return names;
}

QString object_menu_caption(const QString &name)
{
    if (name == u"mi_blank")
        return QString();
    if (name == u"mi_Other2")
        return object_kind_caption(QStringLiteral("mi_Other"));
    if (name == u"mi_Fittings2")
        return object_kind_caption(QStringLiteral("mi_Fittings"));
    return object_kind_caption(name);
}

QString object_menu_text(const QString &caption)
{
    // Works on a copy, since remove() edits the string in place.
    return QString(caption).remove(QChar('&')).toLower();
}

QStringList object_list_top_level()
{
    QStringList list{QString()};
    const QStringList entries = object_menu_entries(QStringLiteral("mi_ObjectInsert"));
    // Starts at 1 because the blank entry at position 0 is already in the list as the empty first
    // text.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const ObjectMenuItem *item = object_menu_item(entries[i]);
        if (!item || item->help_context != 1)
            continue;
        QString text = object_menu_text(object_menu_caption(item->name));
        if (item->submenu)
            text += QStringLiteral("...");
        list << text;
    }
    return list;
}

QStringList object_list_sub_level(int index)
{
    QStringList list{QStringLiteral("..")};
    const QStringList entries = object_menu_entries(QStringLiteral("mi_ObjectInsert"));
    // Even a bad index returns the ".." line, so the result is never empty.
    if (index < 0 || index >= entries.size())
        return list;
    // The index counts hidden rows and the separator: "-" is entry 11, so "mi_Fittings" is 12 and
    // "mi_Other" 13.
    const ObjectMenuItem *menu = object_menu_item(entries[index]);
    if (!menu || !menu->submenu)
        return list;
    for (const QString &name : object_menu_entries(menu->name)) {
        const ObjectMenuItem *child = object_menu_item(name);
        // Hidden children are left out here, whereas the top level ignores the hidden mark.
        if (child && !child->hidden)
            list << object_menu_text(object_menu_caption(name));
    }
    return list;
}

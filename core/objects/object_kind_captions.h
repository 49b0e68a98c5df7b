#pragma once
#include <QString>
#include <QStringList>

// Captions of the menu items that insert an object kind into a node (and of the two
// category items and the pipe-system action), by the item's control name: "mi_SepticTank",
// "mi_Fittings", "a_PipeSystem", ... The table starts with the built-in Polish captions;
// the translation of the main window replaces them. The display names of object kinds are
// read from here, never from a widget. A caption may hold an "&" accelerator mark.

// The caption of an item; an empty text for a name the table does not hold.
QString object_kind_caption(const QString &control_name);
// Replaces the caption of an item of the table; a name the table does not hold is ignored.
void set_object_kind_caption(const QString &control_name, const QString &caption);
// The control names of the table, in menu order.
QStringList object_kind_caption_names();
// The names of the table that caption no menu item: the display names of the kinds that
// no command inserts ("obj_InspectionManhole" for "rewizyjna", "obj_WaterMeterManhole"
// for "wodomierzowa"). The main window's section of the language file translates them
// as it translates the captions.
QStringList object_kind_name_caption_names();
// Every caption back to its built-in Polish default.
void reset_object_kind_captions();

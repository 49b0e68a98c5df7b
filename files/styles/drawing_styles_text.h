#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// List texts of the style and band settings: items joined by one separator character.

// Splits a list text at `separator`: a trailing separator adds no empty field, and an
// empty text has no fields.
QStringList split_list_text(const QString &text, QChar separator);

// An item to be joined with `separator`: the separator inside it would split it when read
// back, so it becomes a blank.
QString list_item_text(const QString &text, QChar separator);

// The text of a tick cell of a style grid: the tick when on, else the blank mark.
QString check_mark_text(bool on);

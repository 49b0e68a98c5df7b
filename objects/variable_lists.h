#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// The variables of the kinds whose parameters live in the node (buildings, gutters,
// trenches, risers, tapping sleeves, hydrants ...). A variable has a type letter ('f' a
// decimal number, 'b' a yes/no flag, 's' a text; an empty number or text means
// automatic), a number (10 + its position; 22 + its position in the second part, which a
// node keeps in `var2`), the key of the object file and the title of its editor row.
struct ObjectVariable {
    QChar type;
    int number = 0;
    QString key;
    QString title;
    // "f10=basement_bottom_depth": the entry of the variable list.
    QString entry() const;
    bool second_part() const { return number >= 22; }
};

// The variables of a kind, in order: the twelve building variables for the building-like
// kinds (then the gutter's one or the water-meter set's two), the table of the trench,
// tapping sleeve, pipeline and tee, riser and hydrant kinds; empty for any other kind.
std::vector<ObjectVariable> object_variables(const QString &kind);

// How many of the kind's variables form the second part (`var2`): 1 for "rynna", 2 for
// "zestaw wodomierzowy" and "wejscie do budynku", else 0.
int second_part_size(const QString &kind);

// The variable text of values: each value followed by "|" ("0.5", "", "1" give
// "0.5||1|").
QString join_variables(const QStringList &values);

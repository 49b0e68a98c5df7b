#pragma once
#include <QString>

// Messages that several windows show in the same words.

// The question before an item is deleted, "msg_ItemDeleteQuestion": "Czy napewno usunąć: ",
// a line break and the item's name in double quotes, then "?".
QString item_delete_question(const QString &name);
// The message of a value outside its range, "msg_ValueOutOfRange", with the text typed.
QString value_out_of_range_text(const QString &text);

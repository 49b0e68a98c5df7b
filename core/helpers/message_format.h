#pragma once
#include <QString>
#include <QStringList>

// Fills the "%s" and "%d" placeholders of a message text in order with `values`; a filled
// value is never searched again, and placeholders beyond the values stay as they are.
QString fill_placeholders(const QString &text, const QStringList &values);

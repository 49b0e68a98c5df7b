#pragma once
#include <QLabel>
#include <QString>

// A label with an object name, so that the window translation finds it.
inline QLabel *named_label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

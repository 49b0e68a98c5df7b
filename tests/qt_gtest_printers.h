/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
 * namespace beside the Qt classes.
 */
#pragma once
// GoogleTest printers for the Qt types the tests compare.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QChar &c, std::ostream *os) { *os << "QChar(" << int(c.unicode()) << ')'; }
// Hex keeps unprintable bytes visible: "a\n" prints as bytes "61 0a".
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << "bytes \"" << b.toHex(' ').toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (const auto &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

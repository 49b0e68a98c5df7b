#pragma once
// The entities of a written drawing as group maps, for checks of single values.
#include <QString>
#include <QStringList>

#include <cmath>
#include <map>
#include <vector>

namespace writer_test {

struct Entity {
    QString type;
    std::multimap<int, QString> groups;
    double at(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? std::nan("") : it->second.toDouble();
    }
    QString text(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? QString() : it->second;
    }
};

// The entities of a list of group lines (code, value, code, value, ...).
inline std::vector<Entity> entities_of(const QStringList &lines)
{
    std::vector<Entity> out;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        if (code == 0)
            out.push_back({lines[i + 1], {}});
        else if (!out.empty())
            out.back().groups.emplace(code, lines[i + 1]);
    }
    return out;
}

inline std::vector<const Entity *> of_type(const std::vector<Entity> &all, const char *type)
{
    std::vector<const Entity *> out;
    for (const Entity &e : all)
        if (e.type == QLatin1String(type))
            out.push_back(&e);
    return out;
}

} // namespace writer_test

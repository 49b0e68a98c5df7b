#pragma once
#include "templates/tag_engine.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <optional>
#include <tuple>

// The tag families the engine asks in turn. Each answers a tag name it knows (also with
// the empty text, when its item does not exist) and gives nullopt for a name it does not
// know. A family that changes the context changes it for the families asked after it.

// Project particulars, designers, company and the running numbers of template blocks.
std::optional<QString> project_tag(const QString &name, const TagContext &c);
// Manhole tags "ts_": entry l1 of the project's manhole list; unknown while the project
// has no manhole.
std::optional<QString> manhole_tag(const QString &name, const TagContext &c);
// Node tags "td_": node l2 of profile l1, l4 the side (1 left, 2 right, else both).
std::optional<QString> node_tag(const QString &name, const TagContext &c, const ParsedTag &tag);
// Crossing tags "tk_" and protective-tube tags "to_". With l4 = -1, l1 is the profile and
// l2 the item; otherwise l1 is the item of the profile shown, and the context is changed
// to that profile and item.
std::optional<QString> crossing_tag(const QString &name, TagContext &c, const ParsedTag &tag);
// Catalogue-object tags "obj_": entry l1 of the scanned object library.
std::optional<QString> object_tag(const QString &name, const TagContext &c);
// Drawing tags: comparison level and profile name of profile l1, the drawing's name,
// number, cross section and scales by the preview view shown, today's date.
std::optional<QString> drawing_tag(const QString &name, const TagContext &c);

// The lookup table of a family: each entry's Polish and English name (nullptr when the tag
// has only one) give the same tag.
template <typename Tag>
QHash<QString, Tag> tag_names(std::initializer_list<std::tuple<const char *, const char *, Tag>> names)
{
    QHash<QString, Tag> out;
    for (const auto &[polish, english, tag] : names) {
        out.insert(QString::fromLatin1(polish), tag);
        if (english)
            out.insert(QString::fromLatin1(english), tag);
    }
    return out;
}

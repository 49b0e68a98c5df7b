#pragma once
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/records/mat_stat.h"
#include "templates/tag_engine.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

// The tag families the engine asks in turn. Each answers a tag name it knows (also with
// the empty text, when its item does not exist) and gives nullopt for a name it does not
// know. A family that changes the context changes it for the families asked after it.

// l4 of the node-object context: the object of node l2 of profile l1.
inline constexpr int32_t node_object_context = 11111;

// Project particulars, designers, company and the running numbers of template blocks.
std::optional<QString> project_tag(const QString &name, const TagContext &c);
// Statistics "stat_" of the profile shown and of the project, counts of the bill of
// materials, and the ventilation and trench options. A real value has the decimals the
// tag asks for ("|N"), rounded from the value itself; two ("%f") otherwise.
std::optional<QString> statistics_tag(const ParsedTag &tag, const TagContext &c);
// The treatment-plant page "o_", its real values as those of the statistics.
std::optional<QString> treatment_tag(const ParsedTag &tag, const TagContext &c);
// Manhole tags "ts_": entry l1 of the project's manhole list, or in the node-object context
// the manhole of node l2 of profile l1; unknown while the project has no manhole. A name
// holding "_td_" is handed to the node tags: the context becomes the manhole's node and the
// name loses its "ts_" (nullopt then).
std::optional<QString> manhole_tag(ParsedTag &tag, TagContext &c);
// Material tags "tm_" (entry l2 of the list of profile l1) and "tm_a" (entry l1 of the
// project's list of the network type the statistics window shows).
std::optional<QString> material_tag(const QString &name, const TagContext &c);
// The project's material list that "tm_a" tags and "amat" blocks read.
const std::vector<mat_stat> &project_material_list(const projekt &project);
// Object variables "v1".."v8" of the object of node l2 of profile l1, in the node-object
// context only.
std::optional<QString> object_variable_tag(const QString &name, const TagContext &c);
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

// Cost-estimate tags: the summaries "rms_", the estimates "ko_" (l1 the estimate, 65535 the
// position library; l2 the element, l3 the position, l4 the component; the merged elements
// by l1) and the estimate's particulars "k_" ("'" takes the project's own).
std::optional<QString> cost_tag(const ParsedTag &tag, TagContext &c);

// Entry i of a list, nullptr when the list has none.
template <typename T> const T *list_entry(const std::vector<T> &list, int64_t i)
{
    return i >= 0 && std::size_t(i) < list.size() ? &list[std::size_t(i)] : nullptr;
}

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

// Catalogue objects: the entries of the object library the browser scanned.
#include "templates/tag_families.h"

#include "core/objects/object_library_list.h"

namespace {

using ObjectField = QString mat_adds::*;

// The additions a tag names; nullptr for the name, which is in the main part.
const QHash<QString, ObjectField> &object_fields()
{
    static const QHash<QString, ObjectField> fields = tag_names<ObjectField>({
        {"obj_nazwa", "obj_name", nullptr},
        {"obj_producent", "obj_producer", &mat_adds::producent},
        {"obj_opis", "obj_description", &mat_adds::opis},
        {"obj_nr", "obj_idx", &mat_adds::indeks_kat},
        {"obj_material", "obj_material", &mat_adds::material},
        {"obj_data", "obj_date", &mat_adds::data},
    });
    return fields;
}

} // namespace

std::optional<QString> object_tag(const QString &name, const TagContext &c)
{
    const auto field = object_fields().constFind(name);
    if (field == object_fields().constEnd())
        return std::nullopt;
    if (c.l1 < 0 || size_t(c.l1) >= lista_obiektow.Objects.size())
        return QString();
    const mat_stat &ms = lista_obiektow.Objects[size_t(c.l1)].ms;
    return *field ? ms.dane_dodatkowe.*(*field) : ms.dane_glowne.nazwa;
}

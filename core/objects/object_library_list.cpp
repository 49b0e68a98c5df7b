/*
 * One shared library list, whose two parallel columns are emptied together.
 */
#include "core/objects/object_library_list.h"

ObjectLibrary lista_obiektow;

void ObjectLibrary::clear()
{
    Strings.clear();
    Objects.clear();
}

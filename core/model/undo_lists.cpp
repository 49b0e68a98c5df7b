#include "core/model/undo_lists.h"

std::deque<UndoItem> lista_cofnij;
std::deque<UndoItem> lista_ponow;

void clear_undo_lists()
{
    lista_cofnij.clear();
    lista_ponow.clear();
}

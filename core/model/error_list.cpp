#include "core/model/error_list.h"

#include "core/model/project_notifier.h"

#include <algorithm>

std::vector<error_spec> lista_bledow;

namespace {
void tell_warnings_action()
{
    project_notifier().notify(&ProjectNotifier::warnings_action_enabled, !lista_bledow.empty());
}
} // namespace

void error_add(const error_spec &err_)
{
    lista_bledow.push_back(err_);
    tell_warnings_action();
}

void error_del(QChar typ)
{
    if (typ == QChar(error_kind_all))
        lista_bledow.clear();
    else
        std::erase_if(lista_bledow, [typ](const error_spec &e) { return e.kod == typ; });
    tell_warnings_action();
}

void reset_lista_bledow() { error_del(QChar(error_kind_all)); }

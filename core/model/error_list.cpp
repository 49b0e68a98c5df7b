#include "core/model/error_list.h"

#include <algorithm>
#include <utility>

std::vector<error_spec> lista_bledow;

namespace {
std::function<void(bool)> &warnings_listener()
{
    static std::function<void(bool)> listener;
    return listener;
}

void tell_warnings_action()
{
    if (warnings_listener())
        warnings_listener()(!lista_bledow.empty());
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

void set_warnings_action_listener(std::function<void(bool enabled)> listener)
{
    warnings_listener() = std::move(listener);
}

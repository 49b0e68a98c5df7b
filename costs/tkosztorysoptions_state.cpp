#include "costs/tkosztorysoptions_state.h"

TtKosztorysOptionsState tKosztorysOptions;

bool TtKosztorysOptionsState::czy_zignorowana(const QString &klucz) const
{
    return m_IgnoredList.contains(klucz, Qt::CaseInsensitive);
}

void TtKosztorysOptionsState::dodaj_zignorowana(const QString &klucz)
{
    if (!czy_zignorowana(klucz))
        m_IgnoredList.append(klucz);
}

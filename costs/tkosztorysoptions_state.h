#pragma once
#include <QString>
#include <QStringList>

// The estimate options dialog `TtKosztorysOptions` as logic reads and changes it. The
// ignored-items memo lives here for the whole run: the estimate generation leaves out the
// items it names and the warnings window adds to it.
class TtKosztorysOptionsState {
public:
    QStringList m_IgnoredList; // the memo's lines: one item key per line

    // True when a whole line of the memo equals `klucz`, letter case ignored.
    bool czy_zignorowana(const QString &klucz) const;
    // Adds `klucz` as a line unless a line already equals it (letter case ignored).
    void dodaj_zignorowana(const QString &klucz);
};

extern TtKosztorysOptionsState tKosztorysOptions;

#pragma once
#include <QString>
#include <QStringList>

// What the options dialog shows and the user edits: the four switches, the three files
// (full paths) and the ignored-items memo (its lines).
struct KosztorysOptionsFields {
    bool cb_OnlyActiveTab = false;
    bool cb_ContinuousPosNumbering = false;
    bool cb_RoundingCorrection = false;
    bool cb_IgnoredPositionMessages = false;
    QString e_CalcTemplate;
    QString e_CalcLibrary;
    QString e_Catalog;
    QStringList m_IgnoredList;
    bool operator==(const KosztorysOptionsFields &) const = default;
};

// The estimate options dialog `TtKosztorysOptions` as logic reads and changes it. The
// ignored-items memo lives here for the whole run: it is read from "ignored.txt" at start,
// written back at exit; the estimate generation leaves out the items it names and the
// warnings window adds to it.
class TtKosztorysOptionsState {
public:
    QStringList m_IgnoredList; // the memo's lines: one item key per line

    // True when a whole line of the memo equals `klucz`, letter case ignored.
    bool czy_zignorowana(const QString &klucz) const;
    // Adds `klucz` as a line unless a line already equals it (letter case ignored).
    void dodaj_zignorowana(const QString &klucz);

    // "ignored.txt" in the configuration folder.
    static QString plik_zignorowanych();
    // Start-up: the memo from "ignored.txt" (Windows-1250 unless a byte-order mark says
    // otherwise); a missing or unreadable file gives an empty memo. Neither this nor the
    // write touches a file while the configuration folder is not set.
    void wczytaj_zignorowane();
    // Exit: the memo into "ignored.txt" (Windows-1250, CR LF), created when missing. A
    // failed write is reported and gives false.
    bool zapisz_zignorowane() const;

    // Showing the dialog: the options and the memo into the fields.
    KosztorysOptionsFields FormShow() const;
    // OK: the fields into the options and the memo, the position library read again from
    // the library file. The caller renumbers the estimate tree.
    void b_OKClick(const KosztorysOptionsFields &fields);
    // "Zapisz": OK, then the cost options into the settings file in use (the project's own
    // when it names one). False when that write failed (reported by the writer).
    bool b_SaveClick(const KosztorysOptionsFields &fields);
    // A "..." button: the open dialog in the configuration folder; the chosen file when it
    // exists, else an empty text (nothing is taken).
    static QString wybierz_plik();
    // An "abc" button: the file opened in the text editor when it exists; false when it
    // does not or nothing could be started.
    static bool edytuj_plik(const QString &path);
};

extern TtKosztorysOptionsState tKosztorysOptions;

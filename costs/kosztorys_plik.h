#pragma once
#include "core/records/kosztorys.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The cost-estimate file ".kst": one open estimate as INI text, UTF-8 with a byte-order
// mark and CR LF: the cost parameters ([calc], [calc_r], unless they travel with the
// project file), [dane_proj], [format] utf=1, then each element [eN] followed by its
// positions [pM], positions numbered through the whole file, components "mK" as
// kind¤index¤unit (three digits)¤norm (five decimals)¤price¤name, and the end line
// "[koniec]", announced in [format] as "ends_with=[koniec]".

// The bytes of estimate kos_nr as Koszt_zapisz writes them; nullopt for an estimate
// outside the list.
std::optional<QByteArray> koszt_plik_bytes(uint16_t kos_nr, const QString &plik);

// Writes estimate kos_nr to `plik`: the new file replaces the old one only when it was
// written whole, and the estimate's modified mark is cleared only then. An estimate
// without elements is refused with a message and the old file stays. False after a
// message when nothing was written.
bool Koszt_zapisz(uint16_t kos_nr, const QString &plik);

// Reads `plik` in memory and, when the whole file reads, appends it as a new estimate,
// makes it current (`biezacy_kosztorys`), takes its cost parameters (unless they travel
// with the project file) and copies the global rates into it. A file that does not read
// (a number that is not one, an unknown element, a short component line) is reported
// with the file and line and adds nothing, as is an empty file, a file that is no
// estimate, one cut before its first element and one without elements. A file cut later
// (a last line without its line break, which is left out, or an announced end line
// missing) is read as far as it goes with a warning naming the last line read. Nothing is
// recomputed. True when added.
bool Koszt_otworz(const QString &plik);
// Koszt_otworz of bytes already read; `plik` names them in messages and the estimate.
bool koszt_otworz_bajty(const QByteArray &bytes, const QString &plik);

// The file name proposed for an estimate without one: the estimate's investment place
// and investor ("@_k_investment_place-@_k_investor", filled as "htm"), or for the
// save-all action the project's ("@_inwestycja_miejscowosc-@_inwestor", filled as
// "txt"); blanks become "_", Polish letters their base letters and characters a file
// name cannot hold "_".
QString proponowana_nazwa_kosztorysu(bool zapisz_wszystkie);

#pragma once
#include <QString>
#include <QStringList>

#include <array>

// What the parameters dialog shows and the user edits, as texts where the user types.
struct KosztorysPropFields {
    bool cb_SaveCalcParamsInTRS = false;
    QString cb_CalcKind;
    QString e_CorM;
    QString e_CorS;
    bool cb_SingleJobRate = false;
    QString e_JobRate;
    int rg_CalculationMode = 0;
    // Column 1 of the rates grid: VAT, then the overhead and profit percents.
    std::array<QString, 8> sag_Params;
    bool operator==(const KosztorysPropFields &) const = default;
};

// The estimate parameters dialog `TtKosztorysProp` as logic reads and changes it. It holds
// no data of its own: it edits the calculation parameters of `kosztorysy_projektu`.
class TtKosztorysPropState {
public:
    // The captions of the rows of the rates grid (from the language file).
    static QStringList row_captions();
    // The kinds of estimate offered: the most-used value list of the kinds.
    static QStringList cb_CalcKindItems();
    // The value list the kinds come from, as the options dialog numbers its lists.
    static constexpr int calc_kind_list = 8;

    // Showing: the parameters into the fields; the job rate and the rates of the current
    // estimate while estimates are open.
    static KosztorysPropFields FormShow();
    // OK: takes the fields in order (switch and kind, factors, rate switch and mode, job
    // rate, the rates grid), then recomputes. A field that does not parse, a factor not
    // above 0 or a VAT outside 0..255 is reported and stops it with false: the fields
    // taken before keep their new values, the ones after it stay as they were.
    static bool b_OKClick(const KosztorysPropFields &fields);
    // "Zapisz": OK, then the settings of mode "opcje" into the settings file in use.
    static bool b_SaveClick(const KosztorysPropFields &fields);
};

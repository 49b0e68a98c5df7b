/*
 * Keeps a formula's text, its tree and the rejection message in step by parsing again whenever the
 * text or the variable names change; calc() only walks the finished tree.
 */
#include "core/formula/calc_express.h"

#include "core/formula/calc_parser.h"

TCalcExpress::TCalcExpress() { set_Formula(QStringLiteral("0")); }

TCalcExpress::~TCalcExpress() = default;

void TCalcExpress::set_Formula(const QString &text)
{
    Tree.reset();
    FFormula = text.toLower();
    CalcParser parser(FFormula, FVariables);
    Tree = parser.parse();
    message = Tree ? QString() : parser.message();
}

void TCalcExpress::set_Variables(const QStringList &names)
{
    FVariables = names;
    // Variable nodes hold indexes into the name list, so a tree built for the old names would read
    // the wrong arguments.
    set_Formula(FFormula);
}

CalcResult TCalcExpress::calc(std::span<const long double> args) const
{
    if (!Tree)
        return {false, 0, message.isEmpty() ? QStringLiteral("No formula to evaluate.") : message};
    return evaluate_tree(*Tree, args);
}

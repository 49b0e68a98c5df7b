#pragma once
#include <QString>
#include <QStringList>

#include "core/formula/calc_expr_node.h"

// Splits a lower-cased formula into tokens (codes of calc_code). Numbers use the
// system decimal separator. A name that is no function must be one of the variable
// names; it becomes a variable token whose text is the name's index.
class CalcLexer {
public:
    CalcLexer(const QString &text, const QStringList &variables);

    // Reads one token: the old Curlex moves to PrevLex. Returns false on a lexical
    // error; message() then says why.
    bool next();

    int Curlex = 0;  // the current token
    int PrevLex = 0; // the token before it
    QString token_text;
    // 1-based position of the current token's first character.
    int token_position() const { return start + 1; }
    const QString &message() const { return error; }

private:
    bool read_number(int digits_from, bool negative);
    bool read_name();
    bool fail(const QString &why);

    QString text;
    QStringList variables;
    int pos = 0; // next character to read (0-based)
    int start = 0;
    QString error;
};

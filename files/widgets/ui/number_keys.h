#pragma once
#include <QChar>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// The key filters of number fields on a line edit: each typed key goes
// through the filter (the key and the field's text) and is typed as the key it returns,
// or dropped for QChar(0); pasted text passes the same filter character by character.
class NumberKeys : public QObject {
public:
    using Filter = std::function<QChar(QChar key, const QString &text)>;
    NumberKeys(QLineEdit *edit, Filter filter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit_;
    Filter filter_;
};

// Decimal numbers (filtr_liczby).
void number_keys_only(QLineEdit *edit);
// Whole numbers (filtr_calkowitej).
void integer_keys_only(QLineEdit *edit);

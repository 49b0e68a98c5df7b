#pragma once
#include <QChar>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Filters the keys typed into a line edit: each printable key goes through `filter`
// (the key and the field's text) and is typed as the key it returns, or dropped for
// QChar(0). Installed on the edit; it belongs to it.
class KeyFilter : public QObject {
public:
    using Filter = std::function<QChar(QChar key, const QString &text)>;
    KeyFilter(QLineEdit *edit, Filter filter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit_;
    Filter filter_;
};

// The number key filter (filtr_liczby) on a line edit.
void filter_number_keys(QLineEdit *edit);

#pragma once
#include "core/state/option_controls.h"

#include <QString>

#include <optional>

// Texts of the language file in use (`plik_jezyka`) by section and key: nullopt, or the
// fallback (the built-in Polish text), where the file or the key is missing.
std::optional<QString> language_file_value(const QString &section, const QString &key);
QString language_file_text(const QString &section, const QString &key, const QString &fallback);

// The links of the option copies (var2contr, contr2var) over the program's own state: the
// node-table column model, the project's bound settings file, the language file and the
// folders.
class GlobalOptionLinks : public OptionCopyLinks {
public:
    QString column_caption(int code) const override;
    void set_column_caption(int code, const QString &caption) override;
    QString column_unit(int code) const override;
    void set_column_unit(int code, const QString &unit) override;
    int column_decimals(int code) const override;
    void set_column_decimals(int code, int decimals) override;
    int column_width(int code) const override;
    void set_column_width(int code, int width) override;
    int column_order(int slot) const override;
    int column_slot(int logical) const override;
    QString column_language_caption(int code) const override;

    QString plik_ustawien() const override;
    void set_plik_ustawien(const QString &path) override;

    QString language_text(const QString &section, const QString &key, const QString &fallback) const override;
    QString short_path(const QString &path) const override;
    QString katalog_dokumentow() const override;
    QString katalog_konfiguracji() const override;
};

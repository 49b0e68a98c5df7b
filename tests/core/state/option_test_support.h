#pragma once
#include "core/state/option_controls.h"
#include "qt_gtest_printers.h"

#include <QString>
#include <QStringList>
#include <array>

// Column tables, project binding, language texts and folders for the option copies,
// with the built-in column defaults and the default display order.
class FakeOptionLinks : public OptionCopyLinks {
public:
    FakeOptionLinks();

    std::array<QString, 27> captions;
    std::array<QString, 27> units;
    std::array<int, 27> decimals{};
    std::array<int, 27> widths{};
    std::array<int, 27> order{};        // kolejnosc_kolumn by slot
    std::array<int, 27> slot_of_logical{}; // pozycje_kolumn by logical id
    QString bound_settings_file;
    QString documents = "/home/u/Trasomat/";
    QString configuration = "/home/u/.config/Trasomat/";

    QString column_caption(int code) const override { return captions[code]; }
    void set_column_caption(int code, const QString &caption) override { captions[code] = caption; }
    QString column_unit(int code) const override { return units[code]; }
    void set_column_unit(int code, const QString &unit) override { units[code] = unit; }
    int column_decimals(int code) const override { return decimals[code]; }
    void set_column_decimals(int code, int value) override { decimals[code] = value; }
    int column_width(int code) const override { return widths[code]; }
    void set_column_width(int code, int width) override { widths[code] = width; }
    int column_order(int slot) const override { return order[slot]; }
    int column_slot(int logical) const override { return slot_of_logical[logical]; }
    QString column_language_caption(int code) const override { return "lang:" + captions[code]; }
    QString plik_ustawien() const override { return bound_settings_file; }
    void set_plik_ustawien(const QString &path) override { bound_settings_file = path; }
    QString language_text(const QString &section, const QString &key, const QString &fallback) const override;
    QString short_path(const QString &path) const override { return "…" + path.right(10); }
    QString katalog_dokumentow() const override { return documents; }
    QString katalog_konfiguracji() const override { return configuration; }
};

// Puts the option globals and the control states back to their start and sets the
// decimal separator.
void reset_option_state(QChar separator);

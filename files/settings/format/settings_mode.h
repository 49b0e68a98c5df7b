#pragma once
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

// The modes of the settings reader and writers: which sections a call reads or writes.
//  - opcje: the settings file (start-up, new project, options dialog);
//  - plik: the project-scoped block at the end of a project file;
//  - lang: the language-bound sections again after the language changed: texts only, no
//    block that holds a value of the project or of the options;
//  - koszt: the cost parameters of an estimate file;
//  - koszt_opcje: the cost file and print keys (reader);
//  - opcje_koszt: the cost file and print keys (writers);
//  - close: the band switches only (key-by-key writer).
enum class SettingsMode : uint8_t { opcje, plik, lang, koszt, koszt_opcje, opcje_koszt, close };

// A set of modes, e.g. ModeSet{SettingsMode::opcje, SettingsMode::plik}.
class ModeSet {
public:
    constexpr ModeSet() = default;
    constexpr ModeSet(std::initializer_list<SettingsMode> modes)
    {
        for (SettingsMode m : modes)
            bits_ |= bit(m);
    }
    constexpr bool contains(SettingsMode mode) const { return (bits_ & bit(mode)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    friend constexpr bool operator==(ModeSet, ModeSet) = default;

private:
    static constexpr uint8_t bit(SettingsMode mode) { return uint8_t(1u << static_cast<unsigned>(mode)); }
    uint8_t bits_ = 0;
};

// "opcje", "plik", ... as the callers pass them; nullopt for any other text.
std::optional<SettingsMode> settings_mode_from_text(const QString &text);
QString settings_mode_text(SettingsMode mode);

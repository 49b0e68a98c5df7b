/*
 * Stores the line classes of definicje_linii in two settings sections: the fixed classes as one
 * list per property, the user classes as one value per class. Both share a single vector in which
 * the fixed classes come first, so position alone tells the two kinds apart. read_linie replaces
 * the whole vector and read_lines appends to it, so the fixed section has to be read first or the
 * user classes would be lost.
 */
#include "files/styles/settings_styles_lines.h"

#include "core/state/topcje_state.h"
#include "files/settings/format/settings_values.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_text.h"

namespace {

using M = SettingsMode;

const QString fixed_section = QStringLiteral("linie");
const QString user_section = QStringLiteral("lines");
const QChar user_separator{char16_t(0x00A4)};

// A colour index of a line class; nullopt for anything else.
std::optional<uint16_t> colour_index(const QString &text)
{
    // The range includes 256, which needs more than eight bits; "300", "-1" and text that is no
    // integer all give nullopt.
    const auto value = parse_settings_integer(text);
    return value && *value >= 0 && *value <= 256 ? std::optional<uint16_t>(uint16_t(*value)) : std::nullopt;
}

// Applies `apply`(class, item) to the classes whose item of the key's list is not empty.
template <class Apply>
void read_items(SettingsReadContext &in, const QString &key, std::vector<linia_def> &lines, Apply apply)
{
    // A missing key reads as empty text and changes no class. Items "3", "" and "5" set classes 0
    // and 2 and leave class 1 and those after the list as they were; items beyond the fixed
    // classes are ignored.
    const QStringList items = split_list_text(in.value(fixed_section, key).value_or(QString()), style_item_separator);
    for (int i = 0; i < fixed_line_class_count && i < items.size(); ++i)
        if (!items[i].isEmpty())
            apply(lines[i], items[i]);
}

// Applies `apply`(class, on) to the classes that have a character in the key's marks.
template <class Apply>
void read_marks(SettingsReadContext &in, const QString &key, std::vector<linia_def> &lines, Apply apply)
{
    const QString marks = in.value(fixed_section, key).value_or(QString());
    // Any character other than check_on switches the class off; classes past the end of the marks
    // keep their value.
    for (int i = 0; i < fixed_line_class_count && i < marks.size(); ++i)
        apply(lines[i], marks[i] == TopcjeState::check_on);
}

void read_linie(SettingsReadContext &in)
{
    const auto &fixed = fixed_line_classes();
    // Reading starts from a copy of the built-in classes, not from those in force, so a property
    // absent from the file returns to its default.
    std::vector<linia_def> lines(fixed.begin(), fixed.end());
    bool bad_colour = false;
    read_items(in, "kolory", lines, [&bad_colour](linia_def &line, const QString &item) {
        const auto colour = colour_index(item);
        // The flag gathers over all items, so several bad colours give one report, and each class
        // with a bad colour keeps its default.
        bad_colour = bad_colour || !colour;
        if (colour)
            line.kolor = *colour;
    });
    read_items(in, "warstwy", lines, [](linia_def &line, const QString &item) { line.warstwa = item; });
    read_marks(in, "rysuj", lines, [](linia_def &line, bool on) { line.rysuj = on ? 1 : 0; });
    read_marks(in, "jak_rura", lines, [](linia_def &line, bool on) { line.flaga = on ? 1 : 0; });
    read_items(in, "media", lines, [](linia_def &line, const QString &item) { line.profile = item; });
    if (bad_colour)
        in.report_malformed(fixed_section, "kolory");
    // This also drops the user classes of the previous list; read_lines adds those of the file
    // afterwards.
    definicje_linii = std::move(lines);
}

// The fixed class i in force; its default should the list have lost it.
const linia_def &fixed_line(int i)
{
    return i < static_cast<int>(definicje_linii.size()) ? definicje_linii[i] : fixed_line_classes()[i];
}

QString joined_items(QString (*item)(const linia_def &))
{
    QString text;
    // A separator follows the last item too. The extra empty piece this may give on reading is
    // harmless, because read_items stops at the fixed class count and skips empty items.
    for (int i = 0; i < fixed_line_class_count; ++i)
        text += list_item_text(item(fixed_line(i)), style_item_separator) + style_item_separator;
    return text;
}

QString marks(uint8_t linia_def::*field)
{
    QString text;
    // The character at position i belongs to fixed class i, so the marks need no separator.
    for (int i = 0; i < fixed_line_class_count; ++i)
        text += fixed_line(i).*field ? TopcjeState::check_on : TopcjeState::check_off;
    return text;
}

void write_linie(SettingsWriteContext &out)
{
    out.begin_list_section(fixed_section);
    out.entry("kolory", joined_items([](const linia_def &line) { return QString::number(line.kolor); }));
    out.entry("rysuj", marks(&linia_def::rysuj));
    out.entry("warstwy", joined_items([](const linia_def &line) { return line.warstwa; }));
    out.entry("jak_rura", marks(&linia_def::flaga));
    out.entry("media", joined_items([](const linia_def &line) { return line.profile; }));
}

QString user_line_key(int index) { return QStringLiteral("line_") + QString::number(index); }

// A user class from its seven fields (six in older files, "Jak rura" then on); nullopt
// for a value with fewer than six fields. A colour that is no index takes 7 and sets *bad.
std::optional<linia_def> user_line(const QStringList &f, bool *bad)
{
    if (f.size() < 6) {
        *bad = true;
        return std::nullopt;
    }
    linia_def line;
    line.rysuj = f[0] == QLatin1String("1") ? 1 : 0;
    line.klucz = f[1];
    line.nazwa = f[2];
    // The value has enough fields from here on, so *bad reports only the colour and the class is
    // still returned.
    const auto colour = colour_index(f[3]);
    *bad = !colour;
    line.kolor = colour.value_or(7);
    line.profile = f[4];
    line.warstwa = f[5];
    line.flaga = f.size() > 6 ? (f[6] == QLatin1String("1") ? 1 : 0) : 1;
    return line;
}

void read_lines(SettingsReadContext &in)
{
    for (int i = 0;; ++i) {
        // Reading ends at the first missing number, so line_3 is not reached when line_2 is
        // absent.
        const std::optional<QString> value = in.value(user_section, user_line_key(i));
        if (!value)
            break;
        const QStringList fields = split_list_text(*value, user_separator);
        // A value that splits into no fields is passed over without a report, and the numbering
        // goes on.
        if (fields.isEmpty())
            continue;
        bool bad = false;
        // A bad colour leads to both a class added with colour 7 and a report; too few fields lead
        // to the report alone.
        if (auto line = user_line(fields, &bad))
            definicje_linii.push_back(*line);
        if (bad)
            in.report_malformed(user_section, user_line_key(i));
    }
}

QString user_value(const linia_def &line)
{
    const QStringList fields{settings_switch_text(line.rysuj != 0), line.klucz,       line.nazwa,
                             QString::number(line.kolor),           line.profile,     line.warstwa,
                             settings_switch_text(line.flaga != 0)};
    QStringList items;
    for (const QString &field : fields)
        items << list_item_text(field, user_separator);
    return items.join(user_separator);
}

void write_lines(SettingsWriteContext &out)
{
    const int count = static_cast<int>(definicje_linii.size());
    // Without user classes the section is removed, so a later read finds no line_0 and appends
    // nothing.
    if (count <= fixed_line_class_count) {
        out.erase_section(user_section);
        return;
    }
    out.begin_list_section(user_section);
    // User keys count from 0 whatever the number of fixed classes: with fifteen of these, class 15
    // is written as line_0.
    for (int i = fixed_line_class_count; i < count; ++i)
        out.entry(user_line_key(i - fixed_line_class_count), user_value(definicje_linii[i]));
}

} // namespace

SettingsBlock linie_block()
{
    return SettingsBlock::custom(QStringLiteral("linie fixed line classes"), read_linie, write_linie)
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock lines_block()
{
    return SettingsBlock::custom(QStringLiteral("lines user line classes"), read_lines, write_lines)
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

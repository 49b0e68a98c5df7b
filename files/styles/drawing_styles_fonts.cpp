/*
 * Supplies the tables from which text-class setting keys are built, checks the texts of their
 * cells, and maintains the font face list in topcje.cb_fonts. A rebuild replaces the whole list
 * and its selection, so a face has to be selected after the rebuild, not before. Selecting a face
 * that is missing from the list appends it.
 */
#include "files/styles/drawing_styles_fonts.h"

#include "core/state/topcje_state.h"
#include "files/settings/format/settings_values.h"
#include "platform/fonts.h"

#include <QDir>

#include <cmath>
#include <utility>

const std::array<TextClass, text_class_count> &text_classes()
{
    static const std::array<TextClass, text_class_count> classes{{
        {"pro", "t_pro"},
        {"opi", "t_opi"},
        {"kom", "t_kom"},
        {"kol", "t_kol"},
        {"kolp", "t_kolp"},
        {"osl", "t_osl"},
        {"dter", "t_terd"},
        {"sch", "t_sch"},
    }};
    return classes;
}

const std::array<const char *, 5> &text_class_suffixes()
{
    static const std::array<const char *, 5> suffixes{"_wys", "_kol", "_ods", "_sze", "_war"};
    return suffixes;
}

// Table index plus one, since row 0 is no class: "t_opi" at index 1 gives row 2.
int text_class_row(const QString &writer_name)
{
    for (int i = 0; i < text_class_count; ++i)
        if (writer_name == QLatin1String(text_classes()[i].writer_name))
            return i + 1;
    return 0;
}

namespace {

// Infinity and NaN count as no number, so the callers' range tests see finite values only.
std::optional<double> finite_number(const QString &text)
{
    const auto value = parse_settings_decimal_real(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

bool valid_text_class_cell(int col, const QString &text)
{
    switch (col) {
    case 1: {
        const auto height = finite_number(text);
        return height && *height > 0.0;
    }
    case 2: {
        const auto colour = parse_settings_integer(text);
        return colour && *colour >= 0 && *colour <= 256;
    }
    case 3: return finite_number(text).has_value();
    case 4: {
        // One percent sign is cut before parsing: " 80% " becomes "80". Text without the sign goes
        // to the parser untrimmed.
        const QString number = text.trimmed().endsWith(QLatin1Char('%')) ? text.trimmed().chopped(1) : text;
        const auto width = finite_number(number);
        return width && *width > 0.0;
    }
    default: return true;
    }
}

namespace {


// Font files of a folder: names holding a ".", in lower case, sorted.
QStringList font_files(const QString &folder)
{
    QStringList names;
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty() || !QDir(folder).exists())
        return names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot))
        if (name.contains(QLatin1Char('.')))
            names << name.toLower();
    names.sort();
    return names;
}

int index_ignoring_case(const QStringList &items, const QString &text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

QString default_cad_fonts_folder()
{
    const QString folder = platform::fonts().cad_program_folder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/fonts");
}

void laduj_czcionki()
{
    QStringList faces = platform::fonts().installed_faces();
    faces.sort(Qt::CaseInsensitive);
    // Font files stand before the installed faces, so a name present in both is found as the file.
    topcje.cb_fonts.Items = font_files(topcje.lab_kat) + faces;
    // The index is -1, no selection, when the list has no "arial".
    topcje.cb_fonts.ItemIndex = index_ignoring_case(topcje.cb_fonts.Items, QStringLiteral("arial"));
}

void select_font_face(const QString &nazwa)
{
    TopcjeState::ComboList &list = topcje.cb_fonts;
    list.ItemIndex = nazwa.isEmpty() ? -1 : index_ignoring_case(list.Items, nazwa);
    // Done for an empty name, which clears the selection, and for a face already found; otherwise
    // the name is appended and its last position selected.
    if (nazwa.isEmpty() || list.ItemIndex >= 0)
        return;
    list.Items << nazwa;
    list.ItemIndex = static_cast<int>(list.Items.size()) - 1;
}

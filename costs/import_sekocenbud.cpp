/*
 * Imports a fixed-column price list into the catalogue in two stages. The bytes are first decoded,
 * split into lines and parsed into a separate list of items; only when no line was bad are these
 * entered into the global catalogue through CatalogueEntry. One table of column starts per kind
 * drives both the line length test and the cutting of fields, so a change of layout belongs in
 * those tables.
 */
#include "costs/import_sekocenbud.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_notifier.h"
#include "core/records/kosztorysy.h"
#include "costs/cost_messages.h"
#include "costs/cost_rounding.h"
#include "costs/katalog_rms.h"
#include "platform/cp1250.h"
#include "platform/number_format.h"
#include "platform/progress.h"
#include "platform/text_encoding.h"
#include "platform/ui.h"

#include <QFileInfo>

#include <array>
#include <limits>

namespace {

// The start positions (from 1) of index, unit, name and price, and the position after the
// price: the line length is that position minus 1.
constexpr std::array<int, 5> material_columns{1, 8, 11, 53, 63};
// Unit and name both start at 6, which gives the unit no width: equipment lines carry none, and
// equipment_unit is used instead.
constexpr std::array<int, 5> equipment_columns{1, 6, 6, 36, 45};
constexpr uint8_t equipment_unit = 148; // "m-g"

// `field` runs from 0 to 3, because the start of the next field marks the end. The material price
// is field 3: 63 - 53 = 10 characters from position 53.
QString column(const QString &line, const std::array<int, 5> &columns, int field)
{
    return line.mid(columns[std::size_t(field)] - 1, columns[std::size_t(field) + 1] - columns[std::size_t(field)]);
}

// Shows the hourglass while it lives.
class BusyCursor {
public:
    // The destructor sends the closing notification, so every early return of the import ends the
    // busy state too.
    BusyCursor() { project_notifier().notify(&ProjectNotifier::busy_changed, true); }
    ~BusyCursor() { project_notifier().notify(&ProjectNotifier::busy_changed, false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// An item of one line of the right length; an empty text when it is one, else the problem.
QString parse_price_list_line(const QString &line, QChar kind, koszt_material &item)
{
    const bool material = kind == QChar('m');
    const std::array<int, 5> &columns = material ? material_columns : equipment_columns;
    long long indeks = 0;
    const QString index_text = column(line, columns, 0);
    if (!platform::parse_int(index_text, &indeks) || indeks < 0 || indeks > std::numeric_limits<uint32_t>::max())
        return bad_number_text(QStringLiteral("indeks"), index_text);
    long long jednostka = equipment_unit;
    if (material) {
        const QString unit_text = column(line, columns, 1);
        if (!platform::parse_int(unit_text, &jednostka) || jednostka < 0 || jednostka > 255)
            return bad_number_text(QStringLiteral("jednostka 0..255"), unit_text);
    }
    const QString price_text = column(line, columns, 3);
    double price = 0.0;
    std::optional<uint32_t> cena;
    // "12,50" becomes 1250. A text that is no number leaves `cena` empty, just as a negative or
    // too large price does, so one test below covers both.
    if (parse_number_any_separator(price_text, &price))
        cena = to_uint32(Round(static_cast<long double>(price) * 100.0L));
    if (!cena)
        return bad_number_text(QStringLiteral("cena"), price_text);
    item = koszt_material{};
    item.rodzaj = kind;
    // An index above 2147483647 keeps its 32 bits but is stored as a negative number; it has to be
    // cast back to uint32_t to be shown or compared as written.
    item.mat.indeks = static_cast<int32_t>(static_cast<uint32_t>(indeks));
    item.mat.jednostka = static_cast<uint8_t>(jednostka);
    const QString name = column(line, columns, 2);
    item.mat.nazwa = material ? name.trimmed() : name;
    item.cena = *cena;
    item.cena2 = static_cast<int32_t>(*cena);
    return QString();
}

} // namespace

PriceListLines parse_sekocenbud(QChar knr_typ_, const QByteArray &bytes)
{
    PriceListLines out;
    const bool material = knr_typ_ == QChar('m');
    const std::array<int, 5> &columns = material ? material_columns : equipment_columns;
    const qsizetype length = columns.back() - 1;
    const QStringList lines = platform::split_lines(platform::decode_cp1250(bytes));
    const qsizetype count = lines.size();
    platform::ProgressRun gauge(static_cast<int>(count));
    for (qsizetype n = 0; n < count; ++n) {
        // The order decides between duplicates, since a repeated index only replaces the price.
        // For a new material listed twice, the upper line's price wins while name and unit come
        // from the lower line; for equipment the lower line's price wins.
        const qsizetype i = material ? count - 1 - n : n;
        gauge.step();
        const QString &line = lines.at(i);
        // Headings, blank lines and other text of a different length are passed over without an
        // error.
        if (line.size() != length)
            continue;
        koszt_material item;
        const QString problem = parse_price_list_line(line, knr_typ_, item);
        if (!problem.isEmpty()) {
            out.items.clear();
            // `i` is the place in the file, not the step of the loop, so the reported number is
            // right for the reversed material scan too. That scan stops at the bad line nearest
            // the end.
            out.bad_line = int(i + 1);
            out.problem = problem;
            return out;
        }
        out.items.push_back(std::move(item));
    }
    return out;
}

bool koszt_import_sekocenbud(QChar knr_typ_, const QString &plik)
{
    BusyCursor busy;
    if (!QFileInfo(plik).isFile())
        return false;
    const std::optional<QByteArray> bytes = read_cost_file(
        plik, read_lang_msg(QStringLiteral("msg_PriceListReadError"), QStringLiteral("Nie można odczytać cennika:")));
    if (!bytes)
        return false;
    const PriceListLines parsed = parse_sekocenbud(knr_typ_, *bytes);
    if (parsed.bad_line > 0) {
        const QString heading = read_lang_msg(QStringLiteral("msg_PriceListNotRead"),
                                              QStringLiteral("Nie zaimportowano cennika; katalog pozostał bez zmian."));
        platform::ui().error(file_line_text(heading, plik, parsed.bad_line, parsed.problem));
        return false;
    }
    // Built only after parsing has succeeded, as add() changes the catalogue at once. It maps the
    // existing indices by position, so nothing else may insert or remove catalogue items while it
    // is in use.
    CatalogueEntry entry(kosztorysy_projektu.katalog_rms);
    for (const koszt_material &item : parsed.items)
        entry.add(item);
    return true;
}

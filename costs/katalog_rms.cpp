#include "costs/katalog_rms.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/records/kosztorysy.h"
#include "costs/cost_messages.h"
#include "files/language/caption_table.h"
#include "files/options/window_choices.h"
#include "platform/cp1250.h"
#include "platform/number_format.h"
#include "platform/progress.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {
const QChar rms_separator(0x00A4);
// The longest line a catalogue holds: an item's name is a line of text, not a document.
constexpr qsizetype longest_line = 4096;

// The end of a whole file: the writer ends it with the line "[koniec]" and announces that
// line in the heading ("ends_with=[koniec]" below "[rms]"), so that a file cut at a line
// end is told from a whole one. Older readers skip both lines (neither holds "¤"). A file
// without the announcement (of an older version) is judged by its lines alone.
const QString end_line = QStringLiteral("[koniec]");
const QString end_announcement = QStringLiteral("ends_with=") + end_line;

// What tells the catalogue file's bytes from other bytes: a change of a price or a name
// may leave the file's size and, within a second, its time as they were.
QByteArray file_digest(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

bool is_line(const QString &line, const QString &wanted)
{
    return line.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

// An existing item takes the new price as both prices; its name, kind and unit stay.
void take_price(koszt_material &existing, const koszt_material &item)
{
    existing.cena = item.cena;
    existing.cena2 = static_cast<int32_t>(item.cena);
}

// A whole number from `min` to `max`, or nullopt.
std::optional<long long> whole_number(const QString &text, long long min, long long max)
{
    long long value = 0;
    if (!platform::parse_int(text, &value) || value < min || value > max)
        return std::nullopt;
    return value;
}

// A kind or name as written: a "¤" or a line break would split the line.
QString written_text(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar('\r'), QChar(' '));
    text.replace(QChar('\n'), QChar(' '));
    text.replace(rms_separator, QChar(' '));
    return text;
}

QString written_kind(QChar kind)
{
    if (kind.isNull() || kind == QChar('=') || kind == rms_separator || kind == QChar('\r') || kind == QChar('\n'))
        return QStringLiteral(" ");
    return QString(kind);
}

// One line of the file as an item; an empty text when it is one.
QString parse_catalogue_line(QString line, bool &is_item, koszt_material &item)
{
    is_item = false;
    const qsizetype equals = line.indexOf(QChar('='));
    if (equals >= 0 && equals < 6)
        line.remove(0, equals + 1);
    if (!line.contains(rms_separator))
        return QString();
    const QStringList fields = line.split(rms_separator);
    if (fields.at(0).isEmpty())
        return read_lang_msg(QStringLiteral("msg_CatalogNoKind"), QStringLiteral("brak rodzaju pozycji"));
    auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    const auto indeks = whole_number(field(1), 0, std::numeric_limits<uint32_t>::max());
    const auto jednostka = whole_number(field(2), 0, std::numeric_limits<uint8_t>::max());
    const auto cena = whole_number(field(3), 0, std::numeric_limits<uint32_t>::max());
    if (!indeks)
        return bad_number_text(QStringLiteral("indeks"), field(1));
    if (!jednostka)
        return bad_number_text(QStringLiteral("jednostka 0..255"), field(2));
    if (!cena)
        return bad_number_text(QStringLiteral("cena"), field(3));
    item = koszt_material{};
    item.rodzaj = fields.at(0).at(0);
    item.mat.indeks = static_cast<int32_t>(static_cast<uint32_t>(*indeks));
    item.mat.jednostka = static_cast<uint8_t>(*jednostka);
    item.cena = static_cast<uint32_t>(*cena);
    item.cena2 = static_cast<int32_t>(item.cena);
    item.mat.nazwa = field(4);
    is_item = true;
    return QString();
}
} // namespace

CatalogueEntry::CatalogueEntry(std::vector<koszt_material> &catalogue) : catalogue_(catalogue)
{
    first_.reserve(qsizetype(catalogue.size()));
    for (std::size_t i = catalogue.size(); i-- > 0;)
        first_.insert(catalogue[i].mat.indeks, i);
}

void CatalogueEntry::add(const koszt_material &item)
{
    const auto found = first_.constFind(item.mat.indeks);
    if (found != first_.cend()) {
        take_price(catalogue_[*found], item);
        return;
    }
    first_.insert(item.mat.indeks, catalogue_.size());
    catalogue_.push_back(item);
}

koszt_material koszt_wyszukaj_rms(QChar typ, uint32_t idx_, const koszt_material &prices)
{
    koszt_material result = prices;
    result.rodzaj = typ;
    result.mat.indeks = static_cast<int32_t>(idx_);
    result.mat.nazwa.clear();
    result.mat.jednostka = 0;
    for (const koszt_material &item : kosztorysy_projektu.katalog_rms) {
        if (static_cast<uint32_t>(item.mat.indeks) == idx_) {
            result.mat.nazwa = item.mat.nazwa;
            result.mat.jednostka = item.mat.jednostka;
            result.cena = item.cena;
            result.cena2 = static_cast<int32_t>(item.cena);
            break;
        }
    }
    if (result.mat.nazwa.isEmpty()) {
        if (typ == QChar('m')) {
            result.mat.nazwa = QStringLiteral("Materiał");
            result.mat.jednostka = 20;
        } else if (typ == QChar('r')) {
            result.mat.nazwa = QStringLiteral("Robocizna");
            result.mat.jednostka = 149;
        } else if (typ == QChar('s')) {
            result.mat.nazwa = QStringLiteral("Sprzęt");
            result.mat.jednostka = 148;
        }
    }
    return result;
}

void koszt_dodaj_material_do_katalogu(const koszt_material &new_mat_)
{
    for (koszt_material &item : kosztorysy_projektu.katalog_rms) {
        if (item.mat.indeks == new_mat_.mat.indeks) {
            take_price(item, new_mat_);
            return;
        }
    }
    kosztorysy_projektu.katalog_rms.push_back(new_mat_);
}

void koszt_usun_material_z_katalogu(uint16_t mat_idx)
{
    std::vector<koszt_material> &catalogue = kosztorysy_projektu.katalog_rms;
    if (mat_idx < catalogue.size())
        catalogue.erase(catalogue.begin() + mat_idx);
}

QByteArray katalog_rms_bytes(const std::vector<koszt_material> &items)
{
    QString text = QStringLiteral("[rms]\r\n") + end_announcement + QStringLiteral("\r\n");
    platform::ProgressRun gauge(int(items.size()));
    for (const koszt_material &item : items) {
        text += written_kind(item.rodzaj) + rms_separator + QString::number(static_cast<uint32_t>(item.mat.indeks))
                + rms_separator + QString::number(item.mat.jednostka) + rms_separator + QString::number(item.cena)
                + rms_separator + written_text(item.mat.nazwa) + QStringLiteral("\r\n");
        gauge.step();
    }
    text += end_line + QStringLiteral("\r\n");
    return platform::encode_cp1250(text);
}

bool koszt_zapisz_katalog_rms(const QString &plik)
{
    QString reason;
    const QByteArray bytes = katalog_rms_bytes(kosztorysy_projektu.katalog_rms);
    if (!platform::write_file_bytes(plik, bytes, &reason)) {
        const QString heading =
            read_lang_msg(QStringLiteral("msg_CatalogSaveError"), QStringLiteral("Nie można zapisać katalogu RMS:"));
        platform::ui().error(file_reason_text(heading, plik, reason));
        return false;
    }
    if (plik == plik_rms)
        plik_rms_skrot = file_digest(bytes);
    if (catalogue_marked_modified())
        show_catalogue_file(plik);
    return true;
}

CatalogueFileLines parse_katalog_rms(const QByteArray &bytes)
{
    CatalogueFileLines out;
    const auto refuse = [&out](int line, const QString &problem, bool whole_file = false) {
        out.items.clear();
        out.bad_line = line;
        out.problem = problem;
        out.whole_file = whole_file;
        return out;
    };
    if (bytes.isEmpty())
        return refuse(1, read_lang_msg(QStringLiteral("msg_CatalogEmptyFile"), QStringLiteral("plik jest pusty")), true);
    const QStringList lines = platform::split_lines(platform::decode_cp1250(bytes));
    out.items.reserve(std::size_t(lines.size()));
    platform::ProgressRun gauge(int(lines.size()));
    bool heading = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).size() > longest_line)
            return refuse(int(i + 1), read_lang_msg(QStringLiteral("msg_CatalogLongLine"),
                                                    QStringLiteral("wiersz dłuższy niż 4096 znaków")));
        heading = heading || is_line(lines.at(i), QStringLiteral("[rms]"));
        // The announcement counts in the heading only, before the first item.
        out.end_announced = out.end_announced || (out.items.empty() && is_line(lines.at(i), end_announcement));
        out.end_present = out.end_present || is_line(lines.at(i), end_line);
        bool is_item = false;
        koszt_material item;
        const QString problem = parse_catalogue_line(lines.at(i), is_item, item);
        if (!problem.isEmpty())
            return refuse(int(i + 1), problem);
        if (is_item)
            out.items.push_back(std::move(item));
        gauge.step();
    }
    // Every line of a catalogue ends with a line break: a last line without one was cut off.
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
        return refuse(int(lines.size()),
                      read_lang_msg(QStringLiteral("msg_CatalogCutFile"),
                                    QStringLiteral("wiersz urwany bez końca wiersza; plik jest niekompletny")));
    // A whole file that announces its end line has it: without it the file was cut at a
    // line end, and its items are only a part of the catalogue.
    if (out.end_announced && !out.end_present)
        return refuse(int(lines.size()),
                      read_lang_msg(QStringLiteral("msg_CatalogCutAtLineEnd"),
                                    QStringLiteral("plik urywa się przed wierszem końca [koniec]; plik jest niekompletny")),
                      true);
    // Neither the heading nor one item: some other file, which would empty the catalogue.
    if (!heading && out.items.empty())
        return refuse(1,
                      read_lang_msg(QStringLiteral("msg_CatalogForeignFile"),
                                    QStringLiteral("plik nie jest katalogiem RMS (brak nagłówka [rms] i pozycji)")),
                      true);
    return out;
}

namespace {
// A file of an older version, which has no end line to show it whole, and that would
// leave the catalogue empty or smaller may have been cut short: the user says whether it
// replaces the catalogue.
bool smaller_catalogue_confirmed(const QString &plik, std::size_t items, std::size_t current)
{
    const QString text = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_CatalogSmallerQuestion"),
                      QStringLiteral("Plik katalogu RMS %s nie ma wiersza końca, więc mógł zostać ucięty: "
                                     "ma %s pozycji, a bieżący katalog %s.%sCzy zastąpić nim bieżący katalog?")),
        {QDir::toNativeSeparators(plik), QString::number(items), QString::number(current), QStringLiteral("\n")});
    return platform::ui().ask(text, platform::Buttons::YesNo) == platform::Answer::Yes;
}
} // namespace

bool koszt_czytaj_katalog_rms(const QString &plik, bool dodaj)
{
    if (!QFileInfo(plik).isFile()) {
        platform::ui().notice(file_missing_text(plik));
        return false;
    }
    const std::optional<QByteArray> bytes = read_cost_file(
        plik, read_lang_msg(QStringLiteral("msg_CatalogReadError"), QStringLiteral("Nie można odczytać katalogu RMS:")));
    if (!bytes)
        return false;
    const CatalogueFileLines parsed = parse_katalog_rms(*bytes);
    if (parsed.bad_line > 0) {
        const QString heading = read_lang_msg(QStringLiteral("msg_CatalogNotRead"),
                                              QStringLiteral("Nie wczytano katalogu RMS; katalog pozostał bez zmian."));
        platform::ui().error(file_line_text(heading, plik, parsed.bad_line, parsed.problem));
        return false;
    }
    std::vector<koszt_material> &catalogue = kosztorysy_projektu.katalog_rms;
    if (dodaj) {
        CatalogueEntry entry(catalogue);
        for (const koszt_material &item : parsed.items)
            entry.add(item);
        return true;
    }
    std::vector<koszt_material> loaded;
    CatalogueEntry entry(loaded);
    for (const koszt_material &item : parsed.items)
        entry.add(item);
    if (!parsed.end_announced && (loaded.empty() || loaded.size() < catalogue.size()) &&
        !smaller_catalogue_confirmed(plik, loaded.size(), catalogue.size()))
        return false;
    catalogue = std::move(loaded);
    if (!catalogue.empty()) {
        plik_rms = plik;
        plik_rms_skrot = file_digest(*bytes);
        show_catalogue_file(plik);
    } else {
        plik_rms_skrot.clear();
    }
    return true;
}

namespace {
// The user's word on a catalogue file that changed on disk while the catalogue in memory
// has edits of its own: Yes reads the file (the edits are lost), No keeps the catalogue
// in memory, Cancel stops what was to be priced.
platform::Answer changed_file_answer(const QString &plik)
{
    const QString text = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_CatalogChangedOnDisk"),
                      QStringLiteral("Plik katalogu RMS %s zmienił się poza programem, a katalog w programie ma "
                                     "niezapisane zmiany.%sCzy wczytać katalog z pliku? Zmiany w programie zostaną "
                                     "utracone.")),
        {QDir::toNativeSeparators(plik), QStringLiteral("\n")});
    return platform::ui().ask(text, platform::Buttons::YesNoCancel);
}
} // namespace

bool katalog_jak_na_dysku()
{
    if (kosztorysy_projektu.katalog_rms.empty()) {
        wczytaj_katalog_gdy_pusty();
        return true;
    }
    // Only a catalogue that holds its file's items as they were read or written is
    // compared with the file; a file gone or unreadable leaves the catalogue as it is.
    if (plik_rms.isEmpty() || plik_rms_skrot.isEmpty() || !QFileInfo(plik_rms).isFile())
        return true;
    QFile file(plik_rms);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || file_digest(bytes) == plik_rms_skrot)
        return true;
    if (catalogue_marked_modified()) {
        const platform::Answer answer = changed_file_answer(plik_rms);
        if (answer == platform::Answer::Cancel)
            return false;
        if (answer != platform::Answer::Yes)
            return true;
    }
    koszt_czytaj_katalog_rms(plik_rms, false);
    return true;
}

void show_catalogue_file(const QString &plik)
{
    const QString menu = caption_table.caption(QStringLiteral("tKosztorys"), QStringLiteral("mi_Catalog"),
                                               QStringLiteral("Katalog"));
    tMaterials.tc_CatCal[0] = QStringLiteral("%1 [%2]").arg(menu, QFileInfo(plik).fileName());
}

void mark_catalogue_modified()
{
    if (!catalogue_marked_modified())
        tMaterials.tc_CatCal[0] += QLatin1Char('*');
}

bool catalogue_marked_modified() { return tMaterials.tc_CatCal.value(0).contains(QLatin1Char('*')); }

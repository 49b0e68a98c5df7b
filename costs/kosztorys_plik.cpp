#include "costs/kosztorys_plik.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/records/kosztorysy.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/cost_messages.h"
#include "files/particulars/project_particulars.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"
#include "platform/number_format.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "platform/ui.h"
#include "templates/open_project/open_project_tags.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

const QChar sep(0x00A4);

// The end of a whole file: the writer ends it with the line "[koniec]" and announces that
// line in [format] ("ends_with=[koniec]"), so that a file cut at a line end is told from a
// whole one. The name starts with neither "e" nor "p", so older readers pass it by. A file
// without the announcement (of an older version) is judged by its shape alone.
const QString estimate_end_section = QStringLiteral("koniec");
const QString estimate_end_key = QStringLiteral("ends_with");
const QString estimate_format_section = QStringLiteral("format");

// A value as one line of the file: a line break inside it becomes a blank.
QString one_line(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString trailing_blanks_removed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

void element_lines(const koszt_element &e, int number, QStringList &lines)
{
    const stawki &s = e.stawki;
    lines << QStringLiteral("[e%1]").arg(number) << QStringLiteral("opis=") + one_line(e.opis)
          << QStringLiteral("ilosc=") + platform::format_general(e.ilosc) << QStringLiteral("spec=") + one_line(e.spec)
          << QStringLiteral("n_vat=") + QString::number(s.n_vat);
    const std::pair<const char *, double> rates[] = {{"n_kpR", s.n_kpR}, {"n_kzM", s.n_kzM},   {"n_kpS", s.n_kpS},
                                                     {"n_zR", s.n_zR},   {"n_zM", s.n_zM},     {"n_zS", s.n_zS},
                                                     {"n_zkpR", s.n_zkpR}, {"n_zkzM", s.n_zkzM}, {"n_zkpS", s.n_zkpS}};
    for (const auto &[key, value] : rates)
        lines << QString::fromLatin1(key) + QLatin1Char('=') + platform::format_general(value);
}

void position_lines(const koszt_pozycja &p, int number, int element, QStringList &lines)
{
    lines << QStringLiteral("[p%1]").arg(number) << QStringLiteral("el_idx=%1").arg(element)
          << QStringLiteral("pomR=%1").arg(p.pomR) << QStringLiteral("pomM=%1").arg(p.pomM)
          << QStringLiteral("pomS=%1").arg(p.pomS) << QStringLiteral("opis=") + one_line(p.opis)
          << QStringLiteral("spec=") + one_line(p.spec) << QStringLiteral("ilosc=") + platform::format_general(p.ilosc);
    if (!p.knr_nr.isEmpty())
        lines << QStringLiteral("knr_nr=") + one_line(p.knr_nr);
    lines << QStringLiteral("kat_nr=") + one_line(p.kat_nr) << QStringLiteral("kat_jedn=%1").arg(p.kat_jedn)
          << QStringLiteral("kat_nazwa=") + one_line(p.kat_nazwa) << QStringLiteral("kat_tab=%1").arg(p.kat_tab)
          << QStringLiteral("kat_kol=%1").arg(p.kat_kol) << QStringLiteral("kat_wer=%1").arg(p.kat_wer);
    if (p.wartosc.wart_netto != 0)
        lines << QStringLiteral("wart_netto=%1").arg(p.wartosc.wart_netto);
    int k = 0;
    for (const koszt_material &m : p.materialy) {
        const QString kind = m.rodzaj.isNull() ? QString() : QString(m.rodzaj);
        lines << QStringLiteral("m%1=").arg(++k) + one_line(kind) + sep + QString::number(uint32_t(m.mat.indeks)) + sep +
                     platform::format_padded(m.mat.jednostka, 3) + sep + platform::format_fixed(m.naklad, 5) + sep +
                     QString::number(m.cena) + sep + one_line(trailing_blanks_removed(m.mat.nazwa));
    }
}

// Where a key of a section stands in the file's lines (from 1); the section's header line
// when the key is not found, 0 when neither is.
int line_of(const QStringList &lines, const QString &section, const QString &key)
{
    int header = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (platform::ini_section_header(lines[i], &name)) {
            if (header > 0)
                break;
            if (platform::ini_fold(name) == platform::ini_fold(section))
                header = i + 1;
            continue;
        }
        QString k, v;
        if (header > 0 && platform::split_ini_entry(lines[i], &k, &v) && platform::ini_fold(k) == platform::ini_fold(key))
            return i + 1;
    }
    return header;
}

struct ReadFailure {
    QString section;
    QString key;
    QString problem;
};

bool stored_number_of(const QString &text, double *out) { return parse_number_any_separator(text.trimmed(), out); }

template <typename T>
bool stored_whole_of(const QString &text, T *out)
{
    long long v = 0;
    if (!platform::parse_int(text.trimmed(), &v) || v < (long long)std::numeric_limits<T>::min() ||
        v > (long long)std::numeric_limits<T>::max())
        return false;
    *out = T(v);
    return true;
}

// The estimate of a parsed file, or the first thing that does not read. In a file cut
// short (`cut`), a last section of a position cut before its element number is the cut
// tail, left out.
std::optional<ReadFailure> read_estimate(const platform::IniDocument &doc, kosztorys &k, bool cut)
{
    const auto bad = [](const QString &section, const QString &key, const QString &what, const QString &text) {
        return ReadFailure{section, key, bad_number_text(what, text)};
    };
    koszt_pozycja previous;
    for (const platform::IniDocument::Section &s : doc.sections()) {
        if (cut && &s == &doc.sections().back() && s.name.startsWith(u'p') &&
            !doc.has_key(s.name, QStringLiteral("el_idx")))
            break;
        if (s.name.startsWith(u'e')) {
            koszt_element e;
            e.opis = doc.value(s.name, QStringLiteral("opis"), QStringLiteral("Element"));
            const QString ilosc = doc.value(s.name, QStringLiteral("ilosc"), QStringLiteral("0"));
            if (!stored_number_of(ilosc, &e.ilosc))
                return bad(s.name, QStringLiteral("ilosc"), QStringLiteral("ilosc"), ilosc);
            e.spec = doc.value(s.name, QStringLiteral("spec"), QString());
            k.elementy.push_back(std::move(e));
        } else if (s.name.startsWith(u'p')) {
            const QString el_text = doc.value(s.name, QStringLiteral("el_idx"), QStringLiteral("0"));
            long long el = 0;
            if (!platform::parse_int(el_text.trimmed(), &el) || el < 1 || el > (long long)k.elementy.size())
                return ReadFailure{s.name, QStringLiteral("el_idx"),
                                   read_lang_msg(QStringLiteral("msg_CalcFileNoElement"), QStringLiteral("brak elementu"))
                                       + QStringLiteral(" \"") + el_text + QLatin1Char('"')};
            QStringList problems;
            koszt_pozycja p = koszt_czytaj_poz(doc, s.name, previous, &problems);
            if (!problems.isEmpty()) {
                const QString key = problems.first().section(u'=', 0, 0);
                return bad(s.name, key, key, problems.first().section(u'=', 1));
            }
            const QString ilosc = doc.value(s.name, QStringLiteral("ilosc"), QStringLiteral("0"));
            if (!stored_number_of(ilosc, &p.ilosc))
                return bad(s.name, QStringLiteral("ilosc"), QStringLiteral("ilosc"), ilosc);
            previous = p;
            // What an inserted position does not take over (koszt_wstaw_pozycje).
            p.par1.clear();
            p.kolor = koszt_pozycja{}.kolor;
            p.materialy.clear();
            for (int n = 1;; ++n) {
                const QString key = QStringLiteral("m%1").arg(n);
                const std::optional<QString> value = doc.value(s.name, key);
                if (!value)
                    break;
                if (value->isEmpty())
                    continue;
                const QStringList f = value->split(sep);
                if (f.size() < 5 || f[0].isEmpty())
                    return ReadFailure{s.name, key,
                                       read_lang_msg(QStringLiteral("msg_CalcFileShortComponent"),
                                                     QStringLiteral("za mało pól składnika"))};
                if (f[0].at(0).isNull() || f[0].at(0).isSurrogate())
                    return ReadFailure{s.name, key,
                                       read_lang_msg(QStringLiteral("msg_CalcFileBadKind"),
                                                     QStringLiteral("niepoprawny rodzaj składnika"))};
                koszt_material m;
                m.rodzaj = f[0].at(0);
                uint32_t indeks = 0;
                uint8_t jednostka = 0;
                uint32_t cena = 0;
                if (!stored_whole_of(f[1], &indeks))
                    return bad(s.name, key, QStringLiteral("indeks"), f[1]);
                if (!stored_whole_of(f[2], &jednostka))
                    return bad(s.name, key, QStringLiteral("jednostka"), f[2]);
                if (!stored_number_of(f[3], &m.naklad))
                    return bad(s.name, key, QStringLiteral("nakład"), f[3]);
                if (!stored_whole_of(f[4], &cena))
                    return bad(s.name, key, QStringLiteral("cena"), f[4]);
                m.mat.indeks = int32_t(indeks);
                m.mat.jednostka = jednostka;
                m.cena = cena;
                m.cena2 = int32_t(cena);
                m.mat.nazwa = f.mid(5).join(sep);
                p.materialy.push_back(std::move(m));
            }
            k.elementy[std::size_t(el - 1)].pozycje.push_back(std::move(p));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> koszt_plik_bytes(uint16_t kos_nr, const QString &plik)
{
    const auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    if (kos_nr >= list.size())
        return std::nullopt;
    const kosztorys &k = list[kos_nr];
    QStringList lines;
    zapisz_opcje_ll(plik, QStringLiteral("koszt"), lines);
    lines << QStringLiteral("[dane_proj]");
    zapisz_dane_proj_ll(k.dane, lines);
    lines << QStringLiteral("[format]") << QStringLiteral("utf=1")
          << estimate_end_key + QStringLiteral("=[") + estimate_end_section + QLatin1Char(']');
    int position = 0;
    for (std::size_t e = 0; e < k.elementy.size(); ++e) {
        element_lines(k.elementy[e], int(e + 1), lines);
        for (const koszt_pozycja &p : k.elementy[e].pozycje)
            position_lines(p, ++position, int(e + 1), lines);
    }
    lines << QLatin1Char('[') + estimate_end_section + QLatin1Char(']');
    QString text;
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool Koszt_zapisz(uint16_t kos_nr, const QString &plik)
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    const QString heading = read_lang_msg(QStringLiteral("msg_CalcSaveError"), QStringLiteral("Nie zapisano kosztorysu"));
    if (kos_nr >= list.size())
        return false;
    if (list[kos_nr].elementy.empty()) {
        platform::ui().warning(file_reason_text(
            heading, plik, read_lang_msg(QStringLiteral("msg_CalcEmpty"), QStringLiteral("Kosztorys nie ma elementów."))));
        return false;
    }
    const std::optional<QByteArray> bytes = koszt_plik_bytes(kos_nr, plik);
    QString reason;
    if (!bytes || !platform::write_file_bytes(plik, *bytes, &reason)) {
        platform::ui().error(file_reason_text(heading, plik, reason));
        return false;
    }
    list[kos_nr].zmieniony = false;
    return true;
}

namespace {
QString open_heading() { return read_lang_msg(QStringLiteral("msg_CalcOpenError"), QStringLiteral("Nie wczytano kosztorysu")); }
} // namespace

bool Koszt_otworz(const QString &plik)
{
    const std::optional<QByteArray> bytes = read_cost_file(plik, open_heading());
    return bytes && koszt_otworz_bajty(*bytes, plik);
}

namespace {

QString lang(const char *key, const char *fallback)
{
    return read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The text of the file's lines, split at each CR LF, CR or LF (an empty piece after a
// last break). Each break is found once: Qt's replacing of the breaks in place moves the
// rest of the text again for every thousand of them, a cost that grows with the square of
// a large estimate's length.
QStringList text_lines(const QByteArray &bytes)
{
    const QString text = platform::decode_ini_bytes(bytes).text;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

// How much of a file is there to read. The writer ends every line with a line break, so a
// last line without one was cut off: it is left out of the reading. A file that announces
// its end line and lacks it was cut at a line end.
struct FileExtent {
    QByteArray whole_lines; // the bytes up to the last line break
    int lines = 0;          // the whole lines
    bool cut = false;
};

FileExtent extent_of(const QByteArray &bytes, const QStringList &lines)
{
    FileExtent x;
    x.lines = int(lines.size()) - 1; // split leaves an empty piece after the last break
    x.cut = !lines.last().isEmpty();
    const qsizetype last_break = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
    x.whole_lines = x.cut ? bytes.left(last_break + 1) : bytes;
    return x;
}

QString cut_before_data_text()
{
    return lang("msg_CalcFileCutBeforeData", "plik urywa się przed elementami kosztorysu; plik jest niekompletny");
}

// Why a file holds no estimate to take (the line to name and the problem); no problem
// when it may be read. Files of older versions may lack [format] (ANSI ones) and
// [dane_proj]; every estimate file has an element.
std::pair<int, QString> refusal_of(const platform::IniDocument &doc, const FileExtent &x, const QStringList &lines)
{
    const bool blank = std::all_of(lines.begin(), lines.end(), [](const QString &l) { return l.trimmed().isEmpty(); });
    if (blank)
        return {1, lang("msg_CalcFileEmpty", "plik jest pusty")};
    const QStringList sections = doc.section_names();
    if (std::any_of(sections.begin(), sections.end(), [](const QString &n) { return n.startsWith(u'e'); }))
        return {};
    for (const char *head : {"calc", "dane_proj", "format"})
        if (doc.has_section(QString::fromLatin1(head)))
            return {std::max(x.lines, 1), cut_before_data_text()};
    return {1, lang("msg_CalcFileForeign", "plik nie jest kosztorysem (brak sekcji [dane_proj] i elementów)")};
}

} // namespace

bool koszt_otworz_bajty(const QByteArray &bytes, const QString &plik)
{
    const QString heading = open_heading();
    const QStringList lines = text_lines(bytes);
    FileExtent extent = extent_of(bytes, lines);
    const platform::IniFile file = platform::parse_ini_bytes(extent.whole_lines);
    const auto refuse = [&](int line, const QString &problem) {
        platform::ui().error(file_line_text(heading, plik, std::max(line, 1), problem));
        return false;
    };
    if (const auto [line, why] = refusal_of(file.document, extent, lines); !why.isEmpty())
        return refuse(line, why);
    if (file.document.has_key(estimate_format_section, estimate_end_key) && !file.document.has_section(estimate_end_section))
        extent.cut = true;

    kosztorys read;
    if (const std::optional<ReadFailure> failure = read_estimate(file.document, read, extent.cut))
        return refuse(line_of(lines, failure->section, failure->key),
                      QLatin1Char('[') + failure->section + QStringLiteral("] ") + failure->problem);

    czytaj_opcje_z_pliku(file, plik, QStringLiteral("koszt"), true);
    koszt_init();
    kosztorys &k = kosztorysy_projektu.otwarte_kosztorysy[biezacy_kosztorys];
    k.plik = plik;
    k.stawki = kosztorysy_projektu.stawki;
    k.stawka_rg = kosztorysy_projektu.stawka_rg;
    k.dane = czytaj_dane_proj(file.document);
    // The elements, positions and components as koszt_wstaw_element, koszt_wstaw_pozycje
    // and koszt_wstaw_material make them, moved in whole rather than copied one by one.
    k.elementy = std::move(read.elementy);
    k.zmieniony = false;
    k.znak = 1;
    if (extent.cut)
        platform::ui().warning(file_line_text(
            lang("msg_CalcIncomplete", "Kosztorys jest niekompletny"), plik, extent.lines,
            fill_placeholders(lang("msg_CalcFileCutShort",
                                   "plik urywa się w środku danych; wczytano to, co zawiera (do wiersza %s)."),
                              {QString::number(extent.lines)})));
    return true;
}

QString proponowana_nazwa_kosztorysu(bool zapisz_wszystkie)
{
    const QString name = zapisz_wszystkie
                             ? wypelnij_linie(QStringLiteral("@_inwestycja_miejscowosc-@_inwestor"), QStringLiteral("txt"), 0, 0, 0, 0)
                             : wypelnij_linie(QStringLiteral("@_k_investment_place-@_k_investor"), QStringLiteral("htm"), 0, 0, 0, 0);
    QString out = bez_polskich_znakow(name);
    out.replace(u' ', u'_');
    for (const QChar c : QStringLiteral("\\/?:*\"<>|\r\n\t"))
        out.replace(c, u'_');
    return out;
}

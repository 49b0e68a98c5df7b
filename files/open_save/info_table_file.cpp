#include "files/open_save/info_table_file.h"

#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/project_modified.h"
#include "core/state/topcje_state.h"
#include "files/open_save/recent_files.h"
#include "files/options/settings_end_mark.h"
#include "files/project/project_file.h"
#include "platform/cp1250.h"
#include "platform/ini_document.h"
#include "platform/profile_file.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The height of the editor's working area; the title list's default top lies 25 above it.
constexpr int wysokosc_obszaru = 570;
// The title list is one line high.
constexpr int wysokosc_listy_tytulow = 21;

const QChar spacja_w_pliku{char16_t(0x00A4)}; // "¤"
const QChar tab_w_pliku{char16_t(0x00AC)};    // "¬"

QString do_pliku(QString s)
{
    s.replace(QLatin1Char(' '), spacja_w_pliku);
    s.replace(QLatin1Char('\t'), tab_w_pliku);
    return s;
}

QString z_pliku(QString s)
{
    s.replace(spacja_w_pliku, QLatin1Char(' '));
    s.replace(tab_w_pliku, QLatin1Char('\t'));
    return s;
}

int liczba(const platform::IniDocument &ini, const QString &sekcja, const QString &klucz, int domyslna)
{
    bool ok = false;
    const int v = ini.value(sekcja, klucz, QString()).trimmed().toInt(&ok);
    return ok ? v : domyslna;
}

// The boxes of a layout as its sections hold them; the title list "tabs0" only when
// [rozne] `tytuly` is "1" (its items are the settings', not the layout's).
struct UkladMetryki {
    bool tytuly = false;
    std::map<int, InfoTableBox> pola;
};

UkladMetryki uklad(const platform::IniDocument &ini)
{
    UkladMetryki u;
    u.tytuly = ini.value(QStringLiteral("rozne"), QStringLiteral("tytuly"), QString()) == QLatin1String("1");
    if (u.tytuly) {
        const QString s = QStringLiteral("tabs0");
        InfoTableBox lista;
        lista.lista = true;
        lista.Top = liczba(ini, s, QStringLiteral("t"), wysokosc_obszaru - 25);
        lista.Left = liczba(ini, s, QStringLiteral("l"), 5);
        lista.Width = liczba(ini, s, QStringLiteral("w"), 300);
        lista.Height = wysokosc_listy_tytulow;
        lista.tekst = ini.value(s, QStringLiteral("x"), domyslny_tytul_metryki());
        u.pola[0] = lista;
    }
    const int last = liczba(ini, QStringLiteral("rozne"), QStringLiteral("last"), 1) % 256;
    for (int n = 1; n <= last; ++n) {
        const QString s = QStringLiteral("tabs") + QString::number(n);
        if (!ini.has_section(s))
            continue;
        const QString typ = ini.value(s, QStringLiteral("typ"), QString());
        if (typ != QLatin1String("m") && typ != QLatin1String("e"))
            continue;
        InfoTableBox pole;
        pole.Left = liczba(ini, s, QStringLiteral("l"), 5);
        pole.Top = liczba(ini, s, QStringLiteral("t"), 5);
        pole.Width = liczba(ini, s, QStringLiteral("w"), 50);
        pole.Height = liczba(ini, s, QStringLiteral("h"), 19);
        int xc = liczba(ini, s, QStringLiteral("xc"), 1) % 256;
        if (const std::optional<QString> jedna = ini.value(s, QStringLiteral("x"))) {
            for (int i = 0; i < (xc == 0 ? 256 : xc); ++i)
                pole.linie.append(z_pliku(*jedna));
        } else {
            // Every line up to the last one the file has, empty ones included.
            if (xc == 0)
                xc = 256;
            int ostatnia = -1;
            for (int i = 0; i < xc; ++i)
                if (ini.has_key(s, QStringLiteral("x") + QString::number(i)))
                    ostatnia = i;
            for (int i = 0; i <= ostatnia; ++i)
                pole.linie.append(z_pliku(ini.value(s, QStringLiteral("x") + QString::number(i), QString())));
        }
        u.pola[n] = pole;
    }
    return u;
}

void czytaj(const platform::IniDocument &ini)
{
    czysc_tabele();
    const UkladMetryki u = uklad(ini);
    lista_tytulow = u.tytuly;
    for (const auto &[numer, pole] : u.pola) {
        if (pole.lista)
            cre_combo(pole.Top, pole.Left, pole.Width, pole.tekst);
        else
            pola_metryki[numer] = pole;
    }
    project_notifier().notify(&ProjectNotifier::info_table_changed);
}

// A template file's text and sections as the readers take them: UTF-8 when its [format]
// `utf` is "1", else Windows-1250.
struct TekstSzablonu {
    QString tekst;
    platform::IniDocument ini;
};

TekstSzablonu odczytaj_szablon(const QByteArray &bytes)
{
    const QString ansi = platform::decode_cp1250(bytes);
    platform::IniDocument ini = platform::IniDocument::parse(ansi);
    if (ini.value(QStringLiteral("format"), QStringLiteral("utf"), QString()) != QLatin1String("1"))
        return {ansi, std::move(ini)};
    const QString utf = QString::fromUtf8(bytes);
    return {utf, platform::IniDocument::parse(utf)};
}

QString nie_szablon()
{
    return read_lang_msg(QStringLiteral("msg_InfotableNotTemplate"), QStringLiteral("Plik nie jest szablonem metryki."));
}

QString szablon_uciety()
{
    return read_lang_msg(QStringLiteral("msg_InfotableTemplateCut"),
                         QStringLiteral("Szablon metryki jest niekompletny: plik urywa się przed swoim końcem."));
}

// Why `t` is no whole template; nullopt when it is one. Every template the program writes
// ends with [rozne] `last` and `tytuly`; one written by this version also ends with the
// end line its [format] announces (files/options/settings_end_mark.h), and an older one
// is whole when [rozne] has both keys.
std::optional<QString> wada_szablonu(const QByteArray &bytes, const TekstSzablonu &t)
{
    if (bytes.contains('\0'))
        return nie_szablon();
    const QString rozne = QStringLiteral("rozne");
    const bool ma_rozne = t.ini.has_key(rozne, QStringLiteral("last")) && t.ini.has_key(rozne, QStringLiteral("tytuly"));
    const auto &sekcje = t.ini.sections();
    const bool cos_metryki = t.ini.has_section(rozne) || std::any_of(sekcje.begin(), sekcje.end(), [](const auto &s) {
                                 return platform::ini_fold(s.name).startsWith(QLatin1String("tabs"));
                             });
    if (!cos_metryki && !settings_end_announced(t.ini))
        return nie_szablon();
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
        return szablon_uciety();
    if (settings_end_missing(t.ini, t.tekst))
        return szablon_uciety();
    if (!ma_rozne)
        return cos_metryki ? szablon_uciety() : nie_szablon();
    return std::nullopt;
}

// The template file's sections, or nullopt with the reason: a file that cannot be read, is
// no template or is not whole.
std::optional<platform::IniDocument> plik_szablonu(const QString &fname, QString *error)
{
    const std::optional<QByteArray> bytes = platform::read_file_bytes(fname, error);
    if (!bytes)
        return std::nullopt;
    TekstSzablonu t = odczytaj_szablon(*bytes);
    if (const std::optional<QString> wada = wada_szablonu(*bytes, t)) {
        if (error)
            *error = *wada;
        return std::nullopt;
    }
    return std::move(t.ini);
}

// A default template's name as the options give it: a bare name lies in the configuration
// folder's templates.
QString sciezka_szablonu(const QString &plik)
{
    if (!plik.isEmpty() && QFileInfo(plik).isRelative())
        return katalog_konfiguracji + QStringLiteral("templates/") + plik;
    return plik;
}

// The boxes of the default template the options name for a language; nullopt when none is
// named or it cannot be read.
std::optional<std::map<int, InfoTableBox>> domyslna_metryka_jezyka(const QString &jezyk, const TopcjeState &options)
{
    const QString plik = jezyk == TopcjeState::cb_Language_items().value(options.cb_Language)
                             ? options.l_DefaultInfotableChoose.Hint
                             : czytaj_zapisz_ini(current_settings_file(), QStringLiteral("inne"),
                                                 QStringLiteral("default_infotable_") + jezyk, QStringLiteral("r"),
                                                 QString());
    if (plik.isEmpty())
        return std::nullopt;
    const std::optional<platform::IniDocument> ini = plik_szablonu(sciezka_szablonu(plik), nullptr);
    if (!ini)
        return std::nullopt;
    return uklad(*ini).pola;
}

// The same boxes in the same places, whatever they say.
bool ten_sam_uklad(const std::map<int, InfoTableBox> &a, const std::map<int, InfoTableBox> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.first == y.first && x.second.lista == y.second.lista && x.second.Left == y.second.Left &&
               x.second.Top == y.second.Top && x.second.Width == y.second.Width &&
               x.second.Height == y.second.Height;
    });
}

} // namespace

QString domyslny_tytul_metryki() { return QString::fromUtf8("BIOLOGICZNA OCZYSZCZALNIA ŚCIEKÓW"); }

void cre_combo(int t, int l, int w, const QString &x)
{
    if (pola_metryki.count(0))
        return;
    InfoTableBox pole;
    pole.lista = true;
    pole.Top = t;
    pole.Left = l;
    pole.Width = w;
    pole.Height = wysokosc_listy_tytulow;
    pole.tekst = x;
    QStringList pozycje;
    const platform::ProfileFile ini = platform::ProfileFile::load(katalog_konfiguracji + QStringLiteral("trasomat.ini"));
    if (const std::optional<QString> ile = ini.read(QStringLiteral("nazwa_rys"), QStringLiteral("nazcount"))) {
        bool ok = false;
        int n = ile->toInt(&ok);
        n = ok ? n % 256 : 1;
        for (int i = 1; i <= n; ++i)
            pozycje << ini.read(QStringLiteral("nazwa_rys"), QStringLiteral("naz") + QString::number(i), QString());
    }
    Form1.tabs0 = pozycje;
    pola_metryki[0] = pole;
}

void otworz_tabele_z_linii(const QStringList &lines) { czytaj(platform::IniDocument::parse_lines(lines)); }

bool otworz_tabele(const QString &fname, QString *error)
{
    const std::optional<platform::IniDocument> ini = plik_szablonu(fname, error);
    if (!ini)
        return false;
    czytaj(*ini);
    if (QFileInfo(fname).fileName().endsWith(QLatin1String(".tsm")))
        recent2(fname, Form1.pm_rec_metryka);
    return true;
}

QStringList zapisz_tabele_ll()
{
    platform::IniDocument ini;
    for (const auto &[numer, pole] : pola_metryki) {
        const QString s = QStringLiteral("tabs") + QString::number(numer);
        ini.set_value(s, QStringLiteral("typ"), pole.lista ? QStringLiteral("c") : QStringLiteral("m"));
        ini.set_value(s, QStringLiteral("l"), QString::number(pole.Left));
        ini.set_value(s, QStringLiteral("t"), QString::number(pole.Top));
        ini.set_value(s, QStringLiteral("w"), QString::number(pole.Width));
        ini.set_value(s, QStringLiteral("h"), QString::number(pole.Height));
        if (pole.lista) {
            ini.set_value(s, QStringLiteral("x"), pole.tekst);
            continue;
        }
        ini.set_value(s, QStringLiteral("xc"), QString::number(pole.linie.size()));
        for (qsizetype i = 0; i < pole.linie.size(); ++i)
            ini.set_value(s, QStringLiteral("x") + QString::number(i), do_pliku(pole.linie[i]));
    }
    ini.set_value(QStringLiteral("rozne"), QStringLiteral("last"), QString::number(last_busy(QStringLiteral("last"), pola_metryki)));
    ini.set_value(QStringLiteral("rozne"), QStringLiteral("tytuly"),
                  lista_tytulow ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.to_lines();
}

bool zapisz_tabele(const QString &fname, QString *error)
{
    QStringList lines = zapisz_tabele_ll();
    const auto joined = [&lines] { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); };
    const QString sections = joined();
    // A text the code page cannot hold would come back with "?" in its place: such a
    // template is written as UTF-8 and says so, as a project file does.
    const bool utf = !std::all_of(sections.cbegin(), sections.cend(), platform::cp1250_can_encode);
    if (utf)
        lines = QStringList{QStringLiteral("[format]"), QStringLiteral("utf=1")} + lines;
    mark_settings_end(lines);
    const QString text = joined();
    return platform::write_file_bytes(fname, utf ? text.toUtf8() : platform::encode_cp1250(text), error);
}

void metryka_zmieniona()
{
    info_table_lines = zapisz_tabele_ll();
    project_notifier().notify(&ProjectNotifier::info_table_changed);
}

void metryka_edytowana()
{
    mark_project_modified();
    metryka_zmieniona();
}

void otworz_domyslna_metryke()
{
    // A bare name (the shipped settings name "metryka.tsm") lies in the configuration
    // folder's templates.
    const QString plik = sciezka_szablonu(topcje.l_DefaultInfotableChoose.Hint);
    QString blad;
    if (!plik.isEmpty() && otworz_tabele(plik, &blad)) {
        metryka_zmieniona();
        return;
    }
    // A default template that is gone leaves the new project without boxes; one that is
    // there but no whole template does so too, and the user is told why.
    if (!plik.isEmpty() && QFileInfo::exists(plik))
        platform::ui().warning(read_lang_msg(QStringLiteral("msg_InfotableReadError"),
                                             QStringLiteral("Nie można odczytać szablonu metryki:")) +
                               QLatin1Char('\n') + plik + QLatin1Char('\n') + blad);
    otworz_tabele_z_linii({});
}

std::map<int, InfoTableBox> metryka_rysunku(const std::map<int, InfoTableBox> &boxes, const TopcjeState &options)
{
    const QString jezyk = TopcjeState::cb_Language_items().value(options.cb_Language);
    if (jezyk.isEmpty() || boxes.empty())
        return boxes;
    for (const QString &inny : TopcjeState::cb_Language_items()) {
        if (inny == jezyk)
            continue;
        const auto jego = domyslna_metryka_jezyka(inny, options);
        if (!jego || *jego != boxes)
            continue;
        const auto wlasna = domyslna_metryka_jezyka(jezyk, options);
        if (wlasna && ten_sam_uklad(*wlasna, boxes))
            return *wlasna;
    }
    return boxes;
}

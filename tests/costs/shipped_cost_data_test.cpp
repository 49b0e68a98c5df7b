// The cost data shipped in data/: the price catalogue, the position library and the
// calculation scheme read and write back unchanged, every code and alias they hold
// resolves, every item the bill of materials gives for the sample project, for each object
// of the shipped catalogue and for what the node table's lists and the shipped pipe
// systems let a user enter is priced, and the scheme prices the works of each kind of
// network for that kind only.
#include "qt_gtest_printers.h"
#include "trasomat_paths.h"

#include "core/earthwork/project_look.h"
#include "core/earthwork/przygotuj_ilosci.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/records/koszt_jednostki.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/katalog_rms.h"
#include "costs/kosztorysuj.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/zestawienie_materialow.h"
#include "files/language/language_file.h"
#include "files/open_save/project_open.h"
#include "mainwindow/statistics/sample_project_support.h"
#include "objects/object_catalogue_support.h"
#include "objects/object_file.h"
#include "objects/tobjects_state.h"
#include "platform/cp1250.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/profile_file.h"
#include "platform/ui.h"
#include "tests/costs/cost_fixture_support.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QChar separator(0xA4);

QString shipped(const QString &name) { return QStringLiteral(TRASOMAT_SOURCE_DIR "/data/") + name; }

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

platform::IniDocument ini(const QString &path) { return platform::IniDocument::parse(platform::decode_cp1250(bytes(path))); }

// A section name the library and the scheme can hold.
bool clean_name(const QString &name)
{
    return library_key_valid(name) && !name.contains(separator);
}

// The texts of the positions the estimate generation makes of the project's bill of
// materials through the shipped scheme: the group positions and the single ones.
QStringList position_texts_of_bill()
{
    const schemat_kosztorysu scheme =
        czytaj_schemat_kosztorysu(platform::ProfileFile::load(shipped("calculation_scheme.ini")), "scheme");
    EXPECT_EQ(scheme.ostrzezenia, QStringList());
    QStringList texts;
    for (const schemat_element &element : scheme.elementy)
        for (const schemat_pozycja &position : element.pozycje)
            texts << position.tekst;
    return texts;
}

// The library section a position of that key is priced from (one alias step), or empty.
QString resolved(const platform::IniDocument &library, const QString &key)
{
    if (!library.has_section(key))
        return QString();
    const auto alias = library.value(key, "alias");
    return alias ? *alias : key;
}

class ShippedCostData : public CostTest {
protected:
    ShippedCostData() : library(ini(shipped("knrw.ini"))) {}

    // The keys of `texts` that have no library position.
    QStringList unpriced(const QStringList &texts) const
    {
        QStringList missing;
        for (const QString &t : texts)
            if (resolved(library, t).isEmpty() && !missing.contains(t))
                missing << t;
        return missing;
    }

    platform::IniDocument library;
};

} // namespace

TEST_F(ShippedCostData, TheCatalogueReadsAndWritesBackByteForByteAndEveryItemIsSound)
{
    const QByteArray file = bytes(shipped("catalog.rms"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.endsWith("\r\n"));
    const CatalogueFileLines read = parse_katalog_rms(file);
    ASSERT_EQ(read.bad_line, 0) << read.problem.toStdString();
    ASSERT_GE(read.items.size(), 50u);
    EXPECT_EQ(katalog_rms_bytes(read.items), file);

    QSet<int32_t> indexes;
    QSet<QChar> kinds;
    for (const koszt_material &item : read.items) {
        SCOPED_TRACE(item.mat.nazwa.toStdString());
        EXPECT_FALSE(indexes.contains(item.mat.indeks)) << "index " << item.mat.indeks << " twice";
        indexes.insert(item.mat.indeks);
        kinds.insert(item.rodzaj);
        EXPECT_FALSE(item.mat.nazwa.isEmpty());
        EXPECT_EQ(item.mat.nazwa.trimmed(), item.mat.nazwa);
        EXPECT_FALSE(item.mat.nazwa.contains(separator) || item.mat.nazwa.contains('\n') ||
                     item.mat.nazwa.contains('\r'));
        EXPECT_GT(item.cena, 0u);
        if (item.rodzaj == QChar('r'))
            EXPECT_EQ(koszt_jedn2txt(item.mat.jednostka), "r-g");
        else if (item.rodzaj == QChar('s'))
            EXPECT_EQ(koszt_jedn2txt(item.mat.jednostka), "m-g");
        else
            EXPECT_EQ(koszt_txt2jedn(koszt_jedn2txt(item.mat.jednostka)), item.mat.jednostka)
                << "unit code " << int(item.mat.jednostka) << " has no text";
    }
    EXPECT_EQ(kinds, (QSet<QChar>{QChar('r'), QChar('m'), QChar('s')}));
}

// Every section is a position whose components name catalogue items of their kind (and,
// for materials, of the unit the code carries), or an alias of such a position.
TEST_F(ShippedCostData, EveryLibraryCodeIsInTheCatalogueAndEveryAliasNamesAPosition)
{
    const std::vector<koszt_material> catalogue = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
    auto item = [&](uint32_t index) -> const koszt_material * {
        for (const koszt_material &m : catalogue)
            if (uint32_t(m.mat.indeks) == index)
                return &m;
        return nullptr;
    };
    const QStringList sections = library.section_names();
    ASSERT_GE(sections.size(), 40);
    int aliases = 0;
    for (const QString &section : sections) {
        SCOPED_TRACE(section.toStdString());
        EXPECT_TRUE(clean_name(section));
        if (const auto target = library.value(section, "alias")) {
            ++aliases;
            ASSERT_TRUE(library.has_section(*target)) << "alias to " << target->toStdString();
            EXPECT_FALSE(library.has_key(*target, "alias")) << "an alias of an alias";
            continue;
        }
        const koszt_pozycja p = koszt_czytaj_poz(library, section, koszt_pozycja{});
        EXPECT_FALSE(p.opis.isEmpty());
        EXPECT_NE(p.opis, "Position");
        EXPECT_EQ(koszt_txt2jedn(koszt_jedn2txt(p.kat_jedn)), p.kat_jedn);
        EXPECT_NE(p.kat_tab, 0);
        bool labour = false;
        int n = 1;
        for (; library.has_key(section, QString::number(n)); ++n) {
            const QStringList f = library.value(section, QString::number(n), "").split(separator);
            ASSERT_EQ(f.size(), 3) << "component " << n;
            const QChar kind = f[0].isEmpty() ? QChar() : f[0][0];
            ASSERT_TRUE(kind == QChar('r') || kind == QChar('m') || kind == QChar('s')) << "component " << n;
            labour = labour || kind == QChar('r');
            bool number = false;
            const uint64_t code = f[2].toULongLong(&number);
            ASSERT_TRUE(number) << f[2].toStdString();
            const uint32_t index = uint32_t(kind == QChar('m') ? code / 1000 : code);
            const koszt_material *found = item(index);
            ASSERT_NE(found, nullptr) << "code " << f[2].toStdString() << " not in the catalogue";
            EXPECT_EQ(found->rodzaj, kind) << "code " << f[2].toStdString();
            if (kind == QChar('m'))
                EXPECT_EQ(code % 1000, found->mat.jednostka) << "unit digits of " << f[2].toStdString();
            const double norm = f[1].toDouble(&number);
            EXPECT_TRUE((number && norm > 0) || f[1].startsWith("@_")) << "norm " << f[1].toStdString();
        }
        EXPECT_GT(n, 1) << "no components";
        EXPECT_TRUE(labour) << "no labour";
    }
    EXPECT_GT(aliases, 0);
}

// Every position goes through the position editor's reader and writer (components priced
// from the catalogue, norms and formulas as written) and every alias through the file
// functions as the alias dialog writes it, and the library comes out as it went in. Each
// section goes through them on its own (they work key by key on one section), so that the
// long list of aliases is not read and written again for every section.
TEST_F(ShippedCostData, TheLibraryReadsAndWritesBackByteForByte)
{
    const QByteArray shipped_bytes = bytes(shipped("knrw.ini"));
    ASSERT_TRUE(shipped_bytes.endsWith("\r\n"));
    QTemporaryDir dir;
    kosztorysy_projektu.katalog_rms = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
    QByteArray written;
    int sections = 0;
    for (qsizetype from = 0; from < shipped_bytes.size(); ++sections) {
        // A section with its line breaks, up to the blank line before the next one.
        const qsizetype gap = shipped_bytes.indexOf("\r\n\r\n", from);
        const qsizetype end = gap < 0 ? shipped_bytes.size() : gap + 2;
        const QByteArray block = shipped_bytes.mid(from, end - from);
        from = end + 2;
        const QString section = platform::IniDocument::parse(platform::decode_cp1250(block)).section_names().value(0);
        SCOPED_TRACE(section.toStdString());
        ASSERT_FALSE(section.isEmpty());
        if (const auto target = library.value(section, "alias")) {
            platform::ProfileFile file = platform::ProfileFile::from_bytes(block);
            file.write(section, "alias", *target);
            written += (written.isEmpty() ? "" : "\r\n") + file.to_bytes();
            continue;
        }
        const QString copy = dir.filePath(QString::number(sections) + ".ini");
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(block);
        f.close();
        koszt_pozycja p = koszt_czytaj_poz_from_ini(copy, section, koszt_pozycja{});
        p.klucz = section;
        p.materialy = read_library_components(copy, section);
        ASSERT_TRUE(write_library_position(copy, p));
        written += (written.isEmpty() ? "" : "\r\n") + bytes(copy);
    }
    EXPECT_EQ(sections, library.section_names().size());
    EXPECT_EQ(written, shipped_bytes);
}

// The scheme opens with an element, its single positions are in the library, and it comes
// back unchanged through the file functions that read it.
TEST_F(ShippedCostData, TheSchemeNamesLibraryPositionsAndWritesBackByteForByte)
{
    const platform::IniDocument scheme = ini(shipped("calculation_scheme.ini"));
    const QStringList sections = scheme.section_names();
    ASSERT_FALSE(sections.isEmpty());
    EXPECT_EQ(scheme.value(sections.first(), "el", "0"), "1");
    QStringList singles;
    QSet<QString> groups_used;
    for (const QString &s : sections) {
        EXPECT_TRUE(clean_name(s)) << s.toStdString();
        if (scheme.value(s, "el", "0") == "1")
            continue;
        std::vector<schemat_pozycja> taken;
        if (pozycje_grupy(biezacy_projekt, s, &taken))
            groups_used.insert(s.toLower());
        else
            singles << s;
    }
    EXPECT_EQ(unpriced(singles), QStringList());
    EXPECT_EQ(groups_used, (QSet<QString>{"rury", "izolacje", "studzienki", "armatura", "urzadzenia",
                                          "studzienki przepompowni"}));

    QTemporaryDir dir;
    const QString copy = dir.filePath("calculation_scheme.ini");
    ASSERT_TRUE(QFile::copy(shipped("calculation_scheme.ini"), copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform::ProfileFile file = platform::ProfileFile::load(copy);
    for (const QString &s : sections)
        for (const QString &key : scheme.keys(s))
            file.write(s, key, *file.read(s, key));
    ASSERT_TRUE(file.save(copy));
    EXPECT_EQ(bytes(copy), bytes(shipped("calculation_scheme.ini")));
}

// The sample project's bill holds every class the scheme prices, and each of its items has
// a library position, whatever the language of the item texts and the decimal separator of
// the numbers in them.
TEST_F(ShippedCostData, EveryItemOfTheSampleProjectsBillHasALibraryPosition)
{
    const struct {
        const char *language; // the language file, none for the built-in Polish texts
        char separator;
    } cases[] = {{nullptr, '.'}, {nullptr, ','}, {"english", '.'}, {"english", ','}, {"polski", ','}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "built-in") + " " + c.separator);
        QTemporaryDir dir;
        QObject mirrors;
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
        platform::set_decimal_separator(c.separator);
        if (c.language)
            load_teksty_jezyka(language_texts(
                platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/") + c.language + ".lng").document));
        EXPECT_TRUE(zestawienie_materialow(zestawienie_w_metrach).isEmpty());
        QSet<QString> classes;
        for (const mat_stat &item : biezacy_projekt.zestawienie)
            classes.insert(item.dane_dodatkowe.typ);
        for (const char *cls : {"r", "s", "a", "u", "p", "w"})
            EXPECT_TRUE(classes.contains(cls)) << "no item of class " << cls;
        const QStringList texts = position_texts_of_bill();
        EXPECT_GE(texts.size(), 12);
        EXPECT_EQ(unpriced(texts), QStringList());
    }
}

namespace {

// The texts a list of the language file holds (the most-used values of the node table).
QStringList language_list(const char *language, const char *key)
{
    const platform::IniFile file =
        platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/") + language + ".lng");
    QStringList items = file.document.value("MostUsedValues", key, "").split(separator);
    items.removeAll(QString());
    return items;
}

// The pipe systems of the shipped catalogue: their materials and every diameter they make.
struct ShippedPipes {
    QStringList materials;
    std::vector<double> diameters; // ascending
};

ShippedPipes shipped_pipes()
{
    ShippedPipes out;
    QDirIterator it(shipped("objects"), {"*.tso"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!platform::decode_cp1250(bytes(path)).contains("type=pipe"))
            continue;
        const mat_rura_typosz system = czytaj_dane_typosz(path);
        if (!out.materials.contains(system.dane_dodatkowe.material))
            out.materials << system.dane_dodatkowe.material;
        for (const QString &d : system.srednice)
            if (!d.isEmpty() && std::find(out.diameters.begin(), out.diameters.end(), d.toDouble()) == out.diameters.end())
                out.diameters.push_back(d.toDouble());
    }
    std::sort(out.diameters.begin(), out.diameters.end());
    out.materials.sort();
    return out;
}

// The diameters in an order that goes from every diameter to every other one once (a walk
// over every ordered pair), so that a profile of plain nodes in that order gives a pipe of
// each diameter and a reducer between each two.
std::vector<double> every_change(const std::vector<double> &d)
{
    std::vector<std::vector<std::size_t>> next(d.size());
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = 0; j < d.size(); ++j)
            if (i != j)
                next[i].push_back(j);
    std::vector<std::size_t> stack{0}, walk;
    while (!stack.empty()) {
        std::vector<std::size_t> &out = next[stack.back()];
        if (out.empty()) {
            walk.push_back(stack.back());
            stack.pop_back();
        } else {
            stack.push_back(out.back());
            out.pop_back();
        }
    }
    std::vector<double> order;
    for (auto i = walk.rbegin(); i != walk.rend(); ++i)
        order.push_back(d[*i]);
    return order;
}

// A profile of the network type appended to the project, its inverts as entered.
odcinek &append_profile(const QString &name, QChar network)
{
    odcinek o;
    o.nazwa = name;
    o.networktype = network;
    o.stala = 0;
    for (const odcinek &other : odcinki)
        o.idp = std::max<uint16_t>(o.idp, uint16_t(other.idp + 1));
    odcinki.push_back(o);
    return odcinki.back();
}

// A node of the last profile 10 m after the one before, with its own name.
wezel &append_node(const QString &mat, double fi, const QString &obiekt = QString())
{
    odcinek &o = odcinki.back();
    wezel w;
    w.id = uint16_t(o.wezly.size() + 1);
    w.wez = QStringLiteral("%1/%2").arg(o.nazwa).arg(o.wezly.size() + 1);
    w.obiekt = obiekt;
    w.mat = mat;
    w.fi = {fi, fi};
    w.dlug = 10.0;
    w.dno = {100.0, 100.0};
    w.ter = w.ter_ef = w.terp = w.terp_ef = {102.0, 102.0};
    o.wezly.push_back(w);
    return o.wezly.back();
}

// The fittings the bill counts at a node, each with the variants of its variables: every
// elbow angle an elbow is made in (0 is an elbow without one), a tee with and without the
// diameter of its branch, a hydrant with the menu's defaults and on a branch.
void append_fittings(const QString &mat, const std::vector<double> &diameters)
{
    const double elbow_angles[] = {0, 11, 15, 22, 30, 45, 60, 90};
    for (const char *kind : {"zasuwa", "zawor", "odpowietrznik", "spust", "kolano", "trójnik", "hydrant nadz.",
                             "hydrant podz."}) {
        append_profile(QString::fromUtf8(kind), u'w');
        for (double d : diameters) {
            const QString k = QString::fromUtf8(kind);
            if (k == "kolano") {
                for (double angle : elbow_angles)
                    append_node(mat, d, k).kat = angle;
            } else if (k == QString::fromUtf8("trójnik")) {
                append_node(mat, d, k);
                for (double branch : diameters)
                    append_node(mat, d, k).var = QString::number(branch) + "|";
            } else if (k.startsWith("hydrant")) {
                append_node(mat, d, k);
                append_node(mat, d, k).var = "80|1|";
            } else {
                append_node(mat, d, k);
            }
        }
    }
}

// The keys of the positions of the first open estimate, of one element or of all.
QSet<QString> position_keys(const QString &element = QString())
{
    QSet<QString> keys;
    for (const koszt_element &el : kosztorysy_projektu.otwarte_kosztorysy.at(0).elementy)
        if (element.isEmpty() || el.opis == element)
            for (const koszt_pozycja &p : el.pozycje)
                keys.insert(p.klucz);
    return keys;
}

} // namespace

// What a user can enter from what the program ships is priced by the estimate generation
// from the shipped scheme, library and catalogue, in either language: each object of the
// shipped catalogue put into a node of the sample project through the object browser; a
// pipe of every material of the node table's list and of the shipped pipe systems in
// every diameter those systems make, with a reducer between every two diameters; and the
// bends, tees, valves and hydrants the bill counts in every diameter; and the chambers given
// without a size, which take the default 0.2 m, as every manhole of an older 1.x project
// does. A user's first sewer of "PVC" 200 and water main of "PE" 160 and 110 used to leave
// its pipes, its 45-degree elbow and its menu hydrant without a position ("brak pozycji")
// and priced 0, and so did every default chamber ("studzienka fi 200").
TEST_F(ShippedCostData, EveryNameTheShippedListsSystemsAndObjectsGiveIsPriced)
{
    const ShippedPipes pipes = shipped_pipes();
    ASSERT_EQ(pipes.materials, QStringList({"PE100", "PVC-U"}));
    ASSERT_GE(pipes.diameters.size(), 12u);
    for (const char *language : {"polski", "english"}) {
        SCOPED_TRACE(language);
        QTemporaryDir dir;
        QObject mirrors;
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
        CatalogueHome home;
        ASSERT_TRUE(home.install());
        platform::ScopedScriptedUi ui;
        biezacy_projekt.studzienki.clear();

        // Every kind of object the catalogue holds, onto successive nodes of the long
        // profile (manholes) and of the storm-water profile (the others).
        int manholes = 0;
        int others = 0;
        for (const QString &kind : {"sump", "osadnik", "separatoro", "deszcz", "hydrant nadz."}) {
            const bool sump = kind == "sump";
            for (int line = 0;; ++line) {
                aktywny_profil = sump ? 0 : 3;
                const int node = sump ? manholes : others;
                ASSERT_LT(node, int(odcinki[aktywny_profil].wezly.size()));
                sg1.Row = sg1.FixedRows + node;
                tObjectsWindow.Tag = 0;
                tObjectsWindow.l_Found_Hint = kind;
                tObjectsWindow.FormShow();
                if (line >= int(tObjectsWindow.lb_Objects.Items.size())) {
                    tObjectsWindow.close();
                    break;
                }
                tObjectsWindow.lb_Objects.ItemIndex = line;
                tObjectsWindow.lb_ObjectsClick();
                tObjectsWindow.b_OKClick();
                tObjectsWindow.close();
                ++(sump ? manholes : others);
            }
        }
        EXPECT_GE(manholes, 9);
        EXPECT_GE(others, 5);

        QStringList materials = language_list(language, "muv_Material") + pipes.materials;
        ASSERT_GE(materials.size(), 10);
        for (const QString &mat : materials) {
            append_profile(mat, u'd');
            for (double d : every_change(pipes.diameters))
                append_node(mat, d);
        }
        append_fittings(materials.first(), pipes.diameters);
        // Chambers given without a size take the default 0.2 m: an inspection chamber, one
        // that becomes a pump sump where the outflow rises, a water-meter chamber.
        append_profile("rewizyjna", u'k');
        append_node("PVC", 200, "rewizyjna");
        append_node("PVC", 200, "rewizyjna").dno = {100.0, 100.5};
        append_node("PVC", 200, "rewizyjna");
        append_profile("wodomierzowa", u'w');
        append_node("PE", 110, "wodomierzowa");
        append_node("PE", 110, "wodomierzowa");

        load_teksty_jezyka(language_texts(
            platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/") + language + ".lng").document));
        kosztorysy_projektu.szablon_kosztorysu = shipped("calculation_scheme.ini");
        kosztorysy_projektu.plik_biblioteki = shipped("knrw.ini");
        kosztorysy_projektu.katalog_rms = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
        const wynik_kosztorysowania generated = kosztorysuj();
        ASSERT_TRUE(generated.wykonano);
        QStringList missing;
        for (const error_spec &e : lista_bledow)
            if (e.kod == u'k')
                missing << e.tekst;
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " without a position: " << missing.join(", ").toStdString();
        EXPECT_FALSE(generated.brak_pozycji);

        // Every position has a price, and the bill held what it was built for.
        int positions = 0;
        for (const koszt_element &el : kosztorysy_projektu.otwarte_kosztorysy.at(0).elementy)
            for (const koszt_pozycja &p : el.pozycje) {
                ++positions;
                EXPECT_GT(p.wartosc.netto, 0) << p.klucz.toStdString();
            }
        EXPECT_GT(positions, 2000);
        // The bill the estimate read, as it makes it in its look at the project.
        ProjectLook look = project_look(odcinki, biezacy_projekt);
        zestawienie_materialow(look.profiles, look.project, zestawienie_w_metrach);
        QSet<QString> keys;
        for (const mat_stat &item : look.project.zestawienie)
            keys.insert(item.dane_glowne.nazwa);
        const QStringList built = QString(language) == "polski"
                                      ? QStringList{"Rura PVC 200", "Redukcja PVC 500/32 mm", "Kolano 160 mm, kąt 45°",
                                                    "Hydrant nadziemny 80 mm ", "Trójnik 110 mm / 160 mm"}
                                      : QStringList{"Pipe PVC 200", "Reducer vitrified clay 32/500 mm",
                                                    "Elbow 160 mm, angle 45°", "Above-ground hydrant 80 mm ",
                                                    "Tee 110 mm / 160 mm"};
        for (const QString &key : built)
            EXPECT_TRUE(keys.contains(key)) << key.toStdString();
        // Positions carry the library's names, which the English items reach by aliases.
        const QStringList default_chambers{"studzienka fi 200", "studzienka wodomierzowa fi 200"};
        EXPECT_TRUE(position_keys().contains(default_chambers[0]) && position_keys().contains(default_chambers[1]));
        EXPECT_TRUE(position_keys(QStringLiteral("Przepompownie")).contains(default_chambers[0]))
            << "the default chamber as a pump sump";

        // A project of the older 1.x text format: every manhole is a chamber of the
        // default size.
        const QString old = dir.filePath("stary.txt");
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const char *terrain : {"102.0", "101.8", "101.6"})
            file.write(QByteArray(terrain) + "\n99.8\n2.0\n40\n0.5\nPVC\n200\n0\nstudzienka\n\n");
        file.write("$$$\n");
        file.close();
        ASSERT_TRUE(otworz(old));
        lista_bledow.clear();
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        kosztorysy_projektu.szablon_kosztorysu = shipped("calculation_scheme.ini");
        kosztorysy_projektu.plik_biblioteki = shipped("knrw.ini");
        kosztorysy_projektu.katalog_rms = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
        ASSERT_TRUE(kosztorysuj().wykonano);
        for (const error_spec &e : lista_bledow)
            EXPECT_NE(e.kod, u'k') << e.tekst.toStdString();
        EXPECT_TRUE(position_keys().contains(default_chambers[0]));
        for (const koszt_element &el : kosztorysy_projektu.otwarte_kosztorysy.at(0).elementy)
            for (const koszt_pozycja &p : el.pozycje)
                EXPECT_GT(p.wartosc.netto, 0) << p.klucz.toStdString();
    }
}

// The scheme prices the works of one kind of network for that kind only: the television
// inspection and the tightness test of sewers for the sanitary and storm sewers, the
// pressure test and the disinfection for water mains, the generic tightness test for the
// other networks; each for its own network's length or segments. A water main's estimate
// used to hold the television inspection of sewers (the scheme had no condition on the
// network type).
TEST_F(ShippedCostData, EachNetworkTypeGetsTheWorksOfItsOwnKind)
{
    kosztorysy_projektu.szablon_kosztorysu = shipped("calculation_scheme.ini");
    kosztorysy_projektu.plik_biblioteki = shipped("knrw.ini");
    kosztorysy_projektu.katalog_rms = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
    const QString tv = QString::fromUtf8("Inspekcja TV kanałów");
    const QString sewer_test = QString::fromUtf8("Próba szczelności odcinka kanału");
    const QString pressure = QString::fromUtf8("Próba ciśnieniowa wodociągu");
    const QString disinfection = QString::fromUtf8("Płukanie i dezynfekcja wodociągu");
    const QString other_test = QString::fromUtf8("Próba szczelności odcinka sieci");
    // Each network of its own: 3 segments of 10 m; then a water main and a sewer together.
    const struct {
        QString networks;
        QMap<QString, double> works; // the quantities of the works of one kind of network
    } cases[] = {
        {"w", {{pressure, 30}, {disinfection, 30}}},
        {"d", {{tv, 30}, {sewer_test, 3}}},
        {"k", {{tv, 30}, {sewer_test, 3}}},
        {"g", {{other_test, 3}}},
        {"wd", {{pressure, 30}, {disinfection, 30}, {tv, 30}, {sewer_test, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.networks.toStdString());
        odcinki.clear();
        lista_bledow.clear();
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        for (const QChar network : c.networks) {
            append_profile(QString(network), network);
            for (int n = 0; n < 4; ++n)
                append_node(network == u'w' ? "PE" : "PVC", network == u'w' ? 160.0 : 200.0);
        }
        przygotuj_ilosci(true); // as the commands that entered the nodes leave the project
        ASSERT_TRUE(kosztorysuj().wykonano);
        QMap<QString, double> works;
        for (const koszt_element &el : kosztorysy_projektu.otwarte_kosztorysy.at(0).elementy)
            for (const koszt_pozycja &p : el.pozycje)
                if (QStringList({tv, sewer_test, pressure, disinfection, other_test}).contains(p.klucz))
                    works[p.klucz] = p.ilosc;
        EXPECT_EQ(works, c.works);
        for (const error_spec &e : lista_bledow)
            EXPECT_NE(e.kod, u'k') << e.tekst.toStdString();
    }
}

// The sample's pipes summed by hand: every segment less half the inside of each manhole at
// its ends (DN1000 0.5 m, DN1200 0.6 m, DN600 0.3 m, DN400 0.2 m; none at a fitting or a
// plain node) and no pipe from the settling tank, whose 30 m the tank's outlet takes:
//   sanitary S1 450 - 8 x 1.0 - 1.1 = 440.9, S2 160 - 0.6 - 0.6 - 0.8 = 158.0,
//   S3 140 - 0.4 - 0.4 - 0.7 = 138.5; storm D1 440 - 1.0 x 3 - 1.1 - 1.2 - 0.6 = 434.1;
//   water W1 480, W2 165 - 0.6 - 0.6 = 163.8.
// The television inspection of the sewers keeps the length of their route, 1,220 m. The
// pipes stopped at the walls' outer faces: 1,811.22 m in all.
TEST_F(ShippedCostData, TheSamplesPipesReachTheInnerFacesOfItsManholes)
{
    QTemporaryDir dir;
    QObject mirrors;
    ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
    EXPECT_TRUE(zestawienie_materialow(zestawienie_w_metrach).isEmpty());
    double pipes = 0.0;
    for (const mat_stat &item : biezacy_projekt.zestawienie)
        if (item.dane_glowne.nazwa.startsWith("Rura"))
            pipes += item.dane_glowne.ilosc;
    EXPECT_NEAR(pipes, 440.9 + 158.0 + 138.5 + 434.1 + 480.0 + 163.8, 1e-6);

    kosztorysy_projektu.szablon_kosztorysu = shipped("calculation_scheme.ini");
    kosztorysy_projektu.plik_biblioteki = shipped("knrw.ini");
    kosztorysy_projektu.katalog_rms = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
    ASSERT_TRUE(kosztorysuj().wykonano);
    double inspection = 0.0, sewer_pipes = 0.0;
    for (const koszt_element &el : kosztorysy_projektu.otwarte_kosztorysy.at(0).elementy)
        for (const koszt_pozycja &p : el.pozycje) {
            if (p.klucz == QString::fromUtf8("Inspekcja TV kanałów"))
                inspection += p.ilosc;
            if (p.klucz.startsWith("Rura PVC-U") || p.klucz.startsWith("Rura PP"))
                sewer_pipes += p.ilosc;
        }
    EXPECT_DOUBLE_EQ(inspection, 1220.0);
    EXPECT_NEAR(sewer_pipes, 440.9 + 158.0 + 138.5 + 434.1, 1e-6);
}

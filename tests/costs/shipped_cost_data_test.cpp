// The cost data shipped in data/: the price catalogue, the position library and the
// calculation scheme read and write back unchanged, every code and alias they hold
// resolves, and every item the bill of materials gives for the sample project and for
// each object of the shipped catalogue has a library position.
#include "qt_gtest_printers.h"
#include "trasomat_paths.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/pattern_format.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/records/koszt_jednostki.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/katalog_rms.h"
#include "costs/kosztorysuj.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/zestawienie_materialow.h"
#include "files/language/language_file.h"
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
// functions, and the library comes out as it went in.
TEST_F(ShippedCostData, TheLibraryReadsAndWritesBackByteForByte)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("knrw.ini");
    ASSERT_TRUE(QFile::copy(shipped("knrw.ini"), copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kosztorysy_projektu.katalog_rms = parse_katalog_rms(bytes(shipped("catalog.rms"))).items;
    for (const QString &section : library.section_names()) {
        SCOPED_TRACE(section.toStdString());
        if (const auto target = library.value(section, "alias")) {
            platform::ProfileFile file = platform::ProfileFile::load(copy);
            file.write(section, "alias", *target);
            ASSERT_TRUE(file.save(copy));
            continue;
        }
        koszt_pozycja p = koszt_czytaj_poz_from_ini(copy, section, koszt_pozycja{});
        p.klucz = section;
        p.materialy = read_library_components(copy, section);
        ASSERT_TRUE(write_library_position(copy, p));
    }
    EXPECT_EQ(bytes(copy), bytes(shipped("knrw.ini")));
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
        if (pozycje_grupy(s, &taken))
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

// Each object of the shipped catalogue, put into a node of the sample project through the
// object browser, and each diameter of each shipped pipe system, is priced.
TEST_F(ShippedCostData, EveryObjectOfTheShippedCatalogueHasALibraryPosition)
{
    QTemporaryDir dir;
    QObject mirrors;
    ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
    CatalogueHome home;
    ASSERT_TRUE(home.install());
    platform::ScopedScriptedUi ui;
    biezacy_projekt.studzienki.clear();

    // Every kind of object the catalogue holds, onto successive nodes of the long profile
    // (manholes) and of the storm-water profile (the others).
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
    zestawienie_materialow(zestawienie_w_metrach);
    EXPECT_EQ(unpriced(position_texts_of_bill()), QStringList());

    QStringList pipes;
    QDirIterator it(home.library(), {"*.tso"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!platform::decode_cp1250(bytes(path)).contains("type=pipe"))
            continue;
        const mat_rura_typosz system = czytaj_dane_typosz(path);
        for (const QString &d : system.srednice)
            if (!d.isEmpty())
                pipes << format_pattern(read_lang_msg("msg_MatPipe", "Rura %s %g"),
                                        {system.dane_dodatkowe.material, d.toDouble()});
    }
    EXPECT_GE(pipes.size(), 20);
    EXPECT_EQ(unpriced(pipes), QStringList());
}

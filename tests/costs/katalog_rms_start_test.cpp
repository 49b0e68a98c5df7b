// The estimate window's start: the catalogue of the options is read when the catalogue is
// empty, and only then.
#include "core/records/kosztorysy.h"
#include "costs/katalog_rms.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"
#include "platform/ui.h"
#include "tests/costs/cost_fixture_support.h"

#include <QTemporaryDir>

TEST_F(CostTest, TheCatalogueOfTheOptionsIsReadOnlyIntoAnEmptyCatalogue)
{
    platform::ScopedScriptedUi ui;
    QTemporaryDir dir;
    kosztorysy_projektu.plik_katalogu = dir.filePath("catalog.rms");
    EXPECT_FALSE(wczytaj_katalog_gdy_pusty()); // no file: nothing read, nothing said
    EXPECT_TRUE(ui.fake.messages.empty());

    ASSERT_TRUE(platform::write_file_bytes(kosztorysy_projektu.plik_katalogu,
                                           platform::encode_cp1250(QString::fromUtf8("[rms]\r\nm¤12¤40¤150¤Rura\r\n"))));
    EXPECT_TRUE(wczytaj_katalog_gdy_pusty());
    ASSERT_EQ(kosztorysy_projektu.katalog_rms.size(), 1u);
    EXPECT_EQ(kosztorysy_projektu.katalog_rms[0].mat.nazwa, "Rura");

    // A catalogue the user has (loaded, imported or edited) stays as it is.
    kosztorysy_projektu.katalog_rms[0].cena = 999;
    EXPECT_FALSE(wczytaj_katalog_gdy_pusty());
    EXPECT_EQ(kosztorysy_projektu.katalog_rms[0].cena, 999u);
}

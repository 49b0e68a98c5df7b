/*
 * Keeps the list of ignored item keys in memory and carries the estimate options between
 * kosztorysy_projektu and the dialog's fields. FormShow hands out a copy, so edits change nothing
 * until b_OKClick puts all fields back; b_SaveClick does the same and then writes the settings.
 * The ignored list has its own file and must be read before it is saved, because the saved text is
 * built wholly from memory.
 */
#include "costs/tkosztorysoptions_state.h"

#include "core/helpers/lang_texts.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "costs/biblioteka_pozycji.h"
#include "files/settings/settings_writer.h"
#include "platform/shell.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFileInfo>

TtKosztorysOptionsState tKosztorysOptions;

bool TtKosztorysOptionsState::czy_zignorowana(const QString &klucz) const
{
    return m_IgnoredList.contains(klucz, Qt::CaseInsensitive);
}

void TtKosztorysOptionsState::dodaj_zignorowana(const QString &klucz)
{
    // The first spelling stays: with "abc" listed, adding "ABC" changes nothing.
    if (!czy_zignorowana(klucz))
        m_IgnoredList.append(klucz);
}

// The name is joined without a separator, so katalog_konfiguracji has to end with one. An empty
// folder would give a bare relative name, which is why reading and saving test for it first.
QString TtKosztorysOptionsState::plik_zignorowanych() { return katalog_konfiguracji + QStringLiteral("ignored.txt"); }

void TtKosztorysOptionsState::wczytaj_zignorowane()
{
    m_IgnoredList.clear();
    if (katalog_konfiguracji.isEmpty())
        return;
    if (const auto text = platform::read_text_file(plik_zignorowanych(), platform::TextEncoding::Ansi))
        m_IgnoredList = platform::split_lines(text->text);
}

bool TtKosztorysOptionsState::zapisz_zignorowane() const
{
    if (katalog_konfiguracji.isEmpty())
        return true; // before start-up set the folders there is no file of ours
    QString text;
    // The last line gets its line end too: "A" and "B" become "A\r\nB\r\n", and an empty list
    // gives an empty text.
    for (const QString &line : m_IgnoredList)
        text += line + QStringLiteral("\r\n");
    QString error;
    if (platform::write_text_file(plik_zignorowanych(), text, platform::TextEncoding::Ansi, false, &error))
        return true;
    platform::ui().error(read_lang_msg(QStringLiteral("msg_IgnoredSaveError"),
                                       QString::fromUtf8("Nie można zapisać listy pozycji ignorowanych:")) +
                         QLatin1Char('\n') + plik_zignorowanych() + QLatin1Char('\n') + error);
    return false;
}

KosztorysOptionsFields TtKosztorysOptionsState::FormShow() const
{
    const kosztorysy &k = kosztorysy_projektu;
    KosztorysOptionsFields f;
    f.cb_OnlyActiveTab = k.tylko_aktywny;
    f.cb_ContinuousPosNumbering = k.numeracja_ciagla;
    f.cb_RoundingCorrection = k.korekta_zaokraglen;
    f.cb_IgnoredPositionMessages = k.komunikat_ignorowanych;
    f.e_CalcTemplate = k.szablon_kosztorysu;
    f.e_CalcLibrary = k.plik_biblioteki;
    f.e_Catalog = k.plik_katalogu;
    f.m_IgnoredList = m_IgnoredList;
    return f;
}

void TtKosztorysOptionsState::b_OKClick(const KosztorysOptionsFields &f)
{
    kosztorysy &k = kosztorysy_projektu;
    k.tylko_aktywny = f.cb_OnlyActiveTab;
    k.numeracja_ciagla = f.cb_ContinuousPosNumbering;
    k.korekta_zaokraglen = f.cb_RoundingCorrection;
    k.komunikat_ignorowanych = f.cb_IgnoredPositionMessages;
    k.szablon_kosztorysu = f.e_CalcTemplate;
    k.plik_biblioteki = f.e_CalcLibrary;
    k.plik_katalogu = f.e_Catalog;
    m_IgnoredList = f.m_IgnoredList;
    // Runs after plik_biblioteki is set, and also when the path did not change.
    LoadKnrFile(k.plik_biblioteki);
}

bool TtKosztorysOptionsState::b_SaveClick(const KosztorysOptionsFields &fields)
{
    // The fields are applied first because zapisz_opcje is not given them. They stay applied even
    // when the write fails.
    b_OKClick(fields);
    return zapisz_opcje(current_settings_file(), QStringLiteral("opcje_koszt"));
}

QString TtKosztorysOptionsState::wybierz_plik()
{
    const QString chosen = platform::ui().open_file(
        read_lang_msg(QStringLiteral("d_CalcPriceFileChoose"), QStringLiteral("Wybierz plik")), QString(),
        katalog_konfiguracji);
    // A cancelled dialog, a missing file and a folder all give the same empty text, so the caller
    // cannot tell them apart.
    return !chosen.isEmpty() && QFileInfo(chosen).isFile() ? chosen : QString();
}

bool TtKosztorysOptionsState::edytuj_plik(const QString &path)
{
    // The tests run left to right, so the editor is started only for an existing file.
    return !path.isEmpty() && QFileInfo(path).isFile() && platform::shell().edit_text(path);
}

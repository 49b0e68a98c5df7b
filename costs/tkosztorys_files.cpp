#include "costs/tkosztorys_state.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "costs/kosztorys_plik.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// The file actions of the estimate window: save, save as, save all, open, and the question
// of unsaved estimates when the window closes.

namespace {

QString estimate_filter()
{
    return lang_file_filter(QStringLiteral("d_CalcSaveFilter"), QStringLiteral("kosztorys trasomat (.kst)|*.kst"));
}

// Asks for the file of estimate `nr`; false when the dialog was cancelled.
bool choose_file(int nr, bool save_all)
{
    kosztorys &e = kosztorysy_projektu.otwarte_kosztorysy[std::size_t(nr)];
    const uint16_t current = biezacy_kosztorys;
    biezacy_kosztorys = uint16_t(nr); // the proposal reads the estimate's own particulars
    const QString proposed = proponowana_nazwa_kosztorysu(save_all);
    biezacy_kosztorys = current;
    const QString chosen = platform::ui().save_file(
        read_lang_msg(QStringLiteral("d_CalcSave"), QStringLiteral("Zapisz kosztorys")), estimate_filter(),
        katalog_kosztorysow, proposed);
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    if (info.exists())
        katalog_kosztorysow = info.absolutePath() + QLatin1Char('/');
    e.plik = QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".kst"));
    return true;
}

} // namespace

bool TtKosztorysState::a_CalcSave()
{
    kosztorys *e = current();
    if (!e)
        return false;
    if (e->plik.isEmpty() && !choose_file(biezacy_kosztorys, false))
        return false;
    const bool saved = Koszt_zapisz(biezacy_kosztorys, e->plik);
    Caption = QStringLiteral("%1 - %2").arg(title(), QFileInfo(e->plik).fileName());
    tabs_odswiez(biezacy_kosztorys);
    return saved;
}

bool TtKosztorysState::a_CalcSaveAs()
{
    kosztorys *e = current();
    if (!e)
        return false;
    const QString remembered = e->plik;
    e->plik.clear();
    const bool saved = a_CalcSave();
    if (e->plik.isEmpty()) {
        e->plik = remembered;
        Caption = QStringLiteral("%1 - %2").arg(title(), QFileInfo(remembered).fileName());
    }
    return saved;
}

void TtKosztorysState::a_CalcSaveAll()
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    for (int nr = 0; nr < int(list.size()); ++nr) {
        if (list[std::size_t(nr)].plik.isEmpty())
            choose_file(nr, true);
        if (!list[std::size_t(nr)].plik.isEmpty())
            Koszt_zapisz(uint16_t(nr), list[std::size_t(nr)].plik);
        Caption = QStringLiteral("%1 - [%2/%3] %4")
                      .arg(title())
                      .arg(nr + 1)
                      .arg(list.size())
                      .arg(QFileInfo(list[std::size_t(nr)].plik).fileName());
    }
    if (const kosztorys *e = current())
        Caption = QStringLiteral("%1 - %2").arg(title(), QFileInfo(e->plik).fileName());
}

bool TtKosztorysState::a_CalcOpen()
{
    const QStringList chosen = platform::ui().open_files(
        read_lang_msg(QStringLiteral("d_CalcOpen"), QStringLiteral("Otwórz kosztorys")),
        lang_file_filter(QStringLiteral("d_CalcOpenFilter"), QStringLiteral("kosztorys trasomat (.kst)|*.kst")),
        katalog_kosztorysow);
    if (chosen.isEmpty())
        return false;
    // Each file a tab of its own; the last one read is current.
    bool read = true;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        const QFileInfo info(chosen[i]);
        if (info.exists())
            katalog_kosztorysow = info.absolutePath() + QLatin1Char('/');
        Caption = QStringLiteral("%1 - [%2/%3] %4").arg(title()).arg(i + 1).arg(chosen.size()).arg(info.fileName());
        read = Koszt_otworz(chosen[i]) && read;
    }
    tabs_odswiez(biezacy_kosztorys);
    przelicz();
    selected = tree_has_nodes() ? KosztorysNode{0, -1} : KosztorysNode{};
    Caption = title();
    return read;
}

void TtKosztorysState::close_window()
{
    lista_zignorowanych.clear();
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    const bool unsaved = std::any_of(list.begin(), list.end(), [](const kosztorys &e) { return e.zmieniony; });
    if (!unsaved)
        return;
    const QString question = with_line_breaks(read_lang_msg(QStringLiteral("msg_SaveUnsavedCalcs"),
                                                            QStringLiteral("Istnieją niezapisane kosztorysy.%sZapisać je?")));
    if (platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    for (int nr = 0; nr < int(list.size()); ++nr) {
        if (!list[std::size_t(nr)].zmieniony)
            continue;
        if (list[std::size_t(nr)].plik.isEmpty())
            choose_file(nr, false);
        if (!list[std::size_t(nr)].plik.isEmpty()) {
            Koszt_zapisz(uint16_t(nr), list[std::size_t(nr)].plik);
            Caption = QStringLiteral("%1 - %2").arg(title(), QFileInfo(list[std::size_t(nr)].plik).fileName());
        }
    }
}

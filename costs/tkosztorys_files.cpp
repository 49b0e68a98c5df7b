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
    if (!unsaved(false))
        return;
    if (platform::ui().ask(unsaved_question(), platform::Buttons::YesNo) == platform::Answer::Yes)
        save_unsaved(false);
}

platform::Answer TtKosztorysState::exit_query()
{
    if (!unsaved(true))
        return platform::Answer::No;
    const platform::Answer answer = platform::ui().ask(unsaved_question(), platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Yes && !save_unsaved(true))
        return platform::Answer::Cancel;
    return answer;
}

// An estimate without elements is never written (its file would hold nothing): the
// program's end does not ask about it.
bool TtKosztorysState::is_unsaved(const kosztorys &e, bool exiting)
{
    return e.zmieniony && !(exiting && e.elementy.empty());
}

bool TtKosztorysState::unsaved(bool exiting) const
{
    const auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    return std::any_of(list.begin(), list.end(), [exiting](const kosztorys &e) { return is_unsaved(e, exiting); });
}

QString TtKosztorysState::unsaved_question()
{
    return with_line_breaks(
        read_lang_msg(QStringLiteral("msg_SaveUnsavedCalcs"), QStringLiteral("Istnieją niezapisane kosztorysy.%sZapisać je?")));
}

// Saves the unsaved estimates in tab order, asking for the file of one without it. At the
// program's end (`exiting`) the first that stays unsaved (its file dialog cancelled, its
// write failed) ends the round; else the others are still saved. Whether all were saved.
bool TtKosztorysState::save_unsaved(bool exiting)
{
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    bool all_saved = true;
    for (int nr = 0; nr < int(list.size()); ++nr) {
        kosztorys &e = list[std::size_t(nr)];
        if (!is_unsaved(e, exiting))
            continue;
        if (e.plik.isEmpty())
            choose_file(nr, false);
        const bool saved = !e.plik.isEmpty() && Koszt_zapisz(uint16_t(nr), e.plik);
        if (!e.plik.isEmpty())
            Caption = QStringLiteral("%1 - %2").arg(title(), QFileInfo(e.plik).fileName());
        all_saved = all_saved && saved;
        if (!saved && exiting)
            return false;
    }
    return all_saved;
}

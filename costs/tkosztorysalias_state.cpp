/*
 * Makes a key the position library lacks an alias of an existing library position. FormShow fixes
 * the key and the unit filter, then e_searchChange fills lb_knrs with indices into biblioteka_knr.
 * ItemIndex is a row of lb_knrs, so reaching a position takes two lookups. b_OKClick checks the
 * selected row, writes the alias to the library file, then reloads the library and refreshes the
 * list of tKosztorys.
 */
#include "costs/tkosztorysalias_state.h"

#include "core/helpers/lang_texts.h"
#include "core/records/kosztorysy.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/tkosztoryspoz_state.h"
#include "platform/profile_file.h"
#include "platform/ui.h"

#include <QFileInfo>

TtKosztorysAliasState tKosztorysAlias;

namespace {

const QString alias_key = QStringLiteral("alias");

// An alias entry is known by its description, which is the word "alias" in any letter case.
bool is_alias(const koszt_pozycja &p) { return p.opis.toLower() == alias_key; }

// A key the library file can hold as a section name.
bool section_name_allowed(const QString &key)
{
    if (key.trimmed().isEmpty())
        return false;
    // A bracket or a line break would corrupt the "[name]" header line of the section.
    for (const QChar c : key)
        if (c == QChar('[') || c == QChar(']') || c == QChar('=') || c == QChar('\n') || c == QChar('\r'))
            return false;
    return true;
}

void refuse(const char *key, const char *text, const QString &value)
{
    platform::ui().error(read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(text)) + value);
}

} // namespace

// Skips whole elements until the index falls inside one. With elements of 2 and 1 positions, index
// 4 passes the first (at becomes 3) and gives element 1, position 4 - 3 - 1 = 0.
std::optional<KosztorysNode> wezel_drzewa(int index)
{
    const kosztorys *e = tKosztorys.current();
    if (!e || index < 0)
        return std::nullopt;
    int at = 0;
    for (std::size_t l = 0; l < e->elementy.size(); ++l) {
        if (at == index)
            return KosztorysNode{int(l), -1};
        const int count = int(e->elementy[l].pozycje.size());
        if (index <= at + count)
            return KosztorysNode{int(l), index - at - 1};
        at += count + 1;
    }
    return std::nullopt;
}

void TtKosztorysAliasState::FormShow(const QString &key, int tree_index)
{
    klucz = key;
    // Cleared first, so that an element node or a vanished node leaves no unit from an earlier
    // showing.
    jednostka.reset();
    const auto node = wezel_drzewa(tree_index);
    if (node && node->is_position())
        jednostka = tKosztorys.current()->elementy[std::size_t(node->element)].pozycje[std::size_t(node->position)].kat_jedn;
    e_searchChange();
}

void TtKosztorysAliasState::e_searchChange()
{
    lb_knrs.clear();
    const QString search = e_search.toLower();
    for (std::size_t i = 0; i < biblioteka_knr.size(); ++i) {
        const koszt_pozycja &p = biblioteka_knr[i];
        if (is_alias(p) || (jednostka && p.kat_jedn != *jednostka))
            continue;
        if (!search.isEmpty() && !p.opis.toLower().contains(search) && !koszt_zwroc_knr(p).toLower().contains(search))
            continue;
        lb_knrs.push_back(int(i));
    }
    // With no rows the selection is -1, which b_OKClick refuses without a message.
    ItemIndex = lb_knrs.empty() ? -1 : 0;
}

QString TtKosztorysAliasState::item_text(int row) const
{
    if (row < 0 || row >= int(lb_knrs.size()))
        return {};
    return TtKosztorysState::library_item_text(lb_knrs[std::size_t(row)]);
}

void TtKosztorysAliasState::move_selection(int step)
{
    // std::clamp needs its lower bound not above the upper one; an empty list would give the range
    // 0 to -1.
    if (!lb_knrs.empty())
        ItemIndex = std::clamp(ItemIndex + step, 0, int(lb_knrs.size()) - 1);
}

TtKosztorysAliasState::Outcome TtKosztorysAliasState::b_OKClick()
{
    if (ItemIndex < 0 || ItemIndex >= int(lb_knrs.size()))
        return Outcome::Refused;
    // A reference into biblioteka_knr, so it is used only before LoadKnrFile below.
    const koszt_pozycja &chosen = biblioteka_knr.at(std::size_t(lb_knrs[std::size_t(ItemIndex)]));
    if (!section_name_allowed(klucz)) {
        refuse("msg_AliasKeyError", "Tej nazwy nie można użyć jako klucza pozycji: ", klucz);
        return Outcome::Refused;
    }
    if (chosen.klucz.compare(klucz, Qt::CaseInsensitive) == 0) {
        refuse("msg_AliasSelfError", "Pozycja nie może być aliasem samej siebie: ", klucz);
        return Outcome::Refused;
    }
    const QString &path = kosztorysy_projektu.plik_biblioteki;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        platform::ui().error(file_missing_text(path));
        return Outcome::NoLibrary;
    }
    platform::ProfileFile library = platform::ProfileFile::load(path);
    // The file was just read and may differ from the loaded library, so both are asked. This keeps
    // an alias from pointing at another alias.
    if (is_alias(chosen) || library.read(chosen.klucz, alias_key)) {
        refuse("msg_AliasOfAliasError", "Wybrana pozycja jest aliasem: ", chosen.klucz);
        return Outcome::Refused;
    }
    library.write(klucz, alias_key, chosen.klucz);
    // A failed save returns before the reload, leaving the loaded library as it was.
    if (!save_library_file(library, path))
        return Outcome::Failed;
    // The estimate window's library list shows the new alias (when aliases are listed).
    LoadKnrFile(path);
    tKosztorys.RefreshKnrList();
    return Outcome::Written;
}

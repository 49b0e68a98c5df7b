/*
 * Keeps the most-used value lists in step between the settings, the language file and two global
 * arrays. Reading fills najczestsze_wartosci and najczestsze_wartosci_edycja with the same text,
 * while writing stores the edycja array alone. The table from value_list_keys() ties a settings
 * key to an array index, so reading, writing and lookups all depend on its order.
 */
#include "files/options/value_lists.h"

#include "files/language/settings_rules_language.h"

namespace {

using M = SettingsMode;

const QString lists_section = QStringLiteral("autofilling_<lang>");

void read_value_lists(SettingsReadContext &context)
{
    // Declared outside the loop so that one object serves the lookups of all lists absent from the
    // settings.
    LazyLanguageFile language;
    const auto &keys = value_list_keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        auto list = context.value(lists_section, keys[i].settings_key);
        // Only an absent list takes the language file's default; one that is present but empty
        // stays empty.
        if (!list) {
            const auto found = language.value(QStringLiteral("MostUsedValues"), keys[i].language_key);
            list = format_without_arguments(found.value_or(QString()));
        }
        najczestsze_wartosci[i] = *list;
        najczestsze_wartosci_edycja[i] = *list;
    }
}

void write_value_lists(SettingsWriteContext &context)
{
    context.begin_section(lists_section);
    const auto &keys = value_list_keys();
    for (size_t i = 0; i < keys.size(); ++i)
        context.entry(keys[i].settings_key, najczestsze_wartosci_edycja[i]);
}

} // namespace

const std::array<ValueListKey, liczba_list_wartosci> &value_list_keys()
{
    // The position of an entry is its index in both arrays and must match the preview_*_list
    // constants: 5 is m_opis_wezla, 6 m_opis_odcinka, 11 m_opis_wezla_ze_studzienka.
    static const std::array<ValueListKey, liczba_list_wartosci> keys{{
        {"m_mat", "muv_Material", "Materiał rury/rury osłonowej"},
        {"m_kom", "muv_Comment", "Komentarz [tabela \"Dane\"]"},
        {"m_media", "muv_Medium", "Medium [kolizje]"},
        {"m_opis_k", "muv_CrossingDescription", "Opis [kolizje]"},
        {"m_opis_o", "muv_ProtectingTubeDescription", "Opis [rury osłonowe]"},
        {"m_opis_wezla", "muv_NodeDescription", "Opis węzła [schemat]"},
        {"m_opis_odcinka", "muv_SectionDescription", "Opis odcinka [schemat]"},
        {"m_typ_o", "muv_ProtectingTubeKind", "Typ rury [rury osłonowe]"},
        {"m_typ_kosztorysu", "muv_CalculationKind", "Typ kosztorysu [kosztorys]"},
        {"m_opis_terenu", "muv_TerrainDescription", "Opis terenu [opisy terenu]"},
        {"m_opis_studzienki", "muv_SumpsDescription", "Opis studzienki [studzienki]"},
        {"m_opis_wezla_ze_studzienka", "muv_NodeWithSumpDescription", "Opis węzła ze studzienką [schemat]"},
        {"m_opis_obiektu", "muv_ObjectDescription", "Opis obiektu [obiekty]"},
        {"m_opis_rzednej", "muv_OrdinateDescription", "Opis rzędnej [dodatkowe rzędne]"},
    }};
    return keys;
}

QStringList value_list_items(const QString &list)
{
    QStringList items = split_list_value(list);
    // Drops a single trailing piece: "a¤b¤" gives a and b, while "a¤¤b" keeps its empty middle
    // item.
    if (items.last().isEmpty())
        items.removeLast();
    return items;
}

QStringList najczestsze_wartosci_items(int index)
{
    if (index < 0 || index >= liczba_list_wartosci)
        return {};
    return value_list_items(najczestsze_wartosci[size_t(index)]);
}

SettingsBlock value_lists_block()
{
    return SettingsBlock::custom("value lists", read_value_lists, write_value_lists)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

QString wzor_opisu_schematu(const QString &text, int list)
{
    if (!text.isEmpty())
        return text;
    // value(0) gives an empty string when the list has no items or its index is out of range.
    return najczestsze_wartosci_items(list).value(0);
}

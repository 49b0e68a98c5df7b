#include "fuzz/checks/fuzz_checks.h"

#include "annotations/soil_profile.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/text_encoding.h"

// The soil list file of the cross sections' soil profiles: every line that holds more than
// blanks is one item, none is lost or cut; each item taken into a layer and saved with
// the cross section reads back as the same layer.
FuzzViolation check_soil_list(const QByteArray &input)
{
    FreshProgramState state;
    const QStringList items = soil_list_items(input);
    const platform::DecodedText text = platform::decode_with_bom(input, platform::TextEncoding::Ansi);
    QStringList expected;
    for (const QString &line : platform::split_lines(text.text))
        if (!line.trimmed().isEmpty())
            expected << line;
    if (items != expected)
        return lines_differ(QStringLiteral("soil list items"), items, expected);

    SoilProfileRows rows;
    for (const QString &item : items)
        add_layer(rows, item, true, false);
    if (rows.rows.size() > std::size_t(max_soil_layers) + 1)
        rows.rows.resize(std::size_t(max_soil_layers) + 1);
    przekroj p;
    if (zapisz_profil(p, rows, QStringLiteral("1")) != SoilSave::saved)
        return QStringLiteral("layers from the soil list were not saved: %1").arg(state.messages({"error"}).join('|'));
    przekroj stored; // as a project file gives it back: the texts only
    stored.geo1 = p.geo1;
    stored.geo2 = p.geo2;
    stored.geo3 = p.geo3;
    const SoilProfileRows back = rows_of(stored);
    if (p.warstwy_1.isEmpty())
        return std::nullopt;
    if (back.rows.size() != std::size_t(p.warstwy_1.size()))
        return QStringLiteral("%1 layers saved, %2 read back").arg(p.warstwy_1.size()).arg(back.rows.size());
    for (std::size_t i = 0; i < back.rows.size(); ++i) {
        const SoilRow &r = back.rows[i];
        if (r.name != p.warstwy_1[qsizetype(i)] || r.symbol != p.warstwy_2[qsizetype(i)] || r.name.size() > max_soil_name)
            return QStringLiteral("layer %1 reads back as %2|%3").arg(i).arg(shown(r.name), shown(r.symbol));
    }
    return std::nullopt;
}

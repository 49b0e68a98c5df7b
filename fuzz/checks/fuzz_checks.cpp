/*
 * Maps target names to checks and implements the support they share. A FreshProgramState routes
 * the program's messages into its own scripted Ui while it lives, and the checks read them back by
 * kind; the text helpers cut input to whole lines and keep violation messages short.
 */
#include "fuzz/checks/fuzz_checks.h"

#include "fuzz/checks/fuzz_check_support.h"
#include "tests/global_state_support.h"

#include <array>

namespace {
constexpr auto targets = std::to_array<FuzzTarget>({
    {"project", check_project},
    {"old_text", check_old_text},
    {"settings", check_settings},
    {"language", check_language},
    {"encodings", check_encodings},
    {"ini", check_ini},
    {"formula", check_formula},
    {"cell", check_cell},
    {"template", check_template},
    {"document_template", check_document_template},
    {"katalog_rms", check_katalog_rms},
    {"price_list", check_price_list},
    {"text_import", check_text_import},
    {"object", check_object},
    {"dxf", check_dxf},
    {"drawing_reload", check_drawing_reload},
    {"dxf_plan", check_dxf_plan},
    {"soil_list", check_soil_list},
    {"info_table", check_info_table},
    // cost estimates
    {"kosztorys", check_kosztorys},
    {"biblioteka", check_biblioteka},
    {"schemat", check_schemat},
});
} // namespace

std::span<const FuzzTarget> fuzz_targets() { return targets; }

const FuzzTarget *find_fuzz_target(const QString &name)
{
    for (const FuzzTarget &t : targets)
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

FreshProgramState::FreshProgramState()
{
    // The Ui goes in before the reset, so that whatever the reset shows lands in ui_ and is then
    // forgotten.
    platform::set_ui(&ui_);
    reset();
}

// ui_ dies with this object, so the program must drop its pointer first; two states must not
// overlap, since this clears the other's Ui too.
FreshProgramState::~FreshProgramState() { platform::set_ui(nullptr); }

void FreshProgramState::reset()
{
    reset_global_state();
    forget_messages();
}

QStringList FreshProgramState::messages(std::initializer_list<const char *> kinds) const
{
    QStringList out;
    for (const auto &m : ui_.messages)
        for (const char *kind : kinds)
            if (m.kind == QLatin1String(kind))
                out << m.kind + QStringLiteral(": ") + shown(m.text);
    return out;
}

QString shown(const QString &text)
{
    constexpr qsizetype limit = 200;
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("…");
}

QByteArray whole_lines(const QByteArray &input)
{
    if (input.isEmpty() || input.endsWith('\n') || input.endsWith('\r'))
        return input;
    // With no line break both searches give -1 and nothing is left; "a\nb" keeps 1 + 1 = 2 bytes,
    // "a\n".
    return input.left(std::max(input.lastIndexOf('\n'), input.lastIndexOf('\r')) + 1);
}

QString lines_differ(const QString &what, const QStringList &a, const QStringList &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a.at(i) == b.at(i))
        ++i;
    const QString left = i < a.size() ? shown(a.at(i)) : QStringLiteral("(end)");
    const QString right = i < b.size() ? shown(b.at(i)) : QStringLiteral("(end)");
    // Both texts go into one arg call, so that a "%3" inside the first is not taken for a place
    // marker.
    return what + QStringLiteral(": first difference at line %1: '%2' against '%3'")
                                     .arg(i + 1)
                                     .arg(left, right);
}

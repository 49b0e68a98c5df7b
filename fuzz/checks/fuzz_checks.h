#pragma once
#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

// The checks of the program's readers, one per fuzz target. The libFuzzer entry
// (fuzz/fuzz_entry.cpp) and the corpus replay test (tests/fuzz/) call the same check on
// the same bytes. A check reads the bytes as its reader does and tests more than "no
// crash": what the reader accepts it must have read whole, and what is written back from
// it must read back the same. A check gives the first property the input breaks, or
// nullopt when every property holds. Every check starts from the program's fresh state
// and a scripted Ui, so runs do not depend on one another.
using FuzzViolation = std::optional<QString>;

struct FuzzTarget {
    const char *name; // the folder fuzz/<name>/ holds its corpus and dictionary
    FuzzViolation (*check)(const QByteArray &input);
};

// Every target, in a fixed order.
std::span<const FuzzTarget> fuzz_targets();
// The target of that name; nullptr when there is none.
const FuzzTarget *find_fuzz_target(const QString &name);

// The checks.
FuzzViolation check_project(const QByteArray &input);
FuzzViolation check_old_text(const QByteArray &input);
FuzzViolation check_settings(const QByteArray &input);
FuzzViolation check_language(const QByteArray &input);
FuzzViolation check_encodings(const QByteArray &input);
FuzzViolation check_ini(const QByteArray &input);
FuzzViolation check_formula(const QByteArray &input);
FuzzViolation check_cell(const QByteArray &input);
FuzzViolation check_template(const QByteArray &input);
FuzzViolation check_document_template(const QByteArray &input);
FuzzViolation check_katalog_rms(const QByteArray &input);
// Cost estimates: the estimate file and the position library.
FuzzViolation check_kosztorys(const QByteArray &input);
FuzzViolation check_biblioteka(const QByteArray &input);
// The calculation scheme of the estimate generation.
FuzzViolation check_schemat(const QByteArray &input);
FuzzViolation check_price_list(const QByteArray &input);
FuzzViolation check_text_import(const QByteArray &input);
FuzzViolation check_object(const QByteArray &input);
FuzzViolation check_dxf_plan(const QByteArray &input);
FuzzViolation check_soil_list(const QByteArray &input);
FuzzViolation check_dxf(const QByteArray &input);
// The preview's reading of the drawing file, again and again.
FuzzViolation check_drawing_reload(const QByteArray &input);
FuzzViolation check_info_table(const QByteArray &input);

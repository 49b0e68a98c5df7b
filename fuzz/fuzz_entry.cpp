// The libFuzzer entry of one target; TRASOMAT_FUZZ_TARGET names it. A property the input
// breaks ends the run with a trap, so that libFuzzer keeps the input.
#include "fuzz/checks/fuzz_checks.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzTarget *target = find_fuzz_target(QStringLiteral(TRASOMAT_FUZZ_TARGET));
    if (!target)
        __builtin_trap();
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const FuzzViolation violation = target->check(input)) {
        std::fprintf(stderr, "property violated (%s): %s\n", target->name, qPrintable(*violation));
        __builtin_trap();
    }
    return 0;
}

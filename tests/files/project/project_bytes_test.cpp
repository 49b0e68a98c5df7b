// The writer's byte buffer says, byte for byte, what the text functions of the file format
// say in UTF-8, with every decimal separator.
#include "qt_gtest_printers.h"

#include "files/project/project_bytes.h"
#include "files/project/project_file_format.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <limits>

// Each value is written twice, once straight into the buffer and once through the text function
// and `toUtf8()`, with a list separator after both. A difference in any cell shows when the whole
// buffers are compared.
TEST(ProjectBytes, CellsAreTheFormatsTextsInUtf8)
{
    // Covers signed zero, very small and large numbers, values with more digits than 10 or 15, and
    // non-finite ones.
    const double values[] = {0.0, -0.0, 1.0, -101.31, 0.125, 0.001, -0.005, 1e-7, 0.30000000000000004,
                             54.3107836252369, 1234567.891, 12345678.912, 999999999999.999, 123456789012.5,
                             1e15, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
    // The emoji is a surrogate pair and takes four UTF-8 bytes; a lone surrogate has no valid
    // UTF-8 form, so both sides must replace it alike.
    const QString texts[] = {"", "plain", "a\r\nb\rc\nd", QString("x") + list_separator + "y", "Łąka €",
                             QString("emoji ") + QChar(0xD83D) + QChar(0xDE00), QString("lone ") + QChar(0xD800),
                             QString("inlets") + soil_line_break + "kept"};
    // The last two separators take two bytes each in UTF-8, unlike "." and ",".
    for (const QChar separator : {QChar('.'), QChar(','), QChar(0x00B7), QChar(0x066B)}) {
        SCOPED_TRACE(int(separator.unicode()));
        platform::ScopedDecimalSeparator scoped{separator};
        ProjectBytes out;
        // A new buffer already begins with the byte-order mark.
        QByteArray expected = "\xEF\xBB\xBF";
        const auto cell = [&expected](const QString &text) { expected += (text + list_separator).toUtf8(); };
        for (const double v : values) {
            out.append_general(v, 15);
            out.append_list_separator();
            cell(real_text(v));
            out.append_general(v, 10);
            out.append_list_separator();
            cell(g10_text(v));
            out.append_pair(v, v);
            out.append_list_separator();
            cell(pair_text({v, v}));
            // 2.5 is not among the values, so this pair always has unequal halves.
            out.append_pair(v, 2.5);
            out.append_list_separator();
            cell(pair_text({v, 2.5}));
        }
        for (const QString &text : texts) {
            out.append_list_text(text);
            out.append_list_separator();
            cell(list_text(text));
        }
        out.end_line();
        expected += "\r\n";
        EXPECT_EQ(out.take(), expected);
    }
}

/*
 * Holds import_pair to the results of pair_if_numbers, the general cell reading, which serves as
 * the reference. One test feeds both readers every short text over a small alphabet, the other a
 * table of edge cases and random numbers. Both repeat the work with a point and with a comma as
 * the decimal separator in force.
 */
#include "files/text_import/import_number.h"

#include "core/model/value_pair_codec.h"
#include "platform/locale.h"

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The same outcome to the bit, or a message naming the text.
::testing::AssertionResult same_as_cell_reading(const QString &text)
{
    const auto fast = import_pair(text);
    const auto general = pair_if_numbers(text);
    if (fast.has_value() != general.has_value())
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" read as a number by one reader only";
    // Bytes are compared because == would take -0.0 for 0.0 and would call a NaN different from
    // itself.
    if (fast && (std::memcmp(&fast->s1, &general->s1, sizeof(double)) != 0
                 || std::memcmp(&fast->s2, &general->s2, sizeof(double)) != 0))
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" read as " << fast->s1 << '/'
                                             << fast->s2 << " instead of " << general->s1 << '/' << general->s2;
    return ::testing::AssertionSuccess();
}

TEST(ImportNumber, EveryShortTextReadsAsTheCellReadingReadsIt)
{
    // Every text of up to five of these characters, under both decimal separators.
    const QString alphabet = QStringLiteral("09.,-+eE /x");
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        const platform::ScopedDecimalSeparator in_force(separator);
        // Grows from the empty text to 1 + 11 + 121 + 1331 + 14641 + 161051 = 177156 texts.
        std::vector<QString> texts{QString()};
        for (int length = 1; length <= 5; ++length) {
            // Gathered apart, since inserting into texts while looping over it would invalidate
            // the iterators. Only texts of the previous length are extended, or shorter ones would
            // produce duplicates.
            std::vector<QString> longer;
            for (const QString &t : texts)
                if (t.size() == length - 1)
                    for (const QChar c : alphabet)
                        longer.push_back(t + c);
            texts.insert(texts.end(), longer.begin(), longer.end());
        }
        for (const QString &t : texts)
            ASSERT_TRUE(same_as_cell_reading(t)) << "separator " << separator.toLatin1();
    }
}

TEST(ImportNumber, NumbersOfSurveysAndTheirEdgesReadAsTheCellReadingReadsThem)
{
    // Many entries are no numbers; the test asks only that both readers agree, not what they
    // return.
    const char *const table[] = {
        "101.25", "101,25", "-0,5", "-0", "0", "0.000", "007", "1e5", "1E-5", "2.5e+3", "120.30/119.80",
        "/2", "3/", "1/2/3", " 12.5 ", "\t7\r", "1,5,5", "1.5.5", "1e308", "1.8e308", "1e999", "-1e999",
        "1e-307", "2.2250738585072014e-308", "4.9e-324", "1e-400", "0e999", "inf", "-inf", "nan", "infinity",
        "0x10", "1_000", "１２", "12 34", "+5", ".5", "5.", "1e", "e5", "--1",
        "0.1000000000000000055511151231257827021181583404541015625",
        "123456789012345678901234567890", "9007199254740993", "1.7976931348623157e308",
        "1.7976931348623158e308", "4.94065645841246544e-324",
    };
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        const platform::ScopedDecimalSeparator in_force(separator);
        for (const char *text : table)
            EXPECT_TRUE(same_as_cell_reading(QString::fromUtf8(text)));
        // The fixed seed gives the same texts for both separators and in every run.
        QRandomGenerator random(20261213);
        for (int i = 0; i < 50000; ++i) {
            // The exponent runs from -1100 to 1099, past both ends of the range of double, so
            // zeros and infinities can turn up as well.
            const double v = std::ldexp(random.generateDouble() - 0.5, int(random.bounded(-1100, 1100)));
            const int digits = int(random.bounded(1, 20));
            QString text = QString::number(v, random.bounded(2) ? 'g' : 'f', digits);
            // The comma is chosen independently of the separator in force, so texts with the other
            // separator are tried too.
            if (random.bounded(2))
                text.replace(QLatin1Char('.'), QLatin1Char(','));
            ASSERT_TRUE(same_as_cell_reading(text));
        }
    }
}

} // namespace

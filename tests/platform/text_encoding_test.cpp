/*
 * Checks the conversion between bytes and text: the Windows-1250 table, byte order marks, line
 * splitting, guessing an encoding from content and decoding in pieces. A mark decides the encoding
 * when there is one; without it decode_with_bom uses the fallback it is given, while
 * decode_by_content looks at the bytes. Text, encoding and the presence of a mark are kept
 * together, so that encoding again can give back the same bytes.
 */
#include "qt_gtest_printers.h"

#include "platform/cp1250.h"
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>

using namespace platform;

TEST(Cp1250, PolishLettersAndListMarksRoundTrip)
{
    const QString polish = QStringLiteral("ąćęłńóśżźĄĆĘŁŃÓŚŻŹ");
    // One byte for each letter above, in the same order, from ą as B9 to Ź as 8F. Written out
    // here, they catch an error that encoder and decoder share, which a round trip would hide.
    const QByteArray bytes("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F");
    EXPECT_EQ(encode_cp1250(polish), bytes);
    EXPECT_EQ(decode_cp1250(bytes), polish);
    // The marks stored in settings values: list separator, switch on/off, degree, plus-minus.
    const QString marks = QStringLiteral("¤ţ¨°±€„”");
    EXPECT_EQ(decode_cp1250(encode_cp1250(marks)), marks);
    EXPECT_EQ(encode_cp1250(QStringLiteral("¤")), QByteArray("\xA4"));
}

TEST(Cp1250, EveryByteRoundTripsAndUnknownCharactersBecomeQuestionMarks)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Bytes the code page leaves undefined must come back too, so each of the 256 needs a
    // character of its own; otherwise loading and saving a file would change it.
    EXPECT_EQ(encode_cp1250(decode_cp1250(all)), all);
    // The euro sign has a place in the code page, 0x80; the Cyrillic and the Chinese letter have
    // none and give one question mark each.
    EXPECT_EQ(encode_cp1250(QStringLiteral("a€ж中")), QByteArray("a\x80??"));
    EXPECT_FALSE(cp1250_can_encode(QChar(0x0416)));
    EXPECT_TRUE(cp1250_can_encode(QChar(0x0141)));
}

TEST(Cp1250, TableAgreesWithTheSystemConverter)
{
    // Naming the byte order keeps the converter from putting a mark before its output, so the
    // first two bytes are the character.
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == iconv_t(-1))
        GTEST_SKIP() << "the system has no CP1250 converter";
    int compared = 0;
    for (int b = 0x80; b < 0x100; ++b) {
        char in[1] = {char(b)};
        char out[4] = {};
        char *src = in;
        char *dst = out;
        size_t in_left = 1, out_left = sizeof out;
        // Puts the converter back in its starting state, so that a byte refused in the previous
        // round cannot affect this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &in_left, &dst, &out_left) == size_t(-1))
            continue; // a byte the code page leaves undefined
        // The low byte comes first: B3 gives 42 01, joined to 0x0142, which is ł. Without the
        // unsigned casts a byte from 0x80 up could turn negative and fill the high bits.
        const char16_t expected = char16_t((unsigned char)out[0] | ((unsigned char)out[1] << 8));
        EXPECT_EQ(decode_cp1250(QByteArray(1, char(b))).at(0).unicode(), expected) << std::hex << b;
        ++compared;
    }
    iconv_close(cd);
    // 128 bytes from 0x80 to 0xFF less the five undefined ones. The count also shows that the loop
    // compared something and did not skip its way through.
    EXPECT_EQ(compared, 123);
}

TEST(TextEncoding, ByteOrderMarksAreFoundAndSkipped)
{
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
        bool bom;
        QString text;
    };
    // The UTF-16 rows give their length because a QByteArray made from a bare literal ends at its
    // first zero byte.
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBFz\xC5\x82y"), TextEncoding::Utf8, true, QStringLiteral("zły")},
        {QByteArray("\xFF\xFEz\x00\x42\x01y\x00", 8), TextEncoding::Utf16Le, true, QStringLiteral("zły")},
        {QByteArray("\xFE\xFF\x00z\x01\x42\x00y", 8), TextEncoding::Utf16Be, true, QStringLiteral("zły")},
        {QByteArray("z\xB3y"), TextEncoding::Ansi, false, QStringLiteral("zły")},
        {QByteArray(), TextEncoding::Ansi, false, QString()},
        // Only one mark is skipped: a U+FEFF after it is text, and is kept at every save.
        {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFz"), TextEncoding::Utf8, true, QChar(0xFEFF) + QStringLiteral("z")},
        {QByteArray("\xFF\xFE\xFF\xFEz\x00", 6), TextEncoding::Utf16Le, true, QChar(0xFEFF) + QStringLiteral("z")},
        {QByteArray("\xFE\xFF\xFE\xFF\x00z", 6), TextEncoding::Utf16Be, true, QChar(0xFEFF) + QStringLiteral("z")},
    };
    for (const auto &c : cases) {
        const DecodedText d = decode_with_bom(c.bytes, TextEncoding::Ansi);
        EXPECT_EQ(d.encoding, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(d.bom, c.bom);
        EXPECT_EQ(d.text, c.text);
        // The mark is written again only if one was read, so saving neither adds a mark nor loses
        // one.
        EXPECT_EQ(encode_with_bom(d.text, d.encoding, d.bom), c.bytes);
    }
}

TEST(TextEncoding, LinesBreakAtCrLfLfAndCr)
{
    EXPECT_EQ(split_lines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    // A break at the very end closes the last line and opens no empty one after it, while an empty
    // line in the middle is kept.
    EXPECT_EQ(split_lines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(split_lines("\n"), QStringList({""}));
    EXPECT_EQ(split_lines(""), QStringList());
    EXPECT_EQ(split_lines("a\n\rb"), QStringList({"a", "", "b"})); // LF then CR: two breaks
    // The first break found decides, even when later ones differ; a text with none gets CR LF, as
    // the last check shows.
    EXPECT_EQ(first_line_break("x\ny\r\n"), "\n");
    EXPECT_EQ(first_line_break("x\r\ny"), "\r\n");
    EXPECT_EQ(first_line_break("x\ry"), "\r");
    EXPECT_EQ(first_line_break("x"), "\r\n");
}

// A file from another program: the mark decides, else the bytes themselves.
TEST(TextEncoding, ContentDecidesTheEncodingOfAFileWithoutAMark)
{
    const QString polish = QStringLiteral("Nr;Węzeł;Łódź");
    struct Case {
        const char *what;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // The same text in every form. Its Windows-1250 bytes are not valid UTF-8, since EA for ę is
    // followed by a plain z, and this lets the unmarked row be told as Ansi.
    const Case cases[] = {
        {"UTF-8 with a mark", encode_with_bom(polish, TextEncoding::Utf8, true), TextEncoding::Utf8},
        {"UTF-8 without a mark", encode(polish, TextEncoding::Utf8), TextEncoding::Utf8},
        {"Windows-1250", encode_cp1250(polish), TextEncoding::Ansi},
        {"UTF-16 LE with a mark", encode_with_bom(polish, TextEncoding::Utf16Le, true), TextEncoding::Utf16Le},
        {"UTF-16 BE with a mark", encode_with_bom(polish, TextEncoding::Utf16Be, true), TextEncoding::Utf16Be},
        {"UTF-16 LE without a mark", encode(polish, TextEncoding::Utf16Le), TextEncoding::Utf16Le},
        {"UTF-16 BE without a mark", encode(polish, TextEncoding::Utf16Be), TextEncoding::Utf16Be},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decode_by_content(c.bytes);
        EXPECT_EQ(decoded.text, polish);
        EXPECT_EQ(decoded.encoding, c.encoding);
    }
    // Plain ASCII has the same bytes in UTF-8 and Windows-1250, so only the text is checked here.
    EXPECT_EQ(decode_by_content(QByteArray("S1 10 20")).text, QStringLiteral("S1 10 20"));
    EXPECT_TRUE(decode_by_content(QByteArray()).text.isEmpty());
}

// Any zero byte used to make a file UTF-16; the zeros of the start must stand at every
// second byte.
TEST(TextEncoding, Utf16IsToldByTheZeroBytesOfTheWholeStart)
{
    const QByteArray ascii = QByteArray("S1 100.5 98.2\r\n").repeated(20);
    QByteArray stray = ascii;
    // A single zero at an odd offset, the side where little-endian UTF-16 has its zeros; the other
    // odd offsets hold ordinary characters.
    stray[17] = '\0';
    // In little-endian order U+0100 is 00 01, a zero on the wrong side, and letters such as Ł have
    // 01 as their high byte. The two hundred plain letters supply the regular zeros that must
    // outweigh these exceptions.
    const QString mixed = QStringLiteral("Węzeł;Łódź;Ā1;") + QString(200, u'x');
    struct Case {
        const char *what;
        QByteArray start;
        std::optional<TextEncoding> encoding;
    };
    const Case cases[] = {
        {"ASCII", ascii, std::nullopt},
        {"ASCII with a stray zero", stray, std::nullopt},
        {"zeros at odd offsets", encode(QStringLiteral("S1 100.5"), TextEncoding::Utf16Le), TextEncoding::Utf16Le},
        {"zeros at even offsets", encode(QStringLiteral("S1 100.5"), TextEncoding::Utf16Be), TextEncoding::Utf16Be},
        {"Polish letters and a U+0100 among them", encode(mixed, TextEncoding::Utf16Le), TextEncoding::Utf16Le},
        {"a mark", encode_with_bom(QStringLiteral("x"), TextEncoding::Utf16Be, true), TextEncoding::Utf16Be},
        {"nothing", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto sniffed = sniff_start(c.start);
        EXPECT_EQ(sniffed.has_value(), c.encoding.has_value());
        // The check above already reports when only one side has a value; reading an empty
        // optional here would be undefined.
        if (sniffed && c.encoding) {
            EXPECT_EQ(sniffed->encoding, *c.encoding);
        }
    }
    // The stray zero does not make it UTF-16, and a zero byte is valid UTF-8, so that is the
    // answer.
    EXPECT_EQ(decode_by_content(stray).encoding, TextEncoding::Utf8);
}

// A text decoded in pieces that split its characters is the text decoded whole.
TEST(TextEncoding, DecoderTakesPieces)
{
    // The last two units are a surrogate pair for one character: four bytes in UTF-8 and two units
    // in UTF-16, so a cut can fall inside the pair as well as inside a unit.
    const QString text = QStringLiteral("Łódź żółw ęą") + QChar(0xD83D) + QChar(0xDE00);
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be, TextEncoding::Ansi}) {
        const QByteArray bytes = encode(text, encoding);
        TextDecoder decoder(encoding);
        QString out;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out += decoder.decode(bytes.mid(i, 1));
        // Compared with the whole decoding and not with the text, because Windows-1250 has no
        // place for the last character and its bytes cannot give it back.
        EXPECT_EQ(out, decode(bytes, encoding));
        EXPECT_FALSE(decoder.has_error());
    }
    TextDecoder utf8(TextEncoding::Utf8);
    // B3 can only continue a UTF-8 character, so at the start it is an error. The literal is split
    // because the "d" after \xf3 would be read as a hex digit.
    utf8.decode(QByteArray("\xb3\xf3" "d\x9f"));
    EXPECT_TRUE(utf8.has_error()) << "Windows-1250 bytes are no UTF-8";
}

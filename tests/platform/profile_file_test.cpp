/*
 * Parses section and key text from bytes or a file, looks values up, changes them and writes the
 * text back. ProfileFile holds the whole text: it is made by from_bytes or load, asked with read,
 * edited with write and given back by to_bytes or save. Lookups ignore letter case and stop at the
 * first match, while edits must leave untouched lines, line breaks and encoding as they were.
 * ProfileSection keeps one section only and is checked against ProfileFile on the same bytes.
 */
#include "qt_gtest_printers.h"

#include "platform/cp1250.h"
#include "platform/profile_file.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(ProfileFileTest, ReadsAsTheProfileFunctions)
{
    const QByteArray bytes = encode_cp1250(QStringLiteral("; comment=not a key\r\n"
                                                          "[Object]\r\n"
                                                          "  Name =  Studnia Wąż  \r\n"
                                                          "name=second is never read\r\n"
                                                          "empty=\r\n"
                                                          "[other]\r\n"
                                                          "only=here\r\n"
                                                          "[OBJECT]\r\n"
                                                          "late=later section of the name is not read\r\n"));
    const ProfileFile file = ProfileFile::from_bytes(bytes);
    EXPECT_TRUE(file.exists());
    // Blanks around both the key and the value are dropped, and of two lines with the same key the
    // first one wins.
    EXPECT_EQ(file.read("object", "NAME"), QStringLiteral("Studnia Wąż"));
    // A key with nothing after its equals sign is present: it gives an empty string, where a
    // missing key gives nullopt.
    EXPECT_EQ(file.read("object", "empty"), QString(""));
    // The key stands under [OBJECT], which is the same name as [Object] when case is ignored. Only
    // the first section of a name is searched, so the key is not found.
    EXPECT_EQ(file.read("object", "late"), std::nullopt);
    EXPECT_EQ(file.read("object", "only"), std::nullopt);
    EXPECT_EQ(file.read("object", "missing", "dflt"), QStringLiteral("dflt"));
    EXPECT_EQ(file.read("other", "only"), QStringLiteral("here"));
    EXPECT_TRUE(file.has_section("OTHER"));
    EXPECT_FALSE(file.has_section("absent"));
    // Sections in file order, a name met again (in any letter case) listed once.
    EXPECT_EQ(file.section_names(), (QStringList{"Object", "other"}));
}

TEST(ProfileFileTest, CutsValuesAtTheSystemBuffer)
{
    const QString longest(profile_value_limit, QChar('x'));
    // The stored value is three characters longer than the limit, and the read must drop exactly
    // those three.
    const ProfileFile file = ProfileFile::from_bytes("[s]\r\nk=" + longest.toLatin1() + "yyy\r\n");
    EXPECT_EQ(file.read("s", "k"), longest);
}

TEST(ProfileFileTest, WritesKeyByKeyKeepingEveryOtherLine)
{
    const QByteArray before = encode_cp1250(QStringLiteral("; made by hand\n"
                                                           "[object]\n"
                                                           "NAME = old\n"
                                                           "unknown=kept ¤ as is\n"
                                                           "\n"
                                                           "; a note between sections\n"
                                                           "[extra]\n"
                                                           "x=1\n"));
    ProfileFile file = ProfileFile::from_bytes(before);
    // The line is found in any letter case and keeps its own spelling up to the equals sign. What
    // follows the sign is replaced whole, the blank included, so "NAME = old" becomes "NAME =Łęg".
    file.write("Object", "name", QStringLiteral("Łęg"));
    // A new key goes after the last filled line of its section, ahead of the empty line and the
    // note that lead to [extra]. Put right before the next header, it would part that note from
    // its place.
    file.write("object", "type", QStringLiteral("sump"));
    // A section not found is added at the end. CR and LF in a value each become a space, hence the
    // two spaces in "line  break"; written as they are, they would cut the value into a second
    // line.
    file.write("new", "key", QStringLiteral("line\r\nbreak"));
    // The source breaks its lines with LF alone, and the added lines must do the same.
    const QByteArray expected = encode_cp1250(QStringLiteral("; made by hand\n"
                                                             "[object]\n"
                                                             "NAME =Łęg\n"
                                                             "unknown=kept ¤ as is\n"
                                                             "type=sump\n"
                                                             "\n"
                                                             "; a note between sections\n"
                                                             "[extra]\n"
                                                             "x=1\n"
                                                             "[new]\n"
                                                             "key=line  break\n"));
    EXPECT_EQ(file.to_bytes(), expected);
}

TEST(ProfileFileTest, SavesAndLoadsInTheFilesEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.tso");
    // Loading a missing file is no failure: the result is empty, says it does not exist, and can
    // still be written to and saved. With no earlier text to follow, it is saved in Windows-1250
    // with CR LF.
    ProfileFile fresh = ProfileFile::load(path);
    EXPECT_FALSE(fresh.exists());
    fresh.write("object", "name", QStringLiteral("Zażółć ¤"));
    ASSERT_TRUE(fresh.save(path));
    EXPECT_EQ(*read_file_bytes(path), encode_cp1250(QStringLiteral("[object]\r\nname=Zażółć ¤\r\n")));

    // A file marked as UTF-8 stays UTF-8.
    const QByteArray utf8 = "\xEF\xBB\xBF[object]\nname=" + QStringLiteral("Wąż").toUtf8() + "\n";
    ASSERT_TRUE(write_file_bytes(path, utf8));
    ProfileFile marked = ProfileFile::load(path);
    EXPECT_EQ(marked.read("object", "name"), QStringLiteral("Wąż"));
    marked.write("object", "name", QStringLiteral("Łoś"));
    ASSERT_TRUE(marked.save(path));
    EXPECT_EQ(*read_file_bytes(path), "\xEF\xBB\xBF[object]\nname=" + QStringLiteral("Łoś").toUtf8() + "\n");
}

// The single section read for scans gives what the whole file gives, key by key.
TEST(ProfileSectionTest, ReadsTheSectionAsTheWholeFileDoes)
{
    const QString long_value(profile_value_limit + 5, QChar('x'));
    static const char utf16_text[] = "\xFF\xFE[\0o\0b\0j\0e\0c\0t\0]\0\n\0t\0y\0p\0e\0=\0p\0\n\0";
    // Each text holds something the two readers could treat differently: a no-break space after a
    // value, a line with no key, CR as the only line break, blanks inside the brackets, a long s
    // in a key, a value over the limit with no line break after it, UTF-16, and an empty first
    // section followed by a filled one of the same name. The literal with the long s is split
    // because the "c" after \xBF would be read as one more hex digit.
    const QByteArray texts[] = {
        encode_cp1250(QStringLiteral("; c=1\r\n[Object]\r\n  Name =  Wąż \xA0\r\nname=second\r\n;type=x\r\n"
                                     "=novalue\r\nempty=\r\n[other]\r\ntype=other\r\n[OBJECT]\r\ndate=late\r\n")),
        encode_cp1250(QStringLiteral("type=before any section\n[ object ]\rtype=sump\rDESCRIPTION= a = b \n")),
        QByteArray("\xEF\xBB\xBF[object]\r\ntype=\xC5\xBC\r\nde\xC5\xBF" "cription=long s\r\nname=") +
            long_value.toLatin1(),
        QByteArray(utf16_text, sizeof utf16_text - 1), // without the literal's closing NUL
        QByteArray("[objecT]\r\n[object]\r\nname=second section\r\n"),
        QByteArray("[other]\r\nname=x\r\n"),
        QByteArray(),
    };
    // The empty key is asked for because of the "=novalue" line, where nothing stands before the
    // sign.
    const QString keys[] = {"name", "NAME", "type", "description", "date", "empty", "missing", ""};
    for (const QByteArray &bytes : texts) {
        const ProfileFile file = ProfileFile::from_bytes(bytes);
        const ProfileSection section = ProfileSection::from_bytes(bytes, "object");
        for (const QString &key : keys) {
            const auto whole = file.read("object", key);
            const auto alone = section.read(key);
            EXPECT_EQ(alone, whole) << bytes.toHex().constData() << " " << key.toStdString();
            // QString compares a null and an empty string as equal, so the check above cannot tell
            // them apart and nullness is compared on its own.
            EXPECT_EQ(alone && alone->isNull(), whole && whole->isNull());
        }
    }
    // Empty bytes count as a file that is there and holds nothing; a path that cannot be loaded
    // counts as absent.
    EXPECT_TRUE(ProfileSection::from_bytes(QByteArray(), "object").exists());
    EXPECT_FALSE(ProfileSection::load("/nonexistent/a.tso", "object").exists());
}

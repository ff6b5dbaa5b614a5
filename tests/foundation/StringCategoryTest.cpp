/*
 * Pins down free string functions with fixed inputs and outputs: digests, Base64, GB18030 byte
 * counts, trimming, percent-encoding, small parsers and sizes on disk. Many return an optional,
 * and the cases show where no value differs from an empty text. The tests share no fixture; those
 * on sizes write their own folders under the caches directory.
 */
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(StringCategory, MD5TextsOnFixedVectors)
{
    // Empty input is where these functions part: the first gives no value, the other two give the
    // digest of zero bytes.
    EXPECT_EQ(stringFromMD5(""), std::nullopt);
    EXPECT_EQ(md5DecodingString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(stringDecodingByMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(stringFromMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5DecodingString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The digest stops at the first NUL.
    EXPECT_EQ(md5DecodingString("abc\0def"s), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(StringCategory, Base64EncodesWithPadding)
{
    // The last sample is one character but three UTF-8 bytes, a full group, so it needs no
    // padding.
    const std::pair<std::string, std::string> cases[] = {
        { "", "" }, { "a", "YQ==" }, { "ab", "YWI=" }, { "abc", "YWJj" }, { "中", "5Lit" },
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(base64Encode(plain), encoded) << plain;
}

TEST(StringCategory, Base64DecodesLenientlyAndDropsUnpaddedTails)
{
    // In "YWJjZGU" the group "YWJj" gives "abc", and "ZGU", which would be "de" with its "=", is
    // dropped. Empty text decodes to empty text; no value means the decoded bytes are not UTF-8.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        { "YWJj", "abc" },
        { "YW Jj\r\n", "abc" },
        { "YWI=", "ab" },
        { "YQ==", "a" },
        { "YWJjZA", "abc" },      // unpadded final group is dropped
        { "YWJjZGU", "abc" },
        { "YWJj=Zm9v", "abc" },   // the first "=" ends the text
        { "Y*W!J-j", "abc" },     // characters outside the alphabet are skipped
        { "", "" },
        { "/w==", std::nullopt }, // 0xff is not UTF-8
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(base64Decode(text), decoded) << text;
}

TEST(StringCategory, CountsAndCutsGB18030Bytes)
{
    // In GB18030 ASCII takes one byte, these Chinese characters two and the emoji four, so the
    // mixed text is 1 + 2 + 4 = 7. Text that is not valid UTF-8 counts as 0.
    EXPECT_EQ(byteCount("abc"), 3);
    EXPECT_EQ(byteCount("中文"), 4);
    EXPECT_EQ(byteCount("a中😀"), 7);
    EXPECT_EQ(byteCount("\xff"), 0);

    struct Case {
        std::string text;
        int64_t budget;
        std::optional<std::string> cut;
    };
    // A character is never split: with a budget of 11, five characters use 10 bytes and the sixth
    // would need 12, so one byte stays unused. When not even the first character fits there is no
    // value, while an empty text fits a budget of 0 and comes back empty.
    const Case cases[] = {
        { "中文字符串测试", 10, "中文字符串" },
        { "中文字符串测试", 11, "中文字符串" },
        { "a中b文c", 4, "a中b" },
        { "a中b文c", 3, "a中" },
        { "a中", 2, "a" },
        { "中", 1, std::nullopt },
        { "abc", 0, std::nullopt },
        { "", 0, "" },
        { "abc", 100, "abc" },
        { "ab😀", 5, "ab" },
    };
    for (const auto& [text, budget, cut] : cases) {
        auto result = substringWithMaxByteCount(text, budget);
        EXPECT_EQ(result, cut) << text << " within " << budget;
        if (result) {
            EXPECT_LE(byteCount(*result), std::max<int64_t>(budget, 0));
        }
    }
}

TEST(StringCategory, TrimsBlanksAndLineBreaks)
{
    // Text with nothing but blanks gives no value, not an empty string, so callers must check
    // before using the result.
    EXPECT_EQ(trimString(" \n\t "), std::nullopt);
    EXPECT_EQ(trimString(""), std::nullopt);
    EXPECT_EQ(trimString("  a b \n"), "a b");
    // U+3000, the full-width space of Chinese text, is trimmed like an ordinary blank.
    EXPECT_EQ(trimString("\u3000中文\u3000"), "中文");
}

TEST(StringCategory, PercentEncodesOnceAndDecodes)
{
    // Delimiters such as "&", "=" and "/" are escaped too, so this suits a single component and
    // would break a whole URL. The "é" becomes its two UTF-8 bytes.
    EXPECT_EQ(URLEncodingUTF8String("a b&c=d/é?"), "a%20b%26c%3Dd%2F%C3%A9%3F");
    EXPECT_EQ(URLEncodingUTF8String("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(URLEncodingUTF8String("100%"), "100%25");
    // A plus sign stays a plus; it is not read as a space the way form encoding does.
    EXPECT_EQ(URLDecodingUTF8String("a%20b+c%E4%B8%AD"), "a b+c中");
    EXPECT_EQ(URLDecodingUTF8String("%FF"), std::nullopt);
}

TEST(StringCategory, SmallParsers)
{
    EXPECT_TRUE(isContainString("image-568h@2x.png", "-568h"));
    EXPECT_TRUE(isContainString("icon@2x", "@2x"));
    EXPECT_FALSE(isContainString("icon.png", "@2x"));
    // "(" alone is not a valid regular expression, yet the answer must be a plain false.
    EXPECT_FALSE(isContainString("anything", "("));

    EXPECT_EQ(findIDInUrl("https://itunes.apple.com/cn/app/id123456789?mt=8"), "123456789");
    EXPECT_EQ(findIDInUrl("https://itunes.apple.com/app/id123456789"), "123456789");
    // Four digits are too few and nine are enough; the tests leave open where the limit lies
    // between them.
    EXPECT_EQ(findIDInUrl("https://itunes.apple.com/app/id1234"), std::nullopt);
    EXPECT_EQ(findIDInUrl("https://example.com/app"), std::nullopt);

    // Each byte becomes two lower-case digits, so 0x01 keeps its leading zero. A text token just
    // loses its brackets and spaces.
    EXPECT_EQ(tokenString(Value(Bytes { 0xab, 0x01, 0xff })), "ab01ff");
    EXPECT_EQ(tokenString(Value("<ab01 ff02>")), "ab01ff02");
}

TEST(StringCategory, SizesOnDisk)
{
    std::string folder = Sandbox::cachesDirectory() + "/sized";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/a", std::string(1000, 'a')));
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/deep/b", std::string(3000, 'b')));
    EXPECT_EQ(fileSizeAtPath2(folder + "/a"), 1000);
    EXPECT_EQ(fileSizeAtPath2(folder + "/missing"), 0);
    // The files add up to 1000 + 3000 bytes; only a lower bound is checked here, and the variants
    // are compared with each other below.
    EXPECT_GE(folderSizeAtPath2(folder), 4000);
    EXPECT_EQ(folderSizeAtPath2(folder + "/missing"), 0);
    EXPECT_EQ(fileSizeAtPath1(folder + "/a"), 1000);
    EXPECT_EQ(folderSizeAtPath1(folder), folderSizeAtPath2(folder));
    EXPECT_EQ(folderSizeAtPath1(folder + "/missing"), 0);
    // The walk counts the same, and a trailing "/" changes nothing.
    EXPECT_EQ(folderSizeAtPath3(folder), folderSizeAtPath2(folder));
    EXPECT_EQ(folderSizeAtPath3(folder + "/"), folderSizeAtPath2(folder));
    EXPECT_EQ(folderSizeAtPath3(folder + "/missing"), 0);
}

TEST(StringCategory, FolderWalksMeasurePathsOfAnyLength)
{
    std::string folder = Sandbox::cachesDirectory() + "/long";
    std::string deep = folder;
    // Six levels of a slash and 200 letters add 1206 characters, which takes the path past 1024
    // while each single name stays short enough for common file systems.
    for (int level = 0; level < 6; ++level)
        deep += "/" + std::string(200, static_cast<char>('a' + level));
    ASSERT_GT(deep.size(), 1024u);
    ASSERT_TRUE(FileSystem::writeFileAtomically(deep + "/file", std::string(5000, 'x')));
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/near", std::string(7, 'y')));
    EXPECT_GE(folderSizeAtPath3(folder), 5007);
    EXPECT_EQ(folderSizeAtPath3(folder), folderSizeAtPath2(folder));
    FileSystem::remove(folder);
}

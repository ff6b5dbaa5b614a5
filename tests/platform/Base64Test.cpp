/*
 * Checks Base64 encoding and decoding against fixed pairs, a round trip over all byte values and a
 * table of irregular input, keeping rejected text, which gives no value, apart from text that
 * decodes to an empty string.
 */
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>

namespace {

std::optional<std::string> decodeText(std::string_view text)
{
    auto bytes = Base64::decode(text);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

TEST(Base64, MatchesRFC4648BothWays)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(plain), encoded);
        EXPECT_EQ(decodeText(encoded), plain);
    }
}

TEST(Base64, RoundTripsEveryByteWithoutLineBreaks)
{
    Bytes all;
    // 256 divided by 3 leaves 1, so each repeat shifts a byte value to another place in its
    // three-byte group, and four repeats cover all three places.
    for (int repeat = 0; repeat < 4; ++repeat) {
        for (int byte = 0; byte < 256; ++byte)
            all.push_back(static_cast<uint8_t>(byte));
    }
    std::string encoded = Base64::encode(all);
    // 1024 bytes make 342 groups, the last one padded, so 342 * 4 = 1368 characters.
    EXPECT_EQ(encoded.size(), (all.size() + 2) / 3 * 4);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(Base64::decode(encoded), all);
}

TEST(Base64, DecodingSkipsBlanksAndRejectsInvalidText)
{
    // Padding, where present, must be complete and end the text. A single letter left in the last
    // group carries six bits, less than a byte, so it is rejected. The NUL case passes its length
    // because a plain literal would end at the NUL.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        { "Zm9v\nYmFy", "foobar" },
        { " Zm9v YmE=\r\n", "fooba" },
        { "Zm9v\tYg=\n=", "foob" },
        // Without its padding the last group still decodes.
        { "Zm9vYg", "foob" },
        { "Zm9vYmE", "fooba" },
        { "5ri45oiP", "游戏" },
        { "Zm9v!", std::nullopt },
        { "Zm9v-_", std::nullopt },
        { "Z", std::nullopt },
        { "Zm9vY", std::nullopt },
        { "Zg=", std::nullopt },
        { "Zg===", std::nullopt },
        { "Zm9v=", std::nullopt },
        { "Zg==Zg==", std::nullopt },
        { "=", std::nullopt },
        { std::string("Zm9v\0", 5), std::nullopt },
    };
    for (const auto& [text, plain] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(decodeText(text), plain);
    }
}

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <bit>
#include <limits>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Value's own equality treats true, 1 and 1.0 alike and ignores key order;
// an archive must keep all of them apart.
bool identical(const Value& a, const Value& b);

bool identical(const Dictionary& a, const Dictionary& b)
{
    if (a.size() != b.size() || a.archiveClassName() != b.archiveClassName())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a.entries()[i].first != b.entries()[i].first || !identical(a.entries()[i].second, b.entries()[i].second))
            return false;
    }
    return true;
}

bool identical(const Value& a, const Value& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Value::Kind::Double:
        return std::bit_cast<uint64_t>(a.doubleValue()) == std::bit_cast<uint64_t>(b.doubleValue());
    case Value::Kind::Array:
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!identical(a[i], b[i]))
                return false;
        }
        return true;
    case Value::Kind::Dictionary:
        return identical(a.asDictionary(), b.asDictionary());
    default:
        return a == b;
    }
}

Dictionary tagged(std::string className, Dictionary entries)
{
    entries.setArchiveClassName(std::move(className));
    return entries;
}

Dictionary everyKind()
{
    return Dictionary {
        { "null", Value() },
        { "true", true },
        { "false", false },
        { "zero", 0 },
        { "one", 1 },
        { "negative", -1 },
        { "min", std::numeric_limits<int64_t>::min() },
        { "max", std::numeric_limits<int64_t>::max() },
        { "oneDouble", 1.0 },
        { "negativeZero", -0.0 },
        { "nan", std::nan("") },
        { "infinity", -std::numeric_limits<double>::infinity() },
        { "text", std::string("游戏\0/..", sizeof("游戏\0/..") - 1) },
        { "empty", "" },
        { "bytes", Bytes { 0, 255, 128 } },
        { "noBytes", Bytes {} },
        { "array", Value::array({ 1, 1.0, true, "1", Value::array() }) },
        { "ordered", Value(Dictionary { { "z", 1 }, { "a", 2 }, { "m", 3 } }) },
        { "model", tagged("NewsItem", { { "id", "42" }, { "pictures", Value::array({ Value(tagged("Picture", { { "url", "a" } })) }) } }) },
        { "emptyModel", tagged("Empty", {}) },
    };
}

Bytes smallArchive()
{
    return *KeyedArchive::encode({ { "k", Value::array({ 1, "two", 3.5, Bytes { 4 } }) }, { "m", Value(tagged("M", { { "x", true } })) } });
}

// A payload of our own making behind a valid header and checksum, to reach
// the checks past the checksum.
Bytes withHeader(const Bytes& payload)
{
    Bytes data = { 'O', 'K', 'A', 'R', 1, 0, 0, 0 };
    auto appendU32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    appendU32(static_cast<uint32_t>(payload.size()));
    appendU32(static_cast<uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size()))));
    data.insert(data.end(), payload.begin(), payload.end());
    return data;
}

} // namespace

TEST(KeyedArchive, KeepsEveryKindExactly)
{
    Dictionary root = everyKind();
    auto data = KeyedArchive::encode(root);
    ASSERT_TRUE(data);
    auto decoded = KeyedArchive::decode(*data);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(identical(*decoded, root));
    EXPECT_EQ((*decoded)["model"].asDictionary().archiveClassName(), "NewsItem");
    EXPECT_EQ((*decoded)["model"]["pictures"][0].asDictionary().archiveClassName(), "Picture");
    EXPECT_TRUE((*decoded)["ordered"].asDictionary().archiveClassName().empty());
}

TEST(KeyedArchive, StoresOneValueUnderItsKey)
{
    std::string path = Sandbox::cachesDirectory() + "/protocol_cache/Request-x";
    Value reply = Value::dictionary({ { "list", Value::array({ Value(tagged("News", { { "id", 7 } })) }) } });
    ASSERT_TRUE(KeyedArchive::writeValue(path, "x", reply));
    auto read = KeyedArchive::readValue(path, "x");
    ASSERT_TRUE(read);
    EXPECT_TRUE(identical(*read, reply));
    EXPECT_EQ(KeyedArchive::readValue(path, "y"), std::nullopt);
    EXPECT_EQ(KeyedArchive::readValue(path + "-missing", "x"), std::nullopt);

    std::string unkeyed = Sandbox::cachesDirectory() + "/protocol_cache/Request";
    ASSERT_TRUE(KeyedArchive::writeValue(unkeyed, "", Value()));
    auto null = KeyedArchive::readValue(unkeyed, "");
    ASSERT_TRUE(null);
    EXPECT_TRUE(null->isNull());
}

// A write replaces the file with a new one; an archive the file already
// holds, with its mode, is not written again.
TEST(KeyedArchive, AnUnchangedArchiveIsNotWrittenAgain)
{
    std::string path = Sandbox::cachesDirectory() + "/protocol_cache/Request-same";
    auto identity = [&path] {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    Value reply = Value::dictionary({ { "id", 7 } });
    ASSERT_TRUE(KeyedArchive::writeValue(path, "same", reply));
    ino_t written = identity();
    ASSERT_TRUE(KeyedArchive::writeValue(path, "same", reply));
    EXPECT_EQ(identity(), written);

    ASSERT_TRUE(KeyedArchive::writeValue(path, "same", reply, 0600));
    EXPECT_NE(identity(), written);
    written = identity();
    ASSERT_TRUE(KeyedArchive::writeValue(path, "same", Value::dictionary({ { "id", 8 } }), 0600));
    EXPECT_NE(identity(), written);
    EXPECT_EQ(KeyedArchive::readValue(path, "same"), Value::dictionary({ { "id", 8 } }));
}

TEST(KeyedArchive, DamagedDataReadsAsNothing)
{
    const Bytes data = smallArchive();
    ASSERT_TRUE(KeyedArchive::decode(data));
    for (size_t length = 0; length < data.size(); ++length)
        EXPECT_EQ(KeyedArchive::decode(std::span(data).first(length)), std::nullopt) << "cut at " << length;
    for (size_t at = 0; at < data.size(); ++at) {
        for (uint8_t flip : { 0x01, 0x80, 0xff }) {
            Bytes damaged = data;
            damaged[at] ^= flip;
            EXPECT_EQ(KeyedArchive::decode(damaged), std::nullopt) << "byte " << at;
        }
    }
    Bytes longer = data;
    longer.push_back(0);
    EXPECT_EQ(KeyedArchive::decode(longer), std::nullopt);

    std::string path = Sandbox::temporaryDirectory() + "/foreign";
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, std::string_view(R"({"k":1})")));
    EXPECT_EQ(KeyedArchive::readFile(path), std::nullopt);
    EXPECT_EQ(KeyedArchive::readFile(Sandbox::temporaryDirectory()), std::nullopt);
}

TEST(KeyedArchive, HostileLengthsAndNestingAreRefused)
{
    const Bytes hugeCount = { 1, 0xff, 0xff, 0xff, 0xff, 0x0f }; // a key of 2^32 - 1 bytes
    const Bytes hugeArray = { 1, 1, 'k', 7, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01 };
    const Bytes longVarint = { 1, 1, 'k', 3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 };
    const Bytes unknownTag = { 1, 1, 'k', 42 };
    const Bytes repeatedKey = { 2, 1, 'k', 0, 1, 'k', 0 };
    const Bytes emptyClassName = { 1, 1, 'k', 9, 0, 0 };
    Bytes deep = { 1, 1, 'k' };
    for (int i = 0; i < 100000; ++i)
        deep.insert(deep.end(), { 7, 1 });
    deep.push_back(0);
    for (const Bytes& payload : { hugeCount, hugeArray, longVarint, unknownTag, repeatedKey, emptyClassName, deep })
        EXPECT_EQ(KeyedArchive::decode(withHeader(payload)), std::nullopt);
    EXPECT_TRUE(KeyedArchive::decode(withHeader({ 1, 1, 'k', 7, 1, 0 })));

    Value nested = Value::array();
    for (int depth = 1; depth < KeyedArchive::maxDepth; ++depth) {
        Array outer;
        outer.push_back(std::move(nested));
        nested = Value(std::move(outer));
    }
    auto deepest = KeyedArchive::encode({ { "k", nested } });
    ASSERT_TRUE(deepest);
    EXPECT_TRUE(KeyedArchive::decode(*deepest));
    EXPECT_EQ(KeyedArchive::encode({ { "k", Value::array({ nested }) } }), std::nullopt);
}

TEST(KeyedArchive, FileNamesNeverLeaveTheirFolder)
{
    struct Case {
        std::string key;
        std::string name;
    };
    const Case cases[] = {
        { "activeArray", "activeArray" },
        { "news_1-2.list", "news_1-2.list" },
        { "频道", "频道" },
        { ".hidden", ".hidden" },
        { "a..b", "a..b" },
        { "", "" },
        { ".", "%2E" },
        { "..", "%2E." },
        { "..x", "%2E.x" },
        { "../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd" },
        { "a/b", "a%2Fb" },
        { "100%", "100%25" },
        { "a%2Fb", "a%252Fb" },
        { std::string("a\0b", 3), "a%00b" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyedArchive::fileNameForKey(c.key), c.name);
    }
}

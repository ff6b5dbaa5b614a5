/*
 * Stores a dictionary as a compact binary archive and reads it back, in memory or as a file. An
 * archive is a 16-byte header followed by the payload: entry count, then keys and tagged values,
 * nested as deep as maxDepth allows. The writer appends to a byte vector whose header is completed
 * last, when size and checksum are known. Reading checks the header and checksum first, then
 * decodes, and any mismatch or leftover byte gives nothing. The writer and the reader mirror each
 * other, so a change of format must be made in both.
 */
#include "platform/foundation/KeyedArchive.h"

#include "platform/foundation/FileSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

namespace {

constexpr char kMagic[4] = { 'O', 'K', 'A', 'R' };
// Magic at 0, version at 4, two zero bytes at 6, payload size at 8, checksum at 12. Numbers are
// little-endian.
constexpr size_t kHeaderSize = 16;
// Reservations for counts read from the data stay small: a hostile count
// must not allocate ahead of the data that backs it.
constexpr size_t kMaxReserve = 4096;

// These numbers are stored in archives, so existing tags must keep their order and new ones go at
// the end.
enum Tag : uint8_t {
    TagNull,
    TagFalse,
    TagTrue,
    TagInteger,
    TagDouble,
    TagString,
    TagBytes,
    TagArray,
    TagDictionary,
    TagClassDictionary, // a dictionary with an archive class name
};

uint32_t checksum(const uint8_t* data, size_t size)
{
    // zlib takes a 32-bit length. Both callers compare the archive with maxSize first, and that
    // limit must stay within 32 bits for this cast and for the header's size field.
    return static_cast<uint32_t>(::crc32(0L, data, static_cast<uInt>(size)));
}

class ArchiveWriter {
public:
    explicit ArchiveWriter(Bytes& out)
        : m_out(out)
    {
    }

    // Writes the count and the entries without a tag. encode calls it directly for the root, so
    // the root's class name is not stored; nested dictionaries come through writeDictionary, which
    // adds both.
    bool writeEntries(const Dictionary& dictionary, int depth)
    {
        if (depth > KeyedArchive::maxDepth)
            return false;
        writeVarint(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            writeBlob(key.data(), key.size());
            if (!writeValue(value, depth))
                return false;
        }
        return true;
    }

    void writeFixed(uint64_t value, int byteCount)
    {
        // Lowest byte first, whatever the machine's own order: 0x0102 in two bytes is 02 01.
        for (int i = 0; i < byteCount; ++i)
            m_out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

private:
    bool writeValue(const Value& value, int depth)
    {
        switch (value.kind()) {
        case Value::Kind::Null:
            m_out.push_back(TagNull);
            return true;
        case Value::Kind::Bool:
            m_out.push_back(value.boolValue() ? TagTrue : TagFalse);
            return true;
        case Value::Kind::Integer: {
            m_out.push_back(TagInteger);
            auto integer = static_cast<uint64_t>(value.longLongValue());
            // Zigzag form folds the sign into the lowest bit, so that small negative numbers stay
            // short too: 0, -1, 1, -2 become 0, 1, 2, 3. The shift is done on the unsigned copy to
            // avoid overflow of a signed one.
            writeVarint((integer << 1) ^ (value.longLongValue() < 0 ? ~uint64_t(0) : 0));
            return true;
        }
        case Value::Kind::Double:
            m_out.push_back(TagDouble);
            // The bit pattern is kept as it is, so negative zero and NaN survive, unlike in a text
            // form.
            writeFixed(std::bit_cast<uint64_t>(value.doubleValue()), 8);
            return true;
        case Value::Kind::String:
            m_out.push_back(TagString);
            writeBlob(value.asString().data(), value.asString().size());
            return true;
        case Value::Kind::Bytes:
            m_out.push_back(TagBytes);
            writeBlob(value.asBytes().data(), value.asBytes().size());
            return true;
        case Value::Kind::Array:
            return writeArray(value.asArray(), depth + 1);
        case Value::Kind::Dictionary:
            return writeDictionary(value.asDictionary(), depth + 1);
        }
        return false;
    }

    bool writeArray(const Array& items, int depth)
    {
        if (depth > KeyedArchive::maxDepth)
            return false;
        m_out.push_back(TagArray);
        writeVarint(items.size());
        for (const Value& item : items) {
            if (!writeValue(item, depth))
                return false;
        }
        return true;
    }

    bool writeDictionary(const Dictionary& dictionary, int depth)
    {
        const std::string& className = dictionary.archiveClassName();
        if (className.empty()) {
            m_out.push_back(TagDictionary);
        } else {
            m_out.push_back(TagClassDictionary);
            writeBlob(className.data(), className.size());
        }
        return writeEntries(dictionary, depth);
    }

    void writeVarint(uint64_t value)
    {
        // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
        // AC 02. Values below 128 take one byte.
        while (value >= 0x80) {
            m_out.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        m_out.push_back(static_cast<uint8_t>(value));
    }

    void writeBlob(const void* data, size_t size)
    {
        // The length comes first, so the data may hold any bytes, zeros included.
        writeVarint(size);
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), bytes, bytes + size);
    }

    Bytes& m_out;
};

// Every read checks the bytes left first; any failure makes the whole
// archive unreadable.
class ArchiveReader {
public:
    // Only a view is kept; the data must outlive the reader.
    explicit ArchiveReader(std::span<const uint8_t> data)
        : m_data(data)
    {
    }

    bool atEnd() const { return m_position == m_data.size(); }

    bool readEntries(Dictionary& dictionary, int depth)
    {
        uint64_t count = 0;
        if (depth > KeyedArchive::maxDepth || !readCount(count))
            return false;
        // A large count is still read in full; the dictionary just grows as entries arrive.
        dictionary.reserve(std::min<size_t>(count, kMaxReserve));
        for (uint64_t i = 0; i < count; ++i) {
            std::string key;
            Value value;
            // The order matters: the key precedes its value in the data. A repeated key is
            // refused, which also gives appendUnchecked the new key it expects. After a failure
            // the dictionary may be partly filled, and decode discards it.
            if (!readString(key) || !readValue(value, depth) || dictionary.contains(key))
                return false;
            dictionary.appendUnchecked(std::move(key), std::move(value));
        }
        return true;
    }

private:
    bool readValue(Value& out, int depth)
    {
        uint8_t tag = 0;
        if (!readByte(tag))
            return false;
        switch (tag) {
        case TagNull:
            out = Value();
            return true;
        case TagFalse:
        case TagTrue:
            out = Value(tag == TagTrue);
            return true;
        case TagInteger:
            return readInteger(out);
        case TagDouble:
            return readDouble(out);
        case TagString: {
            std::string text;
            if (!readString(text))
                return false;
            out = Value(std::move(text));
            return true;
        }
        case TagBytes: {
            std::span<const uint8_t> blob;
            if (!readBlob(blob))
                return false;
            out = Value(Bytes(blob.begin(), blob.end()));
            return true;
        }
        case TagArray:
            return readArray(out, depth + 1);
        case TagDictionary:
        case TagClassDictionary:
            return readDictionary(out, tag == TagClassDictionary, depth + 1);
        default:
            return false;
        }
    }

    bool readInteger(Value& out)
    {
        uint64_t zigzag = 0;
        if (!readVarint(zigzag))
            return false;
        // Undoes the zigzag form: ~x + 1 negates the lowest bit, giving 0 or all ones. For 3 that
        // is 1 with all bits flipped, which is -2.
        out = Value(static_cast<int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1)));
        return true;
    }

    bool readDouble(Value& out)
    {
        // m_position does not pass the end of the data, so this subtraction cannot wrap; readCount
        // and readBlob rely on the same rule.
        if (m_data.size() - m_position < 8)
            return false;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(m_data[m_position + static_cast<size_t>(i)]) << (8 * i);
        m_position += 8;
        out = Value(std::bit_cast<double>(bits));
        return true;
    }

    bool readArray(Value& out, int depth)
    {
        uint64_t count = 0;
        if (depth > KeyedArchive::maxDepth || !readCount(count))
            return false;
        Array items;
        items.reserve(std::min<size_t>(count, kMaxReserve));
        for (uint64_t i = 0; i < count; ++i) {
            if (!readValue(items.emplace_back(), depth))
                return false;
        }
        out = Value(std::move(items));
        return true;
    }

    bool readDictionary(Value& out, bool hasClassName, int depth)
    {
        std::string className;
        // The writer uses the class tag only with a name, so an empty name under that tag is taken
        // as damage.
        if (hasClassName && (!readString(className) || className.empty()))
            return false;
        Dictionary dictionary;
        if (!readEntries(dictionary, depth))
            return false;
        dictionary.setArchiveClassName(std::move(className));
        out = Value(std::move(dictionary));
        return true;
    }

    bool readByte(uint8_t& out)
    {
        if (atEnd())
            return false;
        out = m_data[m_position++];
        return true;
    }

    bool readVarint(uint64_t& out)
    {
        out = 0;
        // Shifts 0 to 63 allow ten bytes, enough for 64 bits. A tenth byte that still announces
        // another one fails, which also keeps the shift within the type's width.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t byte = 0;
            if (!readByte(byte))
                return false;
            out |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }

    // Every element takes at least one byte, so a count beyond the bytes
    // left is damage.
    bool readCount(uint64_t& count)
    {
        return readVarint(count) && count <= m_data.size() - m_position;
    }

    bool readBlob(std::span<const uint8_t>& out)
    {
        uint64_t size = 0;
        // Compared with the bytes left rather than added to the position, because a huge size
        // could overflow the sum.
        if (!readVarint(size) || size > m_data.size() - m_position)
            return false;
        // A view into the archive; readString and the bytes case copy from it.
        out = m_data.subspan(m_position, static_cast<size_t>(size));
        m_position += static_cast<size_t>(size);
        return true;
    }

    bool readString(std::string& out)
    {
        std::span<const uint8_t> blob;
        if (!readBlob(blob))
            return false;
        out.assign(blob.begin(), blob.end());
        return true;
    }

    std::span<const uint8_t> m_data;
    size_t m_position = 0;
};

uint64_t readFixed(std::span<const uint8_t> data, size_t offset, int byteCount)
{
    // Does no range check of its own; decode makes sure of a full header before calling it.
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= static_cast<uint64_t>(data[offset + static_cast<size_t>(i)]) << (8 * i);
    return value;
}

char hexDigit(unsigned value)
{
    // The mask lets callers pass a whole byte for its low digit.
    return "0123456789ABCDEF"[value & 0xf];
}

} // namespace

std::optional<Bytes> KeyedArchive::encode(const Dictionary& root)
{
    Bytes out(kMagic, kMagic + sizeof kMagic);
    ArchiveWriter writer(out);
    writer.writeFixed(version, 2);
    writer.writeFixed(0, 2);
    writer.writeFixed(0, 8); // size and checksum, filled in below
    // The limit covers the header too. An empty root passes with one payload byte, the count 0,
    // and makes an archive of 17 bytes.
    if (!writer.writeEntries(root, 0) || out.size() > maxSize)
        return std::nullopt;
    size_t payloadSize = out.size() - kHeaderSize;
    uint32_t sum = checksum(out.data() + kHeaderSize, payloadSize);
    // Both fields are four bytes, lowest first, written over the zeros reserved above.
    for (int i = 0; i < 4; ++i) {
        out[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(payloadSize >> (8 * i));
        out[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(sum >> (8 * i));
    }
    return out;
}

std::optional<Dictionary> KeyedArchive::decode(std::span<const uint8_t> data)
{
    // The length test has to come first, since memcmp and the readFixed calls below assume 16
    // bytes.
    if (data.size() < kHeaderSize || data.size() > maxSize || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    if (readFixed(data, 4, 2) != version || readFixed(data, 6, 2) != 0)
        return std::nullopt;
    std::span<const uint8_t> payload = data.subspan(kHeaderSize);
    // Size and checksum are compared before any value is decoded, so a cut-off or altered file is
    // refused without building a tree.
    if (readFixed(data, 8, 4) != payload.size() || readFixed(data, 12, 4) != checksum(payload.data(), payload.size()))
        return std::nullopt;
    ArchiveReader reader(payload);
    Dictionary root;
    // Bytes left after the last entry mean the count and the payload disagree, so the archive is
    // refused.
    if (!reader.readEntries(root, 0) || !reader.atEnd())
        return std::nullopt;
    return root;
}

// Whether the regular file at `path` has `mode` and holds exactly `data`.
static bool fileHolds(const std::string& path, const Bytes& data, unsigned mode)
{
    struct stat info {};
    // Type, mode and size come from one stat call and rule out most changed files before the
    // contents are read. A wrong mode counts as a difference, so the file is then written again
    // with the right one.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 07777) != mode
        || static_cast<uint64_t>(info.st_size) != data.size())
        return false;
    // A failed read gives an empty optional, which equals no data, so the caller goes on to write.
    return FileSystem::readFile(path) == data;
}

bool KeyedArchive::writeFile(const std::string& path, const Dictionary& root, unsigned mode)
{
    auto data = encode(root);
    // An archive that cannot be encoded leaves the file at `path` as it was.
    if (!data)
        return false;
    // Archives are often written again unchanged (a reply that is the same
    // as last time); each write costs a sync to disk.
    return fileHolds(path, *data, mode) || FileSystem::writeFileAtomically(path, *data, mode);
}

std::optional<Dictionary> KeyedArchive::readFile(const std::string& path)
{
    struct stat info {};
    // The size is checked before reading so that an oversized file is not loaded. decode checks
    // again what was actually read, as the file may change in between.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxSize)
        return std::nullopt;
    auto data = FileSystem::readFile(path);
    if (!data)
        return std::nullopt;
    return decode(*data);
}

bool KeyedArchive::writeValue(const std::string& path, std::string_view key, const Value& value, unsigned mode)
{
    // The file is replaced by this single entry; other keys it held are gone.
    Dictionary root;
    root.appendUnchecked(std::string(key), value);
    return writeFile(path, root, mode);
}

std::optional<Value> KeyedArchive::readValue(const std::string& path, std::string_view key)
{
    auto root = readFile(path);
    if (!root)
        return std::nullopt;
    const Value* value = root->find(key);
    if (!value)
        return std::nullopt;
    // A stored null comes back as an optional holding null, distinct from the nothing given for a
    // missing key or file.
    return *value;
}

std::string KeyedArchive::fileNameForKey(std::string_view key)
{
    std::string name;
    name.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        auto byte = static_cast<unsigned char>(key[i]);
        // Only "." and names starting with ".." have their first dot escaped, so they cannot stand
        // for a folder: ".." becomes "%2E.", while ".a" stays.
        bool leadingDot = i == 0 && byte == '.' && (key == "." || key.starts_with(".."));
        // A slash would split the path and a zero byte would end it. The percent sign is escaped
        // as well, so distinct keys keep distinct names: "a/b" gives "a%2Fb", and the key "a%2Fb"
        // gives "a%252Fb".
        if (byte == '%' || byte == '/' || byte == '\0' || leadingDot) {
            name += '%';
            name += hexDigit(byte >> 4);
            name += hexDigit(byte);
        } else {
            name += static_cast<char>(byte);
        }
    }
    return name;
}

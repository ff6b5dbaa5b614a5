#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Keyed archives: a root dictionary of values in a compact binary form of our
// own that keeps every kind of Value exactly (integer, double and bool stay
// apart; bytes; dictionary order; the archive class name of dictionaries,
// which is how model objects are archived). Damaged, truncated or foreign
// data reads as nothing, never as a partial value.
//
// Layout, little-endian: "OKAR", version (u16), reserved (u16), payload
// size (u32), CRC-32 of the payload (u32); the payload is the root
// dictionary's entries. Each value is a tag byte and its body; lengths and
// counts are LEB128 varints; integers are zigzag varints, doubles 8 bytes.
class KeyedArchive {
public:
    static constexpr uint16_t version = 1;
    // Nesting and size limits, so hostile data cannot exhaust the stack or
    // memory.
    static constexpr int maxDepth = 512;
    static constexpr size_t maxSize = 256u << 20;

    // Nothing when the value nests deeper than maxDepth or is too large.
    static std::optional<Bytes> encode(const Dictionary& root);
    static std::optional<Dictionary> decode(std::span<const uint8_t> data);

    // Written atomically: a reader sees the old archive or the new one. A
    // file that holds the same archive with the same mode is left as it is.
    static bool writeFile(const std::string& path, const Dictionary& root, unsigned mode = 0644);
    static std::optional<Dictionary> readFile(const std::string& path);

    // One value stored under a key, as reply archives and settings keep
    // them. Reading answers nothing when the file is missing or damaged or
    // holds nothing under that key.
    static bool writeValue(const std::string& path, std::string_view key, const Value& value, unsigned mode = 0644);
    static std::optional<Value> readValue(const std::string& path, std::string_view key);

    // A file name for an archive key that never leaves its folder. Ordinary
    // keys keep their plain names; '%', '/' and NUL are written as %XX, and
    // a leading dot of ".", ".." or a key starting with ".." as %2E. The
    // empty key gives the empty name: callers join names to a prefix.
    static std::string fileNameForKey(std::string_view key);
};

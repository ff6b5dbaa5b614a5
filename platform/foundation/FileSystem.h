#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// File helpers of the platform layer. Writes that replace a file go through
// a temporary file in the same folder, fsync and rename, so a reader sees the
// old content or the new one, never a half-written file.
class FileSystem {
public:
    static std::optional<Bytes> readFile(const std::string& path);
    static std::optional<std::string> readTextFile(const std::string& path);
    // Creates missing parent folders. `mode` applies to the new file.
    static bool writeFileAtomically(const std::string& path, const void* data, size_t size, unsigned mode = 0644);
    static bool writeFileAtomically(const std::string& path, std::string_view text, unsigned mode = 0644)
    {
        return writeFileAtomically(path, text.data(), text.size(), mode);
    }
    static bool writeFileAtomically(const std::string& path, const Bytes& bytes, unsigned mode = 0644)
    {
        return writeFileAtomically(path, bytes.data(), bytes.size(), mode);
    }
};

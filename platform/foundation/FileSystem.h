#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File helpers of the platform layer. Writes that replace a file go through
// a temporary file in the same folder, fsync and rename, so a reader sees the
// old content or the new one, never a half-written file. Nothing here
// throws: failures answer false, nullopt or 0.
class FileSystem {
public:
    struct Attributes {
        uint64_t size = 0;
        double modificationDate = 0;        // seconds since 1970
        std::optional<double> creationDate; // where the file system records it
        bool isDirectory = false;
        bool isSymbolicLink = false;
    };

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

    // Both follow symbolic links.
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Creates missing parents too; true when the folder exists afterwards.
    static bool createDirectory(const std::string& path);
    // A file, a link (not its target) or a whole tree. False when nothing was
    // there or something could not be removed.
    static bool remove(const std::string& path);
    // Both refuse to replace an existing destination; its parent folder must
    // exist. A move across file systems copies, then removes the source.
    static bool move(const std::string& from, const std::string& to);
    // A file or a whole tree; links are copied as links.
    static bool copy(const std::string& from, const std::string& to);

    // Of the item itself: a link is not followed.
    static std::optional<Attributes> attributes(const std::string& path);
    static bool setModificationDate(const std::string& path, double secondsSince1970);
    // Names of the entries, sorted, without "." and "..".
    static std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path);
    // The sizes of every item below the folder, at any depth: files, links
    // (their own size) and the entries of sub-folders themselves. Links are
    // not followed; unreadable sub-folders add only their own entry. 0 when
    // the folder is missing.
    static uint64_t folderSize(const std::string& path);
    // Of the file system that holds `path`; free space is what an
    // unprivileged process may use.
    static std::optional<uint64_t> freeDiskSpace(const std::string& path);
    static std::optional<uint64_t> totalDiskSpace(const std::string& path);
};

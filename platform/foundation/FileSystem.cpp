/*
 * Wraps POSIX calls and std::filesystem into stateless helpers that turn errors into return
 * values. Content is read and written through raw descriptors, with interrupted calls retried,
 * while trees are created, copied and removed through the error_code overloads of std::filesystem.
 * Moving builds on copy() and remove() when a plain rename cannot cross file systems. Whether a
 * link is followed differs by call: stat looks through it, lstat and statx here look at the link
 * itself.
 */
#include "platform/foundation/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// write() may accept only part of the data, so this advances and repeats until nothing is left. A
// size of 0 succeeds without touching `data`.
bool writeAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Anything at the path, a dangling link included.
bool isTaken(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// 5 s and 500,000,000 ns give 5.5. For present-day times a double resolves only to about a quarter
// of a microsecond, so single nanoseconds are lost.
double secondsOf(const struct statx_timestamp& time)
{
    return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}

// Adds up entries depth first, leaving out the folder's own size. A 100-byte file beside a
// sub-folder of 4096 bytes that holds a 50-byte file gives 4246. One directory handle stays open
// for each level of depth.
uint64_t sizeOfEntriesBelow(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return 0;
    std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    uint64_t total = 0;
    while (const dirent* entry = ::readdir(directory)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string child = prefix + std::string(name);
        struct stat info {};
        // lstat keeps a link to a parent folder from causing endless recursion. An entry that
        // vanished since readdir is skipped.
        if (::lstat(child.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            total += sizeOfEntriesBelow(child);
        total += static_cast<uint64_t>(info.st_size);
    }
    ::closedir(directory);
    return total;
}

std::optional<struct statvfs> fileSystemOf(const std::string& path)
{
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

// An empty file gives empty Bytes, not nullopt. A folder can be opened but not read, so it ends as
// nullopt.
std::optional<Bytes> FileSystem::readFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    Bytes result;
    struct stat info {};
    // The reported size only reserves memory. The loop below reads until end of file, so a file
    // that grows, shrinks or reports 0 is still read as far as it goes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        result.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0)
            break;
        result.insert(result.end(), buffer, buffer + count);
    }
    ::close(fd);
    return result;
}

// Bytes are taken over unchanged: no encoding check, and embedded zero bytes stay.
std::optional<std::string> FileSystem::readTextFile(const std::string& path)
{
    auto bytes = readFile(path);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::writeFileAtomically(const std::string& path, const void* data, size_t size, unsigned mode)
{
    std::filesystem::path target(path);
    std::error_code error;
    // The error is not looked at here: if the folder is still missing, mkstemp below fails.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);

    // Beside the target, because rename works only within one file system. mkstemp replaces the
    // six X characters in place with a unique suffix.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file private to its owner, so the mode is set explicitly; fchmod is not
    // narrowed by the umask. The data must reach the disk before the rename gives it the final
    // name.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failure above, and its
    // own error still counts.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

// A dangling link answers false here, though isTaken() answers true for it.
bool FileSystem::exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool FileSystem::isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystem::createDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false for a folder that was already there, so the result is
    // checked on disk instead.
    return isDirectory(path);
}

bool FileSystem::remove(const std::string& path)
{
    std::error_code error;
    auto removed = std::filesystem::remove_all(path, error);
    // On failure remove_all returns the largest unsigned value, so the count means something only
    // without an error.
    return !error && removed > 0;
}

bool FileSystem::move(const std::string& from, const std::string& to)
{
    // The kernel checks and renames in one step, so a destination created meanwhile by another
    // process is not overwritten.
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS) && !isTaken(to)) {
        // A file system that cannot refuse to replace: look first.
        result = ::rename(from.c_str(), to.c_str());
    }
    if (result == 0)
        return true;
    if (errno != EXDEV)
        return false;
    // The source goes only after a complete copy, so a failed copy leaves it whole.
    return copy(from, to) && remove(from);
}

bool FileSystem::copy(const std::string& from, const std::string& to)
{
    // Both checks look at links themselves, so a dangling link can be copied, and one at the
    // destination blocks the copy.
    if (!isTaken(from) || isTaken(to))
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error)
        return true;
    // Leave no half-copied tree behind; the destination was free before.
    fs::remove_all(to, error);
    return false;
}

std::optional<FileSystem::Attributes> FileSystem::attributes(const std::string& path)
{
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return std::nullopt;
    Attributes attributes;
    attributes.size = info.stx_size;
    attributes.modificationDate = secondsOf(info.stx_mtime);
    // The mask tells which fields were filled in; without this bit the creation date stays empty
    // rather than showing 1970.
    if (info.stx_mask & STATX_BTIME)
        attributes.creationDate = secondsOf(info.stx_btime);
    attributes.isDirectory = S_ISDIR(info.stx_mode);
    attributes.isSymbolicLink = S_ISLNK(info.stx_mode);
    return attributes;
}

bool FileSystem::setModificationDate(const std::string& path, double secondsSince1970)
{
    // Beyond any date a file system stores; keeps the conversion defined.
    if (!std::isfinite(secondsSince1970) || std::fabs(secondsSince1970) > 1e15)
        return false;
    // Rounding down keeps the fraction positive, as tv_nsec requires: -1.25 becomes -2 s plus
    // 750,000,000 ns. The cap below keeps rounding from reaching a full second.
    double whole = std::floor(secondsSince1970);
    struct timespec times[2] {};
    // The first entry is the access time, which stays as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(whole);
    times[1].tv_nsec = std::min(static_cast<long>((secondsSince1970 - whole) * 1e9), 999'999'999L);
    // Flags of 0 follow a link, so this dates the target, while attributes() reports on the link.
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::optional<std::vector<std::string>> FileSystem::contentsOfDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(path, error);
    std::vector<std::string> names;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        names.push_back(entries->path().filename().string());
    // An error midway discards the names gathered so far; an empty folder gives an empty list
    // instead.
    if (error)
        return std::nullopt;
    // Sorts by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

uint64_t FileSystem::folderSize(const std::string& path)
{
    return sizeOfEntriesBelow(path);
}

std::optional<uint64_t> FileSystem::freeDiskSpace(const std::string& path)
{
    auto info = fileSystemOf(path);
    if (!info)
        return std::nullopt;
    // Block counts are in units of f_frsize, not f_bsize: 1,000,000 blocks of 4096 give
    // 4,096,000,000 bytes. The cast makes the product 64 bits wide.
    return static_cast<uint64_t>(info->f_bavail) * info->f_frsize;
}

std::optional<uint64_t> FileSystem::totalDiskSpace(const std::string& path)
{
    auto info = fileSystemOf(path);
    if (!info)
        return std::nullopt;
    // Includes blocks reserved for privileged processes, so total minus free can exceed what files
    // occupy.
    return static_cast<uint64_t>(info->f_blocks) * info->f_frsize;
}

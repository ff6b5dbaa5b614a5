#pragma once

#include <string>
#include <string_view>

struct sqlite3;

// File operations on SQLite database files. A database travels with its
// journal companions ("-journal", "-wal", "-shm"): a hot journal left by a
// crash must stay beside its database or the next open cannot roll back.
// Installing a seed goes through a temporary file, so a crash never leaves a
// half-copied database that would pass for a current one.
class DatabaseFile {
public:
    // Opens `path` for reading and writing, creating an empty database when
    // nothing is there. Null (logged) when it cannot be opened or does not
    // read as a database; a damaged file is left as it is.
    static sqlite3* open(const std::string& path);

    // Copies the bundle resource "<resourceName>.sqlite" to `destination`.
    // False (and logged) when there is no such resource or the copy fails.
    static bool installFromBundle(std::string_view resourceName, const std::string& destination);
    // Renames the database and its companions; false when the database
    // itself could not be moved or something is at `to` already.
    static bool move(const std::string& from, const std::string& to);
    // Removes the database and its companions.
    static void remove(const std::string& path);
    // The last dot-separated part of a file name ("sqlite" for
    // "hotWords-1.0.1.sqlite"); empty when the name has no dot.
    static std::string_view extension(std::string_view fileName);
};

#pragma once

#include <optional>
#include <string>
#include <vector>

// For the life of the object the programs a test may start are looked for
// in a folder of its own (the search path), holding only the programs named
// (each a script that does nothing); the search path is put back after.
class ScopedProgramPath {
public:
    explicit ScopedProgramPath(const std::vector<std::string>& programs);
    ~ScopedProgramPath();
    ScopedProgramPath(const ScopedProgramPath&) = delete;
    ScopedProgramPath& operator=(const ScopedProgramPath&) = delete;

private:
    std::optional<std::string> m_saved;
    std::string m_folder;
};

/*
 * Replaces PATH rather than extending it, so the system's programs are not found by name. The
 * scripts name /bin/sh in full and so run all the same.
 */
#include "tests/support/ScopedProgramPath.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <cstdlib>

ScopedProgramPath::ScopedProgramPath(const std::vector<std::string>& programs)
    : m_folder(Sandbox::temporaryDirectory() + "/programs")
{
    if (const char* path = std::getenv("PATH"))
        m_saved = path;
    FileSystem::createDirectory(m_folder);
    for (const auto& program : programs)
        FileSystem::writeFileAtomically(m_folder + "/" + program, std::string_view("#!/bin/sh\nexit 0\n"), 0755);
    setenv("PATH", m_folder.c_str(), 1);
}

ScopedProgramPath::~ScopedProgramPath()
{
    // A PATH that was unset is put back as unset, not as an empty one.
    if (m_saved)
        setenv("PATH", m_saved->c_str(), 1);
    else
        unsetenv("PATH");
    FileSystem::remove(m_folder);
}

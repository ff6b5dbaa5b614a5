/*
 * Ties a uniquely named temporary folder to the lifetime of an object.
 */
#include "BenchSandbox.h"

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

BenchSandbox::BenchSandbox()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a sandbox under " + std::filesystem::temp_directory_path().string());
    m_path = pattern;
}

BenchSandbox::~BenchSandbox()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

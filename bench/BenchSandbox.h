#pragma once

#include <string>

// An empty sandbox folder under the temporary folder, removed with its
// contents when the object goes.
class BenchSandbox {
public:
    BenchSandbox();
    ~BenchSandbox();
    BenchSandbox(const BenchSandbox&) = delete;
    BenchSandbox& operator=(const BenchSandbox&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

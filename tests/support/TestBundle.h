#pragma once

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <string>

// The app's bundle copied into the test's sandbox, so that a test can add,
// change or remove resources ("public_key.der", "channel.txt", Info.json)
// without touching the source tree. The main bundle points at the copy
// while the object lives.
class TestBundle {
public:
    TestBundle()
        : m_original(Sandbox::resourcesDirectory())
        , m_path(Sandbox::homeDirectory() + "/TestBundle")
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::copy(m_original, m_path, std::filesystem::copy_options::recursive);
        // An earlier copy at the same path may have left its Info.json read.
        touch();
    }

    ~TestBundle() { Sandbox::setResourcesDirectory(m_original); }

    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

    const std::string& path() const { return m_path; }

    void write(const std::string& name, const std::string& content) const
    {
        FileSystem::writeFileAtomically(m_path + "/" + name, content);
        touch();
    }

    void write(const std::string& name, const Bytes& content) const
    {
        FileSystem::writeFileAtomically(m_path + "/" + name, content);
        touch();
    }

    void remove(const std::string& name) const
    {
        FileSystem::remove(m_path + "/" + name);
        touch();
    }

private:
    // The main bundle reads Info.json again when its path changes; a round
    // trip through the original makes it notice new contents.
    void touch() const
    {
        Sandbox::setResourcesDirectory(m_original);
        NSBundle::mainBundle();
        Sandbox::setResourcesDirectory(m_path);
    }

    std::string m_original;
    std::string m_path;
};

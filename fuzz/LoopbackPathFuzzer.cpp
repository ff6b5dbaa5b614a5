// Request paths of the loopback file server: whatever the path, the file
// it names lies inside the served folder.
#include "platform/net/HTTPServer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A small served folder beside a file outside it, made once.
const fs::path& servedFolder()
{
    static const fs::path root = [] {
        fs::path base = fs::temp_directory_path() / ("orvik-loopback-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(base / "root" / "video" / "1");
        std::ofstream(base / "root" / "video" / "1" / "index.m3u8") << "#EXTM3U\n";
        std::ofstream(base / "root" / "video" / "1" / "00000.ts") << "ts";
        std::ofstream(base / "secret.txt") << "secret";
        std::error_code ignored;
        fs::create_symlink(base / "secret.txt", base / "root" / "video" / "link.txt", ignored);
        return fs::canonical(base / "root");
    }();
    return root;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path(reinterpret_cast<const char*>(data), size);
    const fs::path& root = servedFolder();
    std::optional<std::string> file = HTTPServer::fileForRequestPath(path, root.string());
    if (!file)
        return 0;
    fs::path served(*file);
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), served.begin(), served.end());
    if (rootEnd != root.end() || !fs::is_regular_file(served))
        std::abort();
    return 0;
}

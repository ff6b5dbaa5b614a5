/*
 * Saves a picture in three steps on changing threads: the caller's thread settles the file name, a
 * global-queue worker makes the folder and encodes the PNG, and the main run loop hands the
 * outcome to the completion.
 */
#include "platform/services/PhotoAlbum.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIImage.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>

std::string PhotoAlbum::albumDirectory()
{
    return Sandbox::homeDirectory() + "/Pictures";
}

void PhotoAlbum::UIImageWriteToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, Completion completion)
{
    static std::atomic<unsigned> serial { 0 };
    char name[64];
    // Milliseconds plus a process-wide serial keep names apart: two saves in the same millisecond
    // differ in their endings, such as -1.png and -2.png.
    std::snprintf(name, sizeof name, "/orvik-%" PRId64 "-%u.png", static_cast<int64_t>(Date::now().timeIntervalSince1970() * 1000), ++serial);
    std::string path = albumDirectory() + name;
    DispatchQueue::global()->async([image, path, completion] {
        // The chain stops at the first failure, so a null image creates no folder and encoding
        // starts only once the folder exists.
        bool written = image && image->CGImage() && FileSystem::createDirectory(albumDirectory()) && ImageEncoder::writePNG(*image->CGImage(), path);
        RunLoop::main().post([written, path, completion] {
            if (completion)
                completion(written ? std::optional<std::string>(path) : std::nullopt);
        });
    });
}

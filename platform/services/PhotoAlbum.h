#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIImage;

// The user's photo album: pictures saved from the app. Here it is the
// folder "Pictures" of the app's home folder, one PNG file per saved
// picture, named by the time it was saved. Writing happens on a worker;
// the completion hears, on the main thread, the file written or nothing on
// an error.
class PhotoAlbum {
public:
    using Completion = std::function<void(const std::optional<std::string>& savedPath)>;

    static std::string albumDirectory();
    static void UIImageWriteToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, Completion completion);
};

#pragma once

#include <memory>

class UIImage;

// Told when a GifImageView has shown the final picture of its load.
class GifImageDelegate {
public:
    virtual ~GifImageDelegate() = default;

    virtual void loadImageFinish(const std::shared_ptr<UIImage>&) { }
};

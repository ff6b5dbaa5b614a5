#pragma once

class UIScrollView;

// Scrolling of the lists under a video player.
class VideoPlayerViewDelegate {
public:
    virtual ~VideoPlayerViewDelegate() = default;

    virtual void videoScrollViewDidScroll(UIScrollView&) { }
    virtual void videoScrollViewDidEndScroll(UIScrollView&) { }
};

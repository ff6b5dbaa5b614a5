#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UIButton.h"

#include <memory>

class FrostedGlassView;
class LiveDetail;

// A tile of the detail page's live or video strip: the picture with the
// title on a glass strip; a tap opens the live room or plays the video.
class QGGameDetailVideoButton : public UIButton {
public:
    // The tile of a game's live stream or video at a place (0 or 1) of its
    // strip.
    static std::shared_ptr<QGGameDetailVideoButton> liveButton_num(const std::shared_ptr<LiveDetail>& live, long index);
    static std::shared_ptr<QGGameDetailVideoButton> videoButton_num(const Value& video, long index);
    explicit QGGameDetailVideoButton(const CGRect& frame);

    // Loads the picture as the normal background; "placeholder-news" when
    // it fails.
    void setBackgroundImageUrl(const std::string& address);
    const std::shared_ptr<FrostedGlassView>& glassView();
    void goLiveOrVodeo();

    const std::shared_ptr<LiveDetail>& liveModel() const { return m_liveModel; }
    const Value& videoModel() const { return m_videoModel; }

    // The tile's frame at a place of its strip for the screen's width.
    static CGRect frameAtIndex(long index);

private:
    std::shared_ptr<LiveDetail> m_liveModel;
    Value m_videoModel;
    std::shared_ptr<FrostedGlassView> m_glassView;
};

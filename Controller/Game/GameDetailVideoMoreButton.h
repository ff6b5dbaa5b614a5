#pragma once

#include "Controller/Game/GameDetailVideoMoreButtonDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UIControl.h"

#include <memory>
#include <vector>
#include <string>

// A strip of up to two picture tiles for a game's videos or live streams,
// each item [picture address, caption]; a tap tells the delegate the place
// of the tile under the finger.
class GameDetailVideoMoreButton : public UIControl {
public:
    static constexpr CGFloat kTileStep = 158;
    static constexpr CGFloat kTileLeft = 9;

    explicit GameDetailVideoMoreButton(const CGRect& frame);

    std::shared_ptr<GameDetailVideoMoreButtonDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GameDetailVideoMoreButtonDelegate> delegate) { m_delegate = std::move(delegate); }

    // Items that are arrays with at least one element count; the first two
    // that count get a tile at their own place in the list, in place of the
    // tiles of earlier items.
    void setVideoIntroductions_moreText(const Array& items, const std::string& moreText);
    const Array& items() const { return m_items; }
    const std::string& moreText() const { return m_moreText; }

    void endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;

private:
    void addTile(const Array& item, long place);

    Array m_items;
    std::string m_moreText;
    std::vector<std::shared_ptr<UIView>> m_tiles;
    std::weak_ptr<GameDetailVideoMoreButtonDelegate> m_delegate;
};

/*
 * Turns a list of items into picture tiles and a lifted finger into a place in that list. addTile
 * puts a tile at kTileStep * place + kTileLeft and endTrackingWithTouch_withEvent inverts that
 * formula, so the two must change together.
 */
#include "Controller/Game/GameDetailVideoMoreButton.h"

#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"

#include <cmath>

namespace {

constexpr int kMaximumTiles = 2;
constexpr CGFloat kTileWidth = 146;
constexpr CGFloat kTileHeight = 81;
constexpr CGFloat kCaptionHeight = 13;

} // namespace

GameDetailVideoMoreButton::GameDetailVideoMoreButton(const CGRect& frame)
    : UIControl(frame)
{
}

void GameDetailVideoMoreButton::setVideoIntroductions_moreText(const Array& items, const std::string& moreText)
{
    m_items = items;
    m_moreText = moreText;
    // Clearing m_tiles alone would leave the old pictures on screen, as the superview holds them
    // too.
    for (const auto& tile : m_tiles)
        tile->removeFromSuperview();
    m_tiles.clear();
    int tiles = 0;
    for (size_t place = 0; place < items.size() && tiles < kMaximumTiles; ++place) {
        const Value& item = items[place];
        // A skipped item still uses up its place, so tile and list index agree: with an empty item
        // first, the next two sit at places 1 and 2, x 167 and 325.
        if (!item.isArray() || item.asArray().empty())
            continue;
        addTile(item.asArray(), static_cast<long>(place));
        ++tiles;
    }
    setNeedsLayout();
}

void GameDetailVideoMoreButton::addTile(const Array& item, long place)
{
    auto picture = std::make_shared<UIImageView>(CGRectMake(kTileStep * static_cast<CGFloat>(place) + kTileLeft, 30, kTileWidth, kTileHeight));
    // Touches have to reach the control itself for its tracking to run.
    picture->setUserInteractionEnabled(false);
    setImageWithURL_placeholderImage(*picture, item[0].stringValue(), UIImage::imageNamed("placeholder-news"));
    auto strip = std::make_shared<UIImageView>(CGRectMake(0, kTileHeight - kCaptionHeight, kTileWidth, kCaptionHeight));
    strip->setImage(UIImage::imageNamed("game_detail_gray_bottom"));
    auto caption = std::make_shared<UILabel>(strip->bounds());
    caption->setFont(UIFont::systemFontOfSize(8));
    caption->setTextColor(UIColor::whiteColor());
    caption->setText(item.size() > 1 ? item[1].stringValue() : std::string());
    strip->addSubview(caption);
    picture->addSubview(strip);
    addSubview(picture);
    m_tiles.push_back(picture);
}

void GameDetailVideoMoreButton::endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    double x = touch.locationInView(this).x;
    // The gap after a tile counts as that tile: x 160 gives 151 / 158, so 0. Truncation also turns
    // the left margin into 0. The result is not compared with the item count, so the listener has
    // to check it.
    long index = static_cast<long>(std::trunc((x - kTileLeft) / kTileStep));
    if (auto listener = delegate())
        listener->didSelectItem_atIndex(*this, index);
}

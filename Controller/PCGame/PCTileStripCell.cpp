/*
 * Lays out the tiles and buttons once, in the constructor, from the width of the main screen, and
 * sends their taps to the handlers a derived strip implements. For new data showTiles only hides,
 * shows and refills these same views, so a reused cell builds nothing. A handler passes the screen
 * it made to open, which hands it on to openScreen.
 */
#include "Controller/PCGame/PCTileStripCell.h"

#include "Controller/PCGame/PCMoreVideoCellControl.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kMargin = 10;
constexpr double kGap = 8;
constexpr double kMoreWidth = 40;
constexpr double kArrowWidth = 12;

} // namespace

PCTileStripCell::PCTileStripCell(const std::string& identifier)
    : UITableViewCell(UITableViewCellStyle::Default, identifier)
{
    // Tile sizes are meant for a width of 320 and scaled up, while margin and gap stay fixed. At
    // 375 a tile is about 117 by 53 points and the second one starts near 135.
    double screenWidth = UIScreen::mainScreen().bounds().size.width;
    double scale = screenWidth / 320;
    double width = 100 * scale;
    double height = 45 * scale;
    double top = 12 * scale;
    for (size_t index = 0; index < kShown; ++index) {
        auto tile = std::make_shared<PCMoreVideoCellControl>(CGRectMake(kMargin + static_cast<double>(index) * (width + kGap), top, width, height));
        long tapped = static_cast<long>(index);
        tile->addTarget_action_forControlEvents(this, [this, tapped](UIControl&) { tileClicked(tapped); }, UIControlEventTouchUpInside);
        contentView()->addSubview(tile);
        m_tiles[index] = tile;
    }
    // Placed from the right edge inwards: at a width of 320 the button spans 258 to 298 and the
    // arrow 298 to 310.
    m_moreBtn = std::make_shared<UIButton>(CGRectMake(screenWidth - kMargin - kArrowWidth - kMoreWidth, top, kMoreWidth, height));
    m_moreBtn->setTitle_forState(std::string("更多"), UIControlStateNormal);
    m_moreBtn->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.4, 1), UIControlStateNormal);
    m_moreBtn->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_nextBtn = std::make_shared<UIButton>(CGRectMake(screenWidth - kMargin - kArrowWidth, top, kArrowWidth, height));
    m_nextBtn->setImage_forState(UIImage::imageNamed("Center_arrow"), UIControlStateNormal);
    for (const auto& button : { m_moreBtn, m_nextBtn }) {
        button->addTarget_action_forControlEvents(this, [this](UIControl&) { moreClicked(); }, UIControlEventTouchUpInside);
        contentView()->addSubview(button);
    }
}

// The fill is called just for indexes below both count and kShown, so it may index its data
// directly. A count of 1 fills the first tile and hides the second; the buttons follow total
// alone.
void PCTileStripCell::showTiles(size_t count, long total, const std::function<void(size_t, PCMoreVideoCellControl&)>& fill)
{
    for (size_t index = 0; index < kShown; ++index) {
        m_tiles[index]->setHidden(index >= count);
        if (index < count)
            fill(index, *m_tiles[index]);
    }
    m_moreBtn->setHidden(total <= static_cast<long>(kShown));
    m_nextBtn->setHidden(total <= static_cast<long>(kShown));
}

void PCTileStripCell::fillTile(PCMoreVideoCellControl& tile, const std::string& picture, const std::string& title)
{
    // An address that trimming leaves without a value is passed on as an empty one.
    setImageWithURL_placeholderImage(*tile.icon(), trimString(picture).value_or(std::string()), UIImage::imageNamed("placeholder-news"));
    tile.titleLable()->setText(title);
}

void PCTileStripCell::open(const std::shared_ptr<UIViewController>& screen) const
{
    if (screen && openScreen)
        openScreen(screen);
}

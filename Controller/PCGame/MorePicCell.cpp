/*
 * Lays out three picture tiles and a "more" button once, then refills them for each detail bound.
 * cellWithData hides the tiles that have no picture and decides whether "more" is needed. The tap
 * handlers read the stored detail and pass a new screen to openScreen, so both need a bound detail
 * and a set callback.
 */
#include "Controller/PCGame/MorePicCell.h"

#include "Controller/PCGame/PCMorePicCellControl.h"
#include "Controller/PCGame/PopGamePictureListViewController.h"
#include "Model/PCGame/PCDetailModel.h"
#include "Model/PCGame/PicList.h"
#include "Model/PCGame/PicModel.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kMorePicMargin = 10;
constexpr double kGap = 6;
constexpr double kMoreWidth = 40;

} // namespace

MorePicCell::MorePicCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    // Tile sizes and the top offset are drawn for a 320-point screen and scaled by width, while
    // margins and gaps stay fixed. At 320 the tiles start at x 10, 86 and 162, and the button at
    // 270; at 375 a tile is about 82 by 59.
    double scale = UIScreen::mainScreen().bounds().size.width / 320;
    double width = 70 * scale;
    double height = 50 * scale;
    for (size_t index = 0; index < kShown; ++index) {
        auto control = std::make_shared<PCMorePicCellControl>(CGRectMake(kMorePicMargin + static_cast<double>(index) * (width + kGap), 12 * scale, width, height));
        // Copied into the handler so that each tile reports its own position.
        long tapped = static_cast<long>(index);
        control->addTarget_action_forControlEvents(this, [this, tapped](UIControl&) { pictureClick(tapped); }, UIControlEventTouchUpInside);
        contentView()->addSubview(control);
        m_controls[index] = control;
    }
    double screenWidth = UIScreen::mainScreen().bounds().size.width;
    m_morePicBtn = std::make_shared<UIButton>(CGRectMake(screenWidth - kMorePicMargin - kMoreWidth, 12 * scale, kMoreWidth, height));
    m_morePicBtn->setTitle_forState(std::string("更多"), UIControlStateNormal);
    m_morePicBtn->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.4, 1), UIControlStateNormal);
    m_morePicBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { goToMorePicList(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(m_morePicBtn);
}

void MorePicCell::cellWithData(const std::shared_ptr<PCDetailModel>& detail)
{
    m_gameModel = detail;
    size_t count = detail && detail->picList ? detail->picList->count() : 0;
    for (size_t index = 0; index < kShown; ++index) {
        // Set both ways, since a reused cell may have hidden this tile for an earlier game.
        m_controls[index]->setHidden(index >= count);
        if (index >= count)
            continue;
        auto picture = detail->picList->objectAtIndex<PicModel>(index);
        // A missing picture, or an address the helper gives no result for, becomes an empty
        // address; the call below still runs with the placeholder.
        std::string address = picture ? Utility::popGamePicUrlDeal_width_height(picture->picUrl, 280, 210).value_or(std::string()) : std::string();
        setImageWithURL_placeholderImage(*m_controls[index]->icon(), address, UIImage::imageNamed("placeholder-news"));
    }
    long total = detail ? Value(detail->picCount).longValue() : 0;
    // The button goes when the detail already holds every picture: 3 held of 3 hides it, 3 held of
    // 12 shows it. Without a detail both numbers are 0, so it is hidden as well.
    m_morePicBtn->setHidden(total == static_cast<long>(count));
}

void MorePicCell::pictureClick(long index)
{
    if (!m_gameModel || !m_gameModel->picList || !openScreen)
        return;
    // The viewer gets all pictures of the detail, not just the three on show, and index tells it
    // where to start.
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& element : *m_gameModel->picList) {
        if (auto picture = std::dynamic_pointer_cast<PicModel>(element))
            pictures.emplace_back(picture->title, picture->picUrl);
    }
    openScreen(PopGamePictureListViewController::photoViewer(pictures, index, m_gameModel->gameName));
}

void MorePicCell::goToMorePicList()
{
    if (!m_gameModel || !openScreen)
        return;
    auto pictures = std::make_shared<PopGamePictureListViewController>(m_gameModel->gameCode);
    pictures->setIsShowHomepage(true);
    openScreen(pictures);
}

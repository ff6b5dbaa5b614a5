/*
 * Draws one table row that shows either a picture group or an ad, and works out the height of that
 * row. The table asks hightforData for the height and then fills the cell with
 * layoutSubviewsWithData or layoutSubviewsWithAd. Each sets m_showsAd and the visibility of the
 * group's parts, as a reused cell may have shown the other kind. placeViews positions everything
 * from m_showsAd and m_coverHeight, so its margins and the heights from hightforData must be
 * changed together.
 */
#include "Controller/Picture/CMSPhotosCell.h"

#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"

#include <algorithm>

namespace {

constexpr double kCoverLeft = 15;
constexpr double kCoverTop = 10;
constexpr double kFrameInset = 5;
constexpr double kTitleHeight = 20;

// The caps of 50 points keep the left and top parts of the frame unstretched when it grows with
// the cover. A missing image gives null.
std::shared_ptr<UIImage> frameImage()
{
    auto image = UIImage::imageNamed("imagekuang");
    return image ? image->stretchableImageWithLeftCapWidth_topCapHeight(50, 50) : nullptr;
}

} // namespace

CMSPhotosCell::CMSPhotosCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_bgImageView(std::make_shared<UIImageView>())
    , m_photoImageView(std::make_shared<UIImageView>())
    , m_countLable(std::make_shared<UILabel>())
    , m_collectImageView(std::make_shared<UIImageView>(UIImage::imageNamed("picture_count")))
    , m_ADImageView(std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang")))
    , m_collectBtn(UIButton::buttonWithType(UIButtonType::Custom))
    , m_titleLable(std::make_shared<UILabel>())
    , m_editingIcon(UIButton::buttonWithType(UIButtonType::Custom))
{
    m_bgImageView->setImage(frameImage());
    m_photoImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_photoImageView->setClipsToBounds(true);
    m_countLable->setFont(UIFont::systemFontOfSize(12));
    m_countLable->setTextColor(UIColor::whiteColor());
    m_titleLable->setFont(UIFont::systemFontOfSize(15));
    m_collectBtn->setImage_forState(UIImage::imageNamed("collect_normal"), UIControlStateNormal);
    m_collectBtn->setImage_forState(UIImage::imageNamed("collect_selected"), UIControlStateSelected);
    m_collectBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { collectBtnOnClick(); }, UIControlEventTouchUpInside);
    m_editingIcon->addTarget_action_forControlEvents(this, [this](UIControl&) { selectionBtnClick(); }, UIControlEventTouchUpInside);
    // The selection mark and the ad mark start hidden, which suits a group row outside edit mode.
    m_editingIcon->setHidden(true);
    m_ADImageView->setHidden(true);
    // Later views lie above earlier ones: the frame is at the back, the count and marks lie over
    // the cover, and the editing icon, which spans the cover, is on top so that it gets the taps.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_bgImageView, m_photoImageView, m_countLable, m_collectImageView,
             m_ADImageView, m_titleLable, m_collectBtn, m_editingIcon })
        contentView()->addSubview(view);
}

long CMSPhotosCell::coverHeightOf(const StrategyImageGrp& group)
{
    if (group.width == 0)
        return 0;
    // The multiplication comes first and the division drops the fraction: a 600 by 400 cover gives
    // 400 * 290 / 600 = 193. Dividing first would give 0 here.
    return static_cast<long>(group.height) * static_cast<long>(kCoverWidth) / group.width;
}

double CMSPhotosCell::hightforData(const StrategyImageGrp* group)
{
    if (!group)
        return kAdHeight;
    long cover = coverHeightOf(*group);
    // The 53 points cover what placeViews puts around the cover: the frame ends 20 below the
    // cover's height, the title takes 5 + 20 more, and 8 remain. A cover of 193 gives 246; one of
    // 350 or more gives 350 + 53 = 403.
    return cover >= kMaxCover ? 403 : static_cast<double>(cover) + 53;
}

// The cover spans the row between its margins; its height keeps to the
// 290-point width the row heights are reckoned at, so a wider row shows
// the cover cut to fit rather than taller than its row.
double CMSPhotosCell::coverWidth() const
{
    // A row 320 wide gives 290, one 375 wide gives 345, and a narrower row still gets 290.
    return std::max(kCoverWidth, contentView()->bounds().size.width - 2 * kCoverLeft);
}

// Positions are worked out again on each layout, as the row may have a new width since the cell
// was filled.
void CMSPhotosCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    placeViews();
}

void CMSPhotosCell::placeViews()
{
    double width = coverWidth();
    // Ads have a fixed cover height, so m_coverHeight may still hold that of an earlier group.
    double cover = m_showsAd ? kAdCoverHeight : m_coverHeight;
    m_photoImageView->setFrame(CGRectMake(kCoverLeft, kCoverTop, width, cover));
    m_editingIcon->setFrame(m_photoImageView->frame());
    // A group with a 193-point cover gets a frame 208 high, from 5 to 213. An ad's frame is 110
    // high, from 5 to 115, so its title ends at 140 in a row of 150.
    double frameHeight = m_showsAd ? kAdCoverHeight + kFrameInset + 2 : cover + 15;
    m_bgImageView->setFrame(CGRectMake(kCoverLeft - kFrameInset, kCoverTop - kFrameInset, width + 2 * kFrameInset, frameHeight));
    m_ADImageView->setFrame(CGRectMake(kCoverLeft + width - 30, kCoverTop, 30, 14));
    // The count and its icon are placed from the lower right corner of the cover: the label ends 4
    // points from the edge, and the icon ends 4 points before the label.
    m_countLable->setFrame(CGRectMake(kCoverLeft + width - 40, kCoverTop + cover - 20, 36, 16));
    m_collectImageView->setFrame(CGRectMake(kCoverLeft + width - 58, kCoverTop + cover - 18, 14, 12));
    double frameBottom = CGRectGetMaxY(m_bgImageView->frame());
    // The title stops 30 points short of the cover's right edge, which leaves room for the
    // 24-point favourite button and a gap of 6.
    m_titleLable->setFrame(CGRectMake(kCoverLeft, frameBottom + 5, width - 30, kTitleHeight));
    m_collectBtn->setFrame(CGRectMake(kCoverLeft + width - 24, frameBottom + 5 + 2, 24, 20));
}

void CMSPhotosCell::layoutSubviewsWithAd(const std::shared_ptr<HyAd>& ad)
{
    // An ad row has no group, so the one from an earlier use is dropped.
    m_cmsImage.reset();
    m_showsAd = true;
    // A null ad, or one without custom data, gives an empty address and an empty title.
    setImageWithURL_placeholderImage(*m_photoImageView, ad && ad->custom ? ad->custom->ad_url : "", placeholderImageWithSize(CGSizeMake(300, 116)));
    m_titleLable->setText(ad && ad->custom ? ad->custom->ad_title : "");
    m_collectBtn->setHidden(true);
    m_collectImageView->setHidden(true);
    m_countLable->setHidden(true);
    m_ADImageView->setHidden(false);
    placeViews();
}

void CMSPhotosCell::layoutSubviewsWithData(const std::shared_ptr<StrategyImageGrp>& group)
{
    m_cmsImage = group;
    m_showsAd = false;
    m_countLable->setHidden(false);
    m_collectBtn->setHidden(false);
    m_collectImageView->setHidden(false);
    m_ADImageView->setHidden(true);
    // Brings the mark in line with m_isSelect and the edit state before the early return below, so
    // it is right even without a group.
    updateSelectionMark();
    if (!group)
        return;
    // Capped at the same 350 that hightforData uses, so a very tall cover stays within its
    // 403-point row. It must be set before placeViews reads it.
    m_coverHeight = std::min<double>(static_cast<double>(coverHeightOf(*group)), kMaxCover);
    // Asks for a version of the cover sized for the row and falls back to the plain address when
    // none can be formed.
    auto address = Utility::news_photo_livePicUrlDeal_width_height(group->picUrl, 604, 0).value_or(group->picUrl);
    setImageWithURL_placeholderImage(*m_photoImageView, address, nullptr);
    m_countLable->setText(std::to_string(group->picNumber));
    m_titleLable->setText(group->title);
    placeViews();
    // The favourite state is read from the database on each fill, so reloading the table is enough
    // to update the button.
    m_collectBtn->setSelected(PersonalDatabaseManager::sharePersonalDatabaseManager()->photoGroupIsFavoriteWithID(group->picGroupId));
}

// The same image is set for all three states, so touching the button does not change the mark.
void CMSPhotosCell::updateSelectionMark()
{
    m_editingIcon->setHidden(!m_isEditingPhotos);
    auto mark = UIImage::imageNamed(m_isSelect ? "editor-select" : "editor");
    for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected })
        m_editingIcon->setImage_forState(mark, state);
}

// Changes only whether the mark is seen; its image comes from updateSelectionMark. The second
// argument has no effect.
void CMSPhotosCell::setEditing_animated(bool editing, bool)
{
    m_isEditingPhotos = editing;
    m_editingIcon->setHidden(!editing);
}

void CMSPhotosCell::collectBtnOnClick()
{
    // The tag holds the row plus 100, so tag 103 reports row 3. The table must renew it whenever
    // it fills the cell.
    if (auto delegate = collectDelegate.lock())
        delegate->imageListCollect(m_collectBtn->tag() - kCollectTagBase);
}

void CMSPhotosCell::selectionBtnClick()
{
    // The choice is flipped and drawn before the handler runs, so the handler finds the new value
    // in isSelect.
    m_isSelect = !m_isSelect;
    updateSelectionMark();
    if (edtingHandler)
        edtingHandler(m_cmsImage);
}

/*
 * Lays out and fills one row of a gift list. The constructor creates the subviews once, and
 * loadDataWithGift_withInterface refills them for each gift the row is given. Because rows are
 * reused, a load has to reset what an earlier gift may have left behind: hidden flags, images,
 * colours and the width of the game name. The list's word steers the result, deciding whether the
 * new mark, the promotion look, the badge and the counts appear. Tag marks are left to
 * loadTagMarks, and the badge with its count to loadCounts.
 */
#include "Controller/Gift/GiftListCell.h"

#include "Model/Gift/Gift.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

std::shared_ptr<UILabel> rowLabel(const CGRect& frame, CGFloat size, const UIColor& colour)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

// An entry of a stored dictionary that is a number (or numeric text) of 0.
bool isZeroNumber(const Value& value)
{
    // Text has to be exactly "0"; "00", an empty string or a value of another type does not count
    // as zero.
    if (value.isNumber())
        return value.longValue() == 0;
    return value.isString() && value.asString() == "0";
}

} // namespace

GiftListCell::GiftListCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    // The right-hand views are placed from the screen width at construction and are not moved
    // later. At a width of 320 the badge starts at 262, the count caption at 246 and the number at
    // 280, just where the 34-point caption ends.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    UIColor grey = UIColor::colorWithWhite_alpha(0.55, 1);
    m_giftPicBorderView = std::make_shared<UIView>(CGRectMake(10, 10, 62, 62));
    m_giftPicBorderView->setBackgroundColor(colorWithHexString("e0e0e0").value_or(grey));
    m_giftPic = std::make_shared<UIImageView>(CGRectMake(11, 11, 60, 60));
    m_giftIconTagPromotionImageView = std::make_shared<UIImageView>(CGRectMake(6, 6, 30, 30));
    m_giftIconTagPromotionImageView->setImage(UIImage::imageNamed("gift_tag_promotion.png"));
    m_gameNameLabel = rowLabel(CGRectMake(kNameLeft, 12, kGameNameWidth, 18), 15, UIColor::blackColor());
    m_giftNameLabel = rowLabel(CGRectMake(kNameLeft, 35, kGameNameWidth, 16), 13, UIColor::colorWithWhite_alpha(0.3, 1));
    m_giftEndtimeLabel = rowLabel(CGRectMake(kNameLeft, 56, kGameNameWidth, 14), 11, grey);
    // These frames stay empty until loadTagMarks knows how many marks there are and where the
    // shortened game name ends.
    for (auto& mark : m_giftTypeImages)
        mark = std::make_shared<UIImageView>(CGRectZero);
    m_giftTagNewImageView = std::make_shared<UIImageView>(CGRectMake(kNameLeft, 35, 25, 15));
    m_giftTagNewImageView->setImage(UIImage::imageNamed("gift_tag_new.png"));
    m_giftIconTagImageView = std::make_shared<UIImageView>(CGRectMake(width - 58, 14, 44, 20));
    m_stockAllLabel = rowLabel(CGRectMake(width - 74, 44, 34, 14), 11, grey);
    m_stockAllLabel->setTextAlignment(NSTextAlignment::Right);
    m_residueLabel = rowLabel(CGRectMake(width - 40, 44, 34, 14), 11, colorWithHexString("f06239").value_or(grey));
    m_typeImageView = std::make_shared<UIImageView>(CGRectMake(width - 30, 0, 30, 30));
    m_lineView = std::make_shared<UIView>(CGRectMake(10, 82, width - 10, 1 / UIScreen::mainScreen().scale()));
    m_lineView->setBackgroundColor(UIColor::colorWithWhite_alpha(0.85, 1));
    // Later subviews are drawn over earlier ones, so the border view must come before the picture,
    // leaving a one-point rim, and the promotion tag after it.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_giftPicBorderView, m_giftPic, m_giftIconTagPromotionImageView,
             m_gameNameLabel, m_giftNameLabel, m_giftEndtimeLabel, m_giftTypeImages[0], m_giftTypeImages[1], m_giftTypeImages[2],
             m_giftTagNewImageView, m_giftIconTagImageView, m_stockAllLabel, m_residueLabel, m_typeImageView, m_lineView })
        contentView()->addSubview(view);
}

void GiftListCell::loadDataWithGift_withInterface(const std::shared_ptr<Gift>& gift, const std::string& interface)
{
    if (!gift)
        return;
    m_giftPicBorderView->setCornerRadius(16.5);
    m_giftPicBorderView->setClipsToBounds(true);
    m_giftPic->setCornerRadius(16);
    m_giftPic->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*m_giftPic, gift->giftImg, UIImage::imageNamed("placeholder-feature.png"));
    // For "mygift" the badge, the counts and the promotion look all stay off; loadCounts returns
    // early and so does not bring the badge back.
    bool myGifts = interface == "mygift";
    m_giftIconTagImageView->setHidden(myGifts);
    m_gameNameLabel->setText(gift->gameName);
    m_giftNameLabel->setText(gift->giftName);
    m_giftEndtimeLabel->setText(gift->endDateString());

    // The mark follows the gift name, whose measured width is capped at the label's 204 points.
    // The 86 is kNameLeft plus a gap of 4, so a name 100 points wide puts the mark at 186, and the
    // longest at 290.
    if (interface == "1") {
        CGFloat nameWidth = std::min(compatibleSizeWithFont_width_lineBreakMode(gift->giftName, UIFont::systemFontOfSize(13),
                                         1000, NSLineBreakMode::ByTruncatingTail)
                                         .width,
            kGameNameWidth);
        m_giftTagNewImageView->setFrame(CGRectMake(nameWidth + 86, 35, 25, 15));
        m_giftTagNewImageView->setHidden(!isNewGift(*gift));
    } else {
        m_giftTagNewImageView->setHidden(true);
    }

    loadTagMarks(*gift);
    bool promotion = (gift->giftTag & Gift::tagPromotion) != 0 && !myGifts;
    m_giftIconTagPromotionImageView->setHidden(!promotion);
    // Both colours are set explicitly, otherwise a reused row would keep the promotion red for an
    // ordinary gift.
    m_gameNameLabel->setTextColor(promotion ? colorWithHexString("#eb4f43").value_or(UIColor::redColor()) : UIColor::blackColor());
    loadCounts(*gift, interface);
    m_typeImageView->setHidden(true);
}

// Changes the view only, not the stored record, so the next load asks isNewGift again.
void GiftListCell::hideNewTag()
{
    m_giftTagNewImageView->setHidden(true);
}

// A gift is new when its game's stored record has a zero "isDel" and a zero under the gift's id.
// Keys are decimal texts: game 12 and gift 345 lead to known["12"]["gifts"]["345"]. A game without
// a dictionary record gives false.
bool GiftListCell::isNewGift(const Gift& gift) const
{
    Dictionary known = DatabaseManager::sharedDatabaseManager()->getExistGamesGiftInfo();
    const Value& game = known[std::to_string(gift.gameCode)];
    if (!game.isDictionary() || !isZeroNumber(game["isDel"]))
        return false;
    return isZeroNumber(game["gifts"][std::to_string(gift.giftId)]);
}

// Shortens the game name by kMarkWidth for each tag and lines the marks up behind it. Two tags
// leave 204 - 60 = 144 points for the name and put the marks at 82 + 144 + 2 = 228 and at 258.
void GiftListCell::loadTagMarks(const Gift& gift)
{
    // All three images are cleared first, because the loop below sets only as many as the gift has
    // tags. The three tests also keep the mark count within the array; a fourth tag would need a
    // larger one.
    for (const auto& mark : m_giftTypeImages)
        mark->setImage(nullptr);
    std::vector<const char*> marks;
    if (gift.giftTag & Gift::tagExclusive)
        marks.push_back("gift_tag_dujia.png");
    if (gift.giftTag & Gift::tagBoutique)
        marks.push_back("gift_tag_jingpin.png");
    if (gift.giftTag & Gift::tagHot)
        marks.push_back("gift_tag_hot.png");
    // The width is worked out from the full constant, not from the current frame, so repeated
    // loads do not shrink the label further.
    CGFloat nameWidth = kGameNameWidth - kMarkWidth * static_cast<CGFloat>(marks.size());
    CGRect nameFrame = m_gameNameLabel->frame();
    nameFrame.size.width = nameWidth;
    m_gameNameLabel->setFrame(nameFrame);
    for (size_t i = 0; i < marks.size(); ++i) {
        m_giftTypeImages[i]->setFrame(CGRectMake(kNameLeft + nameWidth + kMarkWidth * static_cast<CGFloat>(i) + 2, 14, 26, 14));
        m_giftTypeImages[i]->setImage(UIImage::imageNamed(marks[i]));
    }
}

// Sets the texts only; loadCounts has already decided whether the two labels are visible.
void GiftListCell::showCount(const char* caption, int64_t value)
{
    m_stockAllLabel->setText(caption);
    m_residueLabel->setText(std::to_string(value));
}

void GiftListCell::showBadge(const char* image)
{
    m_giftIconTagImageView->setHidden(false);
    m_giftIconTagImageView->setImage(UIImage::imageNamed(image));
}

// The first matching case wins, so the order matters: "mygift" shows nothing, "5" shows the total
// without a badge, and only then do the gift's own state and stock decide.
void GiftListCell::loadCounts(const Gift& gift, const std::string& interface)
{
    bool myGifts = interface == "mygift";
    m_stockAllLabel->setHidden(myGifts);
    m_residueLabel->setHidden(myGifts);
    if (myGifts)
        return;
    if (interface == "5") {
        m_giftIconTagImageView->setHidden(true);
        showCount("总量:", gift.taoStockAll);
        return;
    }
    m_giftIconTagImageView->setHidden(false);
    // With a residue of 0 the row switches to the total, provided canTao holds as well. Otherwise
    // the residue is shown, even when it is 0, and the rate picks the image: 1 gives the first, 2
    // the second.
    if (gift.canQiang() && gift.giftStatus() != 0) {
        if (gift.qiangResidue == 0 && gift.canTao()) {
            showBadge("gift_celltag_tao.png");
            showCount("总量:", gift.taoStockAll);
        } else {
            showBadge(gift.rate < 2 ? "gift_celltag_qiang.png" : "gift_celltag_chou.png");
            showCount("剩余:", gift.qiangResidue);
        }
    } else if (gift.canQiang()) {
        // Word "4" drops the badge but keeps the remaining count.
        if (interface == "4")
            m_giftIconTagImageView->setHidden(true);
        else
            showBadge("gift_celltag_ding.png");
        showCount("剩余:", gift.qiangResidue);
    } else if (gift.canTao()) {
        showBadge("gift_celltag_tao.png");
        showCount("总量:", gift.taoStockAll);
    } else {
        // Neither grabbing nor drawing: nothing to count, rather than what
        // the reused row showed last.
        m_giftIconTagImageView->setHidden(true);
        m_stockAllLabel->setText("");
        m_residueLabel->setText("");
    }
}

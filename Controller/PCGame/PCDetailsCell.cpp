/*
 * Builds the header's picture and eight captioned fact labels once in the constructor, then only
 * changes their contents when a detail is bound. addFact places each caption and value on a grid
 * of two columns below the picture and returns the value label, which the cell keeps for
 * cellWithData to fill. Positions are computed from the screen width at construction.
 */
#include "Controller/PCGame/PCDetailsCell.h"

#include "Model/PCGame/PCDetailModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kHeaderMargin = 10;
constexpr double kHeaderPictureHeight = 170;
// The facts start below the picture and a margin on either side of it: 170 + 2 * 10 = 190.
constexpr double kHeaderFactsTop = kHeaderPictureHeight + 2 * kHeaderMargin;
constexpr double kFactLineHeight = 22;
constexpr double kFactCaptionWidth = 36;

CGFloat headerWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<UILabel> factLabel(const CGRect& frame, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(color);
    return label;
}

} // namespace

PCDetailsCell::PCDetailsCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_bigImageView = std::make_shared<UIImageView>(CGRectMake(kHeaderMargin, kHeaderMargin, headerWidth() - 2 * kHeaderMargin, kHeaderPictureHeight));
    m_bigImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill lets the picture grow past its frame, so without clipping it would cover the
    // facts below.
    m_bigImageView->setClipsToBounds(true);
    m_bigImageView->setBackgroundColor(UIColor::colorWithWhite_alpha(0.93, 1));
    contentView()->addSubview(m_bigImageView);
    // Line and column fix where a fact stands, so the order of these calls does not matter to the
    // layout.
    m_typelabel = addFact("类型：", 0, 0);
    m_framesLable = addFact("画面：", 0, 1);
    m_themeLabel = addFact("题材：", 1, 0);
    m_deveLabel = addFact("开发：", 1, 1);
    m_rankLabel = addFact("排名：", 2, 0);
    m_heatLabel = addFact("热度：", 2, 1);
    m_currTestLabel = addFact("测试：", 3, 0);
    m_dataLabel = addFact("时间：", 3, 1);
}

std::shared_ptr<UILabel> PCDetailsCell::addFact(const std::string& caption, long line, long column)
{
    double columnWidth = (headerWidth() - 2 * kHeaderMargin) / 2;
    double x = kHeaderMargin + static_cast<double>(column) * columnWidth;
    double y = kHeaderFactsTop + static_cast<double>(line) * kFactLineHeight;
    // Captions never change after this, so only the content view keeps them.
    auto captionLabel = factLabel(CGRectMake(x, y, kFactCaptionWidth, kFactLineHeight), UIColor::colorWithWhite_alpha(0.5, 1));
    captionLabel->setText(caption);
    contentView()->addSubview(captionLabel);
    auto value = factLabel(CGRectMake(x + kFactCaptionWidth, y, columnWidth - kFactCaptionWidth - 4, kFactLineHeight), UIColor::colorWithWhite_alpha(0.22, 1));
    contentView()->addSubview(value);
    return value;
}

std::string PCDetailsCell::bigImageURL(const PCDetailModel& detail)
{
    // Trimmed before the suffix is added, as white space at the end would otherwise land in the
    // middle of the address.
    return TextUtil::trimWhitespaceAndNewlines(detail.showPicUrl) + kPictureSuffix;
}

void PCDetailsCell::cellWithData(const PCDetailModel& detail)
{
    setImageWithURL_placeholderImage(*m_bigImageView, bigImageURL(detail), nullptr);
    m_typelabel->setText(detail.gameTypeName);
    m_framesLable->setText(detail.gameFrameName);
    m_themeLabel->setText(detail.gameThemeName);
    m_deveLabel->setText(detail.devCompanyName);
    m_currTestLabel->setText(detail.currTestName);
    // Only the date has a substitute text; the other empty facts show as empty labels.
    m_dataLabel->setText(detail.currTestTime.empty() ? std::string(kNoDateText) : detail.currTestTime);
    m_rankLabel->setText(std::to_string(detail.rank));
    m_heatLabel->setText(std::to_string(detail.heats));
}

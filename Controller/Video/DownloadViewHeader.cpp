/*
 * Builds a 280 by 30 header from a background picture and two half-width buttons, and keeps the
 * picture and the highlighted button in step. A tap runs through buttonPressed, which moves the
 * highlight and then calls that side's callback if one is set. Enabling the buttons is a separate
 * matter, ruled by setViewType, and does not move the highlight.
 */
#include "Controller/Video/DownloadViewHeader.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr CGFloat kHeaderWidth = 280;
constexpr CGFloat kHeaderHeight = 30;

std::shared_ptr<UIButton> headerButton(const std::string& title, CGFloat x)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(x, 0, kHeaderWidth / 2, kHeaderHeight));
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(*colorWithHexString("757983"), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateSelected);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    return button;
}

} // namespace

DownloadViewHeader::DownloadViewHeader()
    : UIView(CGRectMake(0, 0, kHeaderWidth, kHeaderHeight))
{
    // Added before the buttons so that it lies beneath them.
    m_segmentBGImage = std::make_shared<UIImageView>(bounds());
    addSubview(m_segmentBGImage);
    m_downloadButton = headerButton("未完成", 0);
    m_completeButton = headerButton("已下载", kHeaderWidth / 2);
    for (const auto& button : { m_downloadButton, m_completeButton }) {
        button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { buttonPressed(static_cast<UIButton&>(sender)); },
            UIControlEventTouchUpInside);
        addSubview(button);
    }
    // Selects the left side and gives the image view its first picture.
    isCompletedButtonClicked(false);
}

void DownloadViewHeader::didMoveToSuperview()
{
    // Resets the number but not the enabled flags, so setViewType belongs after the header has
    // been added to its parent.
    m_viewType = 0;
}

void DownloadViewHeader::setViewType(int32_t type)
{
    m_viewType = type;
    // Any type other than 0 or 1 disables both buttons.
    m_downloadButton->setEnabled(type == 1);
    m_completeButton->setEnabled(type == 0);
}

void DownloadViewHeader::isCompletedButtonClicked(bool completed)
{
    m_downloadButton->setSelected(!completed);
    m_completeButton->setSelected(completed);
    m_segmentBGImage->setImage(UIImage::imageNamed(completed ? "segment_right.png" : "segment_left.png"));
}

void DownloadViewHeader::buttonPressed(UIButton& button)
{
    bool completed = &button == m_completeButton.get();
    isCompletedButtonClicked(completed);
    // The highlight has already moved when the handler runs.
    const TapHandler& handler = completed ? didTapComplete : didTapDownloading;
    if (handler)
        handler(button);
}

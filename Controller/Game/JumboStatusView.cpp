/*
 * Shows a loading, failed or empty state as a picture or animation with a tip below it.
 * setViewState_withTip chooses the text and passes on to setViewState, which swaps the picture and
 * requests a layout; layoutSubviews then places both from the state and the image view's current
 * frames. The subviews are created on first use, so code here reaches them through their getters
 * and not through the members.
 */
#include "Controller/Game/JumboStatusView.h"

#include "foundation/Category/NSString+gameExtension.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kStateImage = "emptyOrFailState";
constexpr int kLoadingFrames = 7;
constexpr double kFrameDuration = 0.1;

std::vector<std::shared_ptr<UIImage>> loadingFrames()
{
    std::vector<std::shared_ptr<UIImage>> frames;
    for (int index = 1; index <= kLoadingFrames; ++index) {
        // A missing frame is skipped, so the list can be shorter than seven or empty; setViewState
        // and layoutSubviews go by its real length.
        if (auto frame = UIImage::imageNamed("loadState" + std::to_string(index)))
            frames.push_back(std::move(frame));
    }
    return frames;
}

const char* defaultTip(long state)
{
    switch (state) {
    case JumboStatusView::kFailed:
        return JumboStatusView::kFailedTip;
    case JumboStatusView::kLoading:
        return JumboStatusView::kLoadingTip;
    case JumboStatusView::kEmpty:
        return JumboStatusView::kEmptyTip;
    default:
        // Null tells setViewState_withTip that the state has no text of its own.
        return nullptr;
    }
}

} // namespace

JumboStatusView::JumboStatusView(const CGRect& frame)
    : UIControl(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    addSubview(imageView());
    addSubview(labelTip());
}

const std::shared_ptr<UILabel>& JumboStatusView::labelTip()
{
    if (!m_labelTip) {
        m_labelTip = std::make_shared<UILabel>();
        m_labelTip->setNumberOfLines(0);
        m_labelTip->setFont(UIFont::systemFontOfSize(14));
        m_labelTip->setTextAlignment(NSTextAlignment::Center);
        m_labelTip->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        m_labelTip->setTextColor(UIColor::colorWithRed_green_blue_alpha(208 / 255.0, 208 / 255.0, 208 / 255.0, 1));
    }
    return m_labelTip;
}

const std::shared_ptr<UIImageView>& JumboStatusView::imageView()
{
    if (!m_imageView) {
        m_imageView = std::make_shared<UIImageView>();
        m_imageView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
            | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    }
    return m_imageView;
}

const std::shared_ptr<UIImageView>& JumboStatusView::fixedBackground()
{
    if (!m_fixedBackground)
        m_fixedBackground = std::make_shared<UIImageView>();
    return m_fixedBackground;
}

// An absent or empty tip falls back to the state's default: kFailed with "" shows kFailedTip,
// kFailed with "x" shows "x".
void JumboStatusView::setViewState_withTip(long state, const std::optional<std::string>& tip)
{
    const char* fallback = defaultTip(state);
    // Set before the state changes, because setViewState clears the text when it enters a state
    // without a picture.
    labelTip()->setText(fallback && (!tip || tip->empty()) ? std::string(fallback) : tip.value_or(std::string()));
    setViewState(state);
}

void JumboStatusView::setViewState(long state)
{
    // Setting the same state again must not restart a running animation.
    if (state == m_dataState)
        return;
    if (imageView()->isAnimating())
        imageView()->stopAnimating();
    m_dataState = state;
    if (state == kFailed || state == kEmpty) {
        // Old loading frames have to go: layoutSubviews takes any frames it finds as the shown
        // picture and would size the view by them.
        imageView()->setAnimationImages({});
        imageView()->setImage(UIImage::imageNamed(kStateImage));
    } else if (state == kLoading) {
        auto frames = loadingFrames();
        imageView()->setImage(nullptr);
        // The size must be read before the frames are moved away below. Seven frames last 0.7
        // seconds, five 0.5, so each stays for the same time.
        imageView()->setAnimationDuration(kFrameDuration * static_cast<double>(frames.size()));
        imageView()->setAnimationImages(std::move(frames));
        imageView()->startAnimating();
    } else {
        imageView()->setAnimationImages({});
        imageView()->setImage(nullptr);
        labelTip()->setText("");
    }
    setNeedsLayout();
}

// Resumes the animation that stopLoading halted. Neither method changes the state, and the frames
// stay in the image view; in other states both do nothing.
void JumboStatusView::startLoading()
{
    if (m_dataState == kLoading)
        imageView()->startAnimating();
}

void JumboStatusView::stopLoading()
{
    if (m_dataState == kLoading)
        imageView()->stopAnimating();
}

void JumboStatusView::layoutSubviews()
{
    UIControl::layoutSubviews();
    CGRect bounds = this->bounds();
    auto& label = labelTip();
    label->setBackgroundColor(UIColor::clearColor());
    CGFloat textWidth = bounds.size.width - 20;
    CGFloat textHeight = compatibleSizeWithFont_width_lineBreakMode(label->text(), label->font(), textWidth, NSLineBreakMode::ByCharWrapping).height;
    auto& picture = imageView();
    bool hasFrames = !picture->animationImages().empty();
    if (m_dataState == kFailed || m_dataState == kEmpty || (m_dataState == kLoading && hasFrames)) {
        auto shown = hasFrames ? picture->animationImages().front() : picture->image();
        // Pictures are shown at half their size, 200 by 120 as 100 by 60. Without a picture the
        // size is zero and the tip is still placed.
        CGSize size = shown ? CGSizeMake(shown->size().width / 2, shown->size().height / 2) : CGSizeZero;
        // Centres picture, 20-point gap and text as one block. With a height of 400, text of 20
        // and a picture of 60, the centre is 180, so the picture spans 150 to 210 and the text 230
        // to 250, leaving 150 above and below.
        CGFloat centreY = (bounds.size.height - textHeight - 20) / 2;
        picture->setFrame(CGRectMake((bounds.size.width - size.width) / 2, centreY - size.height / 2, size.width, size.height));
        label->setFrame(CGRectMake(10, CGRectGetMaxY(picture->frame()) + 20, textWidth, textHeight));
        return;
    }
    // Loading without frames has only the tip, which is centred alone. Other states keep their old
    // frames, since setViewState has emptied picture and text.
    if (m_dataState == kLoading)
        label->setFrame(CGRectMake((bounds.size.width - textWidth) / 2, (bounds.size.height - textHeight) / 2, textWidth, textHeight));
}

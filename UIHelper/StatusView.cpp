/*
 * Shows a picture, still or animated, with a message below it, centred vertically in whatever
 * height the view has. The setters only store content, preferred size and offset and ask for a
 * layout; layoutPage then works out every frame from the current bounds. Two or more images are
 * loaded as frames but stand ready until startLoading is called. stopLoading empties picture and
 * text, so the content has to be set again before the page is used once more.
 */
#include "UIHelper/StatusView.h"

#include "foundation/Category/UIColor+Extension.h"

namespace {

constexpr CGFloat kSmallPageHeight = 250;
constexpr CGSize kDefaultPictureSize { 82, 74 };
constexpr double kSecondsPerFrame = 0.1;

}

StatusView::StatusView(const CGRect& frame)
    : UIView(frame)
    , m_containerView(std::make_shared<UIView>())
    , m_tipImageView(std::make_shared<UIImageView>())
    , m_tipLabel(std::make_shared<UILabel>())
{
    setBackgroundColor(UIColor::clearColor());
    // With touches off for the container and all it holds, a tap on the picture or text lands on
    // the page itself.
    m_containerView->setUserInteractionEnabled(false);
    m_containerView->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    addSubview(m_containerView);

    m_tipImageView->setUserInteractionEnabled(false);
    m_containerView->addSubview(m_tipImageView);

    // Zero lifts the line limit, so a long message wraps within the label's frame.
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_tipLabel->setTextColor(*colorWithHexString("#797979"));
    m_tipLabel->setBackgroundColor(UIColor::clearColor());
    m_containerView->addSubview(m_tipLabel);

    // Places the parts at once, so their frames are valid before the first layout pass.
    layoutPage();
}

std::vector<std::shared_ptr<UIImage>> StatusView::imagesNamed(const std::vector<std::string>& names)
{
    std::vector<std::shared_ptr<UIImage>> images;
    for (const auto& name : names) {
        // Skipping missing pictures keeps nulls out of the list but shortens it, and the length
        // later decides between a still and an animation: two names with one picture found give a
        // still.
        if (auto image = UIImage::imageNamed(name))
            images.push_back(std::move(image));
    }
    return images;
}

std::vector<std::string> StatusView::frameNames(const std::string& prefix, int count)
{
    std::vector<std::string> names;
    // Numbering starts at 1, and a count of 0 or less gives no names.
    for (int frame = 1; frame <= count; ++frame)
        names.push_back(prefix + std::to_string(frame));
    return names;
}

std::vector<std::shared_ptr<UIImage>> StatusView::loadingImages()
{
    return imagesNamed(frameNames("loadState", 9));
}

void StatusView::layoutSubviews()
{
    UIView::layoutSubviews();
    layoutPage();
}

void StatusView::layoutPage()
{
    CGFloat width = bounds().size.width;
    CGFloat height = bounds().size.height;
    bool small = height < kSmallPageHeight;

    CGFloat containerHeight = small ? 100 : 180;
    // A page 600 high puts the 180 container at y 210; one 200 high puts the 100 container at y
    // 50.
    m_containerView->setFrame(CGRectMake(0, (height - containerHeight) / 2, width, containerHeight));

    // The default applies only when both sides are 0; a size with just one side at 0 is used as
    // given.
    CGSize picture = (m_preferredSize.width == 0 && m_preferredSize.height == 0) ? kDefaultPictureSize : m_preferredSize;
    if (small) {
        // The reduction also applies to a size set by the caller; the default 82 x 74 becomes
        // about 54.7 x 49.3.
        picture.height /= 1.5;
        picture.width /= 1.5;
    }
    CGRect pictureFrame = CGRectMake((width - picture.width) / 2, 5, picture.width, picture.height);
    m_tipImageView->setFrame(pictureFrame);

    CGFloat pictureBottom = CGRectGetMaxY(pictureFrame);
    CGRect labelFrame = CGRectMake(15 + m_labelOffset.horizontal, 0, width - 30, 60);
    // With the default picture on a tall page the text starts at 5 + 74 = 79; without a picture it
    // moves up to 5, into the picture's place. The vertical offset is added in both cases.
    labelFrame.origin.y = (hasPicture() ? pictureBottom : pictureFrame.origin.y) + m_labelOffset.vertical;
    UIFont font = UIFont::systemFontOfSize(15);
    if (small) {
        // Small pages drop the vertical offset but keep the horizontal one, and the text stays
        // below the picture's space even when there is no picture. With the default size it runs
        // from about 54.3 to 90.3, inside the container's 100.
        labelFrame.origin.y = pictureBottom;
        labelFrame.size.height = 36;
        font = UIFont::systemFontOfSize(12);
    }
    m_tipLabel->setFont(font);
    m_tipLabel->setFrame(labelFrame);
}

bool StatusView::hasPicture() const
{
    // Both places must be checked, because a single image is stored as the still and several as
    // animation frames.
    return m_tipImageView->image() || !m_tipImageView->animationImages().empty();
}

void StatusView::setLabelOffset(UIOffset offset)
{
    m_labelOffset = offset;
    setNeedsLayout();
}

void StatusView::setTipImages_withTipMessage(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message)
{
    // A duration of 0 asks for the default pace, and a zero size for the default picture size.
    setTipImages_duration_size_withTipMessage(images, 0, CGSizeZero, message);
}

void StatusView::setTipImages_size_withTipMessage(const std::vector<std::shared_ptr<UIImage>>& images, CGSize size, const std::string& message)
{
    setTipImages_duration_size_withTipMessage(images, 0, size, message);
}

void StatusView::setTipImages_duration_size_withTipMessage(const std::vector<std::shared_ptr<UIImage>>& images, double duration, CGSize size,
    const std::string& message)
{
    if (images.size() == 1) {
        m_tipImageView->setImage(images.front());
        // The still and the frames exclude each other, so each branch clears the one it does not
        // use; otherwise content from an earlier call would remain.
        m_tipImageView->setAnimationImages({});
    } else if (images.size() >= 2) {
        m_tipImageView->setImage(nullptr);
        m_tipImageView->setAnimationImages(images);
        // Without a given duration, nine frames take 9 x 0.1 = 0.9 s a round, so the pace is the
        // same for any number of frames.
        m_tipImageView->setAnimationDuration(duration > 0 ? duration : static_cast<double>(images.size()) * kSecondsPerFrame);
    } else {
        m_tipImageView->setImage(nullptr);
        m_tipImageView->setAnimationImages({});
    }
    m_tipLabel->setText(message);
    m_preferredSize = size;
    // Picture, size and message all affect the frames, which are worked out again in the next
    // layout pass, not here.
    setNeedsLayout();
}

void StatusView::startLoading()
{
    // Repeated calls leave a running animation alone.
    if (!m_tipImageView->isAnimating())
        m_tipImageView->startAnimating();
}

void StatusView::stopLoading()
{
    // The preferred size and label offset are kept; only what is shown is cleared.
    m_tipImageView->stopAnimating();
    m_tipImageView->setImage(nullptr);
    m_tipImageView->setAnimationImages({});
    m_tipLabel->setText("");
}

bool StatusView::isAnimating() const
{
    return m_tipImageView->isAnimating();
}

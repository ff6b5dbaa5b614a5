/*
 * Shows a picture code on a card over a dimmed screen, where the user answers by tapping tiles and
 * the tile positions, not any text, go to the delegate. The card starts in its loading state;
 * setVcodeImage then cuts the supplied picture into a prompt strip and nine tiles, or shows the
 * failed state when given null. m_answerIndexes keeps the picks in order and decides which answer
 * box is filled or emptied next. presentAnimation brings the card in, and every way out goes
 * through leaveTo, which tells the delegate, lets go of it and removes the view.
 */
#include "Controller/Gift/VcodeView.h"

#include "UIHelper/StatusView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A pan must travel more than this along its deciding axis to close the card; at exactly 40 the
// card stays.
constexpr CGFloat kLeaveDistance = 40;

UIColor borderGrey()
{
    return colorWithHexString("#cacaca").value_or(UIColor::grayColor());
}

// The part of the picture inside the rectangle (pixels at scale 1).
std::shared_ptr<UIImage> cut(const std::shared_ptr<UIImage>& picture, const CGRect& rect)
{
    CGSize size = picture->size();
    // Only the right and bottom edges are tested, so callers must pass origins of zero or more. A
    // rectangle that ends exactly on an edge is accepted.
    if (rect.origin.x + rect.size.width > size.width || rect.origin.y + rect.size.height > size.height)
        return nullptr;
    // The picture is drawn in a view of its own size, so the rectangle's coordinates match the
    // picture's without scaling.
    UIImageView whole(CGRectMake(0, 0, size.width, size.height));
    whole.setImage(picture);
    return imageWithView_andFrame(whole, rect);
}

} // namespace

std::shared_ptr<VcodeView> VcodeView::loadFromXib()
{
    return std::make_shared<VcodeView>(UIScreen::mainScreen().bounds());
}

VcodeView::VcodeView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    m_containerView = std::make_shared<UIView>(
        CGRectMake((frame.size.width - kCardWidth) / 2, (frame.size.height - kCardHeight) / 2, kCardWidth, kCardHeight));
    m_containerView->setBackgroundColor(UIColor::whiteColor());
    m_containerView->setCornerRadius(4);
    m_contentView = std::make_shared<UIView>(m_containerView->bounds());
    m_promptLabel = std::make_shared<UILabel>(CGRectMake(20, 14, 240, 36));
    m_promptLabel->setNumberOfLines(2);
    m_promptLabel->setFont(UIFont::systemFontOfSize(12));
    m_promptLabel->setText("点击框内文字输入上图中中文或拼音对应文字");
    m_codeImageView = std::make_shared<UIImageView>(CGRectMake(68, 108, 144, 36));
    m_codeImageView->setBorderWidth(1);
    m_codeImageView->setBorderColor(borderGrey());
    m_deleteButton = std::make_shared<UIButton>(CGRectMake(215, 60, 45, 35));
    m_deleteButton->setTitle_forState(std::string("删除"), UIControlStateNormal);
    m_deleteButton->setTitleColor_forState(UIColor::grayColor(), UIControlStateNormal);
    // The closures capture a plain this: the view owns its buttons and recognisers, so a shared
    // pointer in them would form a cycle and keep the view alive.
    m_deleteButton->addTarget_action_forControlEvents(this, [this](UIControl&) { deleteButtonPressed(); }, UIControlEventTouchUpInside);
    m_retryButton = std::make_shared<UIButton>(CGRectMake(215, 108, 55, 36));
    m_retryButton->setTitle_forState(std::string("换一张"), UIControlStateNormal);
    m_retryButton->setTitleColor_forState(colorWithHexString("#26a733").value_or(UIColor::greenColor()), UIControlStateNormal);
    m_retryButton->addTarget_action_forControlEvents(this, [this](UIControl&) { retryButtonPressed(); }, UIControlEventTouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_promptLabel, m_codeImageView, m_deleteButton, m_retryButton })
        m_contentView->addSubview(view);
    // Tiles are numbered row by row from 0. Tile 5 is column 2, row 1, so its button sits at x 48
    // + 136 = 184, y 192 + 58 = 250. The same number indexes m_choiceCodeImages.
    for (long tile = 0; tile < 9; ++tile) {
        auto button = std::make_shared<UIButton>(CGRectMake(48 + 68 * static_cast<CGFloat>(tile % 3), 192 + 58 * static_cast<CGFloat>(tile / 3), 45, 45));
        button->setTag(tile);
        button->setBorderWidth(1);
        button->setBorderColor(borderGrey());
        button->addTarget_action_forControlEvents(this, [this, tile](UIControl&) { choiceBoxButtonPressed(tile); }, UIControlEventTouchUpInside);
        m_contentView->addSubview(button);
        m_choiceBoxButtons[static_cast<size_t>(tile)] = button;
    }
    // There are four positions, so kAnswerLength must not exceed 4 without adding more here.
    const CGFloat answerX[] = { 25, 72, 119, 166 };
    for (size_t box = 0; box < kAnswerLength; ++box) {
        auto answer = std::make_shared<UIImageView>(CGRectMake(answerX[box], 60, 35, 35));
        answer->setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0.94));
        answer->setBorderWidth(1);
        answer->setBorderColor(borderGrey());
        m_contentView->addSubview(answer);
        m_answerBoxImageViews[box] = answer;
    }
    m_contentView->setHidden(true);
    m_containerView->addSubview(m_contentView);
    m_loadingView = std::make_shared<StatusView>(m_containerView->bounds());
    m_retryTap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { retryButtonPressed(); });
    m_loadingView->addGestureRecognizer(m_retryTap);
    m_containerView->addSubview(m_loadingView);
    addSubview(m_containerView);
    // Both gestures share dismiss, which tells them apart by pointer. Their delegates are set
    // later, in presentAnimation, because no shared pointer to this view is available while its
    // constructor runs.
    m_tapGestureRecognizer = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& gesture) { dismiss(&gesture); });
    m_panGestureRecognizer = std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer& gesture) { dismiss(&gesture); });
    addGestureRecognizer(m_tapGestureRecognizer);
    addGestureRecognizer(m_panGestureRecognizer);
    startLoadingViewAnimationAndShow();
}

// Writes the column and then the row, four digits each: tile 5 gives "00020001". The buffer has
// room for two full 64-bit values of up to 20 characters and the terminator.
std::string VcodeView::codeForTile(long tile)
{
    char code[48];
    std::snprintf(code, sizeof code, "%04ld%04ld", tile % 3, tile / 3);
    return code;
}

bool VcodeView::retryTapEnabled() const
{
    return m_retryTap->isEnabled();
}

void VcodeView::startLoadingViewAnimationAndShow()
{
    // The tap is off while loading, so it cannot ask for another picture before this one has
    // arrived or failed.
    m_retryTap->setEnabled(false);
    m_loadingView->setHidden(false);
    m_loadingView->setTipImages_withTipMessage(StatusView::imagesNamed(StatusView::frameNames("load", 4)), "正在加载验证码...");
    m_loadingView->startLoading();
}

void VcodeView::stopLoadingViewAnimationAndHide()
{
    m_loadingView->stopLoading();
    m_loadingView->setHidden(true);
}

// Reuses the loading view with other frames, which is why startLoading is called for a failure
// too: it plays them. The tap enabled here leads to retryButtonPressed.
void VcodeView::setLoadingViewFailedAndEnableGesture()
{
    m_contentView->setHidden(true);
    m_loadingView->setHidden(false);
    m_loadingView->setTipImages_withTipMessage(StatusView::imagesNamed(StatusView::frameNames("fail_gif_", 7)), "加载验证码失败，点击重新加载");
    m_loadingView->startLoading();
    m_retryTap->setEnabled(true);
}

// The tile buttons keep their old pictures until setVcodeImage replaces them, so the content
// should be hidden when this runs, as retryButtonPressed does.
void VcodeView::clearInputAndChoiceCodeImages()
{
    for (const auto& answer : m_answerBoxImageViews)
        answer->setImage(nullptr);
    m_answerIndexes.clear();
    for (auto& image : m_choiceCodeImages)
        image.reset();
}

// Picks made on an earlier picture are not cleared here, so clearInputAndChoiceCodeImages has to
// run before a replacement arrives, as it does in retryButtonPressed.
void VcodeView::setVcodeImage(const std::shared_ptr<UIImage>& image)
{
    m_vcodeImage = image;
    if (!image) {
        setLoadingViewFailedAndEnableGesture();
        return;
    }
    m_codeImageView->setImage(cut(image, CGRectMake(0, 0, 144, 36)));
    auto pressedBackground = imageWithColor_andSize(UIColor::colorWithWhite_alpha(245 / 255.0, 1), CGSizeMake(96, 96));
    for (size_t tile = 0; tile < 9; ++tile) {
        // Below the 36-pixel prompt strip the tiles lie on a 48-pixel grid, of which 45 are cut.
        // Tile 5 starts at x 96, y 36 + 48 = 84. All nine fit only if the picture is at least 141
        // wide and 177 high.
        auto piece = cut(image, CGRectMake(48 * static_cast<CGFloat>(tile % 3), 36 + 48 * static_cast<CGFloat>(tile / 3), 45, 45));
        m_choiceCodeImages[tile] = piece;
        auto& button = m_choiceBoxButtons[tile];
        // A tile that falls outside the picture is hidden, so it cannot be picked without an
        // image.
        button->setHidden(!piece);
        if (!piece)
            continue;
        button->setImage_forState(piece, UIControlStateNormal);
        button->setImage_forState(imageWithForegroundImage_andBackgroupImage(piece, pressedBackground), UIControlStateHighlighted);
    }
    stopLoadingViewAnimationAndHide();
    m_contentView->setHidden(false);
}

void VcodeView::choiceBoxButtonPressed(long tag)
{
    if (m_answerIndexes.size() >= kAnswerLength || tag < 0 || tag > 8)
        return;
    // The count before the push is the index of the first empty box. The same tile may be picked
    // more than once.
    m_answerBoxImageViews[m_answerIndexes.size()]->setImage(m_choiceCodeImages[static_cast<size_t>(tag)]);
    m_answerIndexes.push_back(tag);
    if (m_answerIndexes.size() < kAnswerLength)
        return;
    // The codes are joined in the order of tapping: tile 5 and then tile 0 begin
    // "0002000100000000". Once full, further taps are ignored until a pick is deleted, and filling
    // the last box again reports again.
    std::string code;
    for (long tile : m_answerIndexes)
        code += codeForTile(tile);
    if (auto listener = delegate())
        listener->vcodeView_didFilledUpWithCode(this, code);
}

void VcodeView::deleteButtonPressed()
{
    if (m_answerIndexes.empty())
        return;
    // Popping first makes the new size the index of the box to clear: with three picks the size
    // becomes 2, and box 2 is emptied.
    m_answerIndexes.pop_back();
    m_answerBoxImageViews[m_answerIndexes.size()]->setImage(nullptr);
}

// Serves both the retry button and the tap on the failed panel. The delegate is told last, because
// it may supply a picture at once, and the loading state set afterwards would cover it.
void VcodeView::retryButtonPressed()
{
    m_contentView->setHidden(true);
    clearInputAndChoiceCodeImages();
    startLoadingViewAnimationAndShow();
    if (auto listener = delegate())
        listener->vcodeViewDidPressRetryButton(*this);
}

void VcodeView::presentAnimation()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    setAlpha(0);
    // The card starts just below the screen, its centre half a card height past the bottom edge,
    // and slides to the middle while the view fades in.
    m_containerView->setCenter(CGPointMake(screen.size.width / 2, screen.size.height + kCardHeight / 2));
    auto self = std::static_pointer_cast<VcodeView>(sharedView());
    m_tapGestureRecognizer->setDelegate(self);
    m_panGestureRecognizer->setDelegate(self);
    UIView::animateWithDuration_animations(0.3, [self] { self->setAlpha(1); });
    UIView::animateWithDuration_animations(0.4, [self, screen] {
        self->m_containerView->setCenter(CGPointMake(screen.size.width / 2, screen.size.height / 2));
    });
}

// Without this a tap on a tile or button could also close the card. The touch is taken in the
// card's own coordinates, so it is compared with bounds, not frame. The pan accepts touches
// anywhere.
bool VcodeView::gestureRecognizer_shouldReceiveTouch(UIGestureRecognizer& recognizer, const UITouch& touch)
{
    if (&recognizer != m_tapGestureRecognizer.get())
        return true;
    return !CGRectContainsPoint(m_containerView->bounds(), touch.locationInView(m_containerView.get()));
}

void VcodeView::dismiss(UIGestureRecognizer* gesture)
{
    CGRect screen = UIScreen::mainScreen().bounds();
    CGPoint center = m_containerView->center();
    CGPoint down = CGPointMake(center.x, screen.size.height + kCardHeight / 2);
    // A null gesture or the tap closes downwards at once; only the pan goes on to choose a
    // direction.
    if (!gesture || gesture != m_panGestureRecognizer.get()) {
        leaveTo(down);
        return;
    }
    // Only the start and end points count, so the card does not follow the finger, and a pan that
    // ends in another state, such as cancelled, leaves it in place.
    if (gesture->state() == UIGestureRecognizerState::Began) {
        m_panGestureStartTouchPoint = gesture->locationInView(this);
        return;
    }
    if (gesture->state() != UIGestureRecognizerState::Ended)
        return;
    CGPoint end = gesture->locationInView(this);
    CGFloat dx = end.x - m_panGestureStartTouchPoint.x;
    CGFloat dy = end.y - m_panGestureStartTouchPoint.y;
    // Sideways wins only when it is strictly the longer movement: 60 right and 50 down leaves to
    // the right, 50 and 50 leaves downwards, and 30 right with 10 down stays.
    if (std::abs(dx) > std::abs(dy) && dx > kLeaveDistance)
        leaveTo(CGPointMake(screen.size.width + kCardWidth / 2, center.y));
    else if (std::abs(dx) > std::abs(dy) && dx < -kLeaveDistance)
        leaveTo(CGPointMake(-kCardWidth + kCardWidth / 2, center.y));
    else if (dy > kLeaveDistance)
        leaveTo(down);
    else if (dy < -kLeaveDistance)
        leaveTo(CGPointMake(center.x, -kCardHeight + kCardHeight / 2));
}

void VcodeView::leaveTo(CGPoint center)
{
    // The delegate is told and then dropped, so a second gesture or a tile tap during the
    // animation no longer reaches it. The captured self keeps the view alive until the completion
    // removes it.
    if (auto listener = delegate())
        listener->vcodeViewWillDisappear(*this);
    m_delegate.reset();
    auto self = std::static_pointer_cast<VcodeView>(sharedView());
    UIView::animateWithDuration_animations_completion(0.4, [self, center] {
        self->m_containerView->setCenter(center);
        self->setAlpha(0);
    }, [self](bool) { self->removeFromSuperview(); });
}

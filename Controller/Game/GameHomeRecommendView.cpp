/*
 * Lays out a game card in code for a 320-point width and stretches it to the screen. The
 * constructor sets the design frames, awakeFromNib styles and scales them, and loadFromXib runs
 * both. setGame then fills in the texts and the download button and asks for the picture; when
 * that arrives it becomes the icon and, blurred, a backdrop that fades in over the default one.
 */
#include "Controller/Game/GameHomeRecommendView.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Model/Game/Game.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIImage+Blur.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <numbers>

namespace {

CGFloat screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<UILabel> makeLabel(CGFloat fontSize, const UIColor& color)
{
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

} // namespace

std::shared_ptr<GameHomeRecommendView> GameHomeRecommendView::loadFromXib()
{
    // Owned by a shared_ptr from the start, which setGame's shared_from_this needs.
    auto view = std::make_shared<GameHomeRecommendView>();
    view->awakeFromNib();
    return view;
}

GameHomeRecommendView::GameHomeRecommendView()
    : UIView(CGRectMake(0, 0, kDesignWidth, 125))
{
    // Cuts off the ends of the corner ribbon, which starts at x -18 and is later turned.
    setClipsToBounds(true);
    m_defaultBackgroundView = std::make_shared<UIImageView>(CGRectMake(0, 0, kDesignWidth, 125));
    m_defaultBackgroundView->setImage(UIImage::imageNamed("game_home_recommend_bk"));
    m_backgroundView = std::make_shared<UIImageView>(CGRectMake(0, 0, kDesignWidth, 125));
    m_backgroundLine = std::make_shared<UIImageView>(CGRectMake(40, 62, 280, 63));
    m_backgroundLine->setImage(UIImage::imageNamed("game_home_recommend_line"));
    m_icon = std::make_shared<UIImageView>(CGRectMake(15, 26, 73, 73));
    m_icon->setImage(UIImage::imageNamed("placeholder-feature"));
    m_nameLabel = makeLabel(16, UIColor::whiteColor());
    m_nameLabel->setFrame(CGRectMake(98, 30, 153, 20));
    m_descriptionLabel = makeLabel(12, UIColor::colorWithWhite_alpha(0.9, 1));
    m_descriptionLabel->setFrame(CGRectMake(98, 54, 153, 16));
    m_sizeLabel = makeLabel(11, UIColor::colorWithWhite_alpha(0.9, 1));
    m_sizeLabel->setTextAlignment(NSTextAlignment::Right);
    m_sizeLabel->setFrame(CGRectMake(253, 30, 60, 14));
    m_downloadButton = std::make_shared<QGDownloadButton>(CGRectMake(253, 84, 60, 24));
    m_jiaobiao = makeLabel(10, UIColor::whiteColor());
    m_jiaobiao->setText("今日推荐");
    m_jiaobiao->setTextAlignment(NSTextAlignment::Center);
    m_jiaobiao->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(238 / 255.0, 99 / 255.0, 58 / 255.0, 1));
    m_jiaobiao->setFrame(CGRectMake(-18, 10, 72, 14));
    // The order is the stacking: the default backdrop lies under the downloaded one, the ribbon on
    // top.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_defaultBackgroundView, m_backgroundView, m_backgroundLine, m_icon,
             m_nameLabel, m_descriptionLabel, m_sizeLabel, m_downloadButton, m_jiaobiao })
        addSubview(view);
}

GameHomeRecommendView::~GameHomeRecommendView()
{
    // shared_from_this cannot be used in a destructor, so the delegate is named by its raw
    // pointer.
    KVWebImageManager::sharedManager()->cancelForDelegate(this);
}

void GameHomeRecommendView::awakeFromNib()
{
    m_icon->setBorderColor(UIColor::whiteColor());
    m_icon->setBorderWidth(5);
    m_icon->setCornerRadius(20);
    m_icon->setClipsToBounds(true);
    // Turns the label 45 degrees anticlockwise about its centre at (18, 17), so its frame has to
    // be set before this.
    m_jiaobiao->setTransform(CGAffineTransformMakeRotation(-std::numbers::pi / 4));
    m_downloadButton->setSmallStyle();
    match_w_h(*m_backgroundView, 320, 125);
    match_w_h(*m_defaultBackgroundView, 320, 125);
    match_w_h(*m_backgroundLine, 280, 63);
    match_w_h(*m_icon, 73, 73);
    match_w_h(*m_nameLabel, 153, 0);
    match_w_h(*m_descriptionLabel, 153, 0);
    CGFloat width = screenWidth();
    setFrame(CGRectMake(0, 0, width, m_backgroundView->frame().size.height));
    // Scaling keeps each left edge, so the parts are moved afterwards, from their final widths. At
    // 375 points the icon is about 85.5 wide and ends at 100.5, so the texts start at 110.5; at
    // 320 the sums give back the design's 98 and 253.
    auto moveLeft = [](UIView& view, CGFloat left) {
        CGRect frame = view.frame();
        frame.origin.x = left;
        view.setFrame(frame);
    };
    moveLeft(*m_backgroundLine, width - m_backgroundLine->frame().size.width);
    moveLeft(*m_nameLabel, CGRectGetMaxX(m_icon->frame()) + 10);
    moveLeft(*m_descriptionLabel, CGRectGetMaxX(m_icon->frame()) + 10);
    moveLeft(*m_sizeLabel, width - m_sizeLabel->frame().size.width - 7);
    moveLeft(*m_downloadButton, width - m_downloadButton->frame().size.width - 7);
}

// Multiplies design sizes rather than the current ones, so a second call gives the same result. A
// side given as 0 stays as it is.
void GameHomeRecommendView::match_w_h(UIView& view, double width, double height)
{
    CGFloat scale = screenWidth() / kDesignWidth;
    CGRect frame = view.frame();
    if (width > 0)
        frame.size.width = scale * width;
    if (height > 0)
        frame.size.height = scale * height;
    view.setFrame(frame);
}

void GameHomeRecommendView::setGame(const std::shared_ptr<Game>& game)
{
    if (!game)
        return;
    m_nameLabel->setText(game->gameName);
    m_sizeLabel->setText(game->gameSize);
    m_descriptionLabel->setText(game->introduce);
    // Without an address no request goes out, and a new card keeps its placeholder icon and
    // default backdrop.
    if (auto address = trimString(game->pic)) {
        KVWebImageManager::sharedManager()->downloadWithURL_delegate(*address,
            std::dynamic_pointer_cast<KVWebImageManagerDelegate>(shared_from_this()));
    }
    m_downloadButton->setModel(game);
}

void GameHomeRecommendView::webImageManager_didFinishWithImage(KVWebImageManager&, const std::shared_ptr<UIImage>& image)
{
    m_icon->setImage(image);
    CGFloat side = m_backgroundView->frame().size.width;
    auto blurred = blurredImage(image, CGSizeMake(side, side), 10);
    if (!blurred)
        return;
    // A temporary canvas that never joins the view tree; the strip from y 90 to 230 of the blurred
    // square becomes the backdrop.
    UIImageView square(CGRectMake(0, 0, side, side));
    square.setImage(blurred);
    // Start values for the fade below, set outside the animation so that they apply at once.
    m_backgroundView->setAlpha(0);
    m_defaultBackgroundView->setAlpha(1);
    m_backgroundView->setImage(imageWithView_andFrame(square, CGRectMake(0, 90, side, 140)));
    // The copies keep both image views alive for the animation without holding the card.
    auto shown = m_backgroundView;
    auto fallback = m_defaultBackgroundView;
    UIView::animateWithDuration_animations(0.5, [shown, fallback] {
        fallback->setAlpha(0);
        shown->setAlpha(1);
    });
}

void GameHomeRecommendView::webImageManager_didFailWithError(KVWebImageManager&, const std::optional<NSError>&)
{
    // Only the icon is reset; the backdrop is left as it was.
    m_icon->setImage(UIImage::imageNamed("placeholder-feature"));
}

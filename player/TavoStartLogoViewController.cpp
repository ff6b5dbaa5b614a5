/*
 * Builds the loading screen from views that are made on first use and placed by hand at every
 * layout pass. loadView makes the black root, viewDidLoad stacks background, logo and animation in
 * that order, so the later ones lie on top, and viewDidLayoutSubviews works out the frames.
 * Whichever of these asks first creates a view through its accessor, and the others get the same
 * object.
 */
#include "player/TavoStartLogoViewController.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"

#include <cmath>

namespace {

// The design, in pixels.
constexpr double designWidth = 720;
constexpr double designHeight = 400;
constexpr double logoWidth = 268;
constexpr double logoHeight = 94;
constexpr double logoTop = 120;
constexpr double loadingSide = 52;
constexpr double loadingTop = 223;

}

void TavoStartLogoViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::blackColor());
    root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(root);
}

void TavoStartLogoViewController::viewDidLoad()
{
    view()->addSubview(bgImageView());
    view()->addSubview(logoImageView());
    view()->addSubview(loadingGifImageView());
    // The accessor has already given the view its pictures and duration, which the animation needs
    // before it starts.
    loadingGifImageView()->startAnimating();
}

const std::shared_ptr<UIImageView>& TavoStartLogoViewController::bgImageView()
{
    if (!m_bgImageView)
        m_bgImageView = std::make_shared<UIImageView>(UIImage::imageNamed("tavo_logo_bg"));
    return m_bgImageView;
}

const std::shared_ptr<UIImageView>& TavoStartLogoViewController::logoImageView()
{
    if (!m_logoImageView)
        m_logoImageView = std::make_shared<UIImageView>(UIImage::imageNamed("tavo_logo"));
    return m_logoImageView;
}

const std::shared_ptr<UIImageView>& TavoStartLogoViewController::loadingGifImageView()
{
    if (!m_loadingGifImageView) {
        m_loadingGifImageView = std::make_shared<UIImageView>();
        std::vector<std::shared_ptr<UIImage>> frames;
        for (int frame = 1; frame <= 6; ++frame)
            frames.push_back(UIImage::imageNamed("tavo_loading_" + std::to_string(frame)));
        m_loadingGifImageView->setAnimationImages(std::move(frames));
        // The time of one round: six pictures in 0.6 seconds, a tenth of a second each.
        m_loadingGifImageView->setAnimationDuration(0.6);
    }
    return m_loadingGifImageView;
}

// Wider than the design, the height sets the scale and the logo is centred;
// otherwise the width does and the design is centred from top to bottom.
void TavoStartLogoViewController::viewDidLayoutSubviews()
{
    // The sums run in whole device pixels, so 375 points at scale 3 count as 1125, and inPoints
    // divides by the scale again at the end.
    double s = UIScreen::mainScreen().scale();
    double width = std::floor(view()->bounds().size.width * s);
    double height = std::floor(view()->bounds().size.height * s);
    // A view without a size yet keeps its frames until a later pass.
    if (width == 0 || height == 0)
        return;
    CGRect logo;
    CGRect loading;
    // Compares width / height with 720 / 400 without dividing. A 1440 x 1000 view takes the second
    // branch, as 720000 is not below 576000: f is 2, g is (1000 - 800) / 2 = 100, and the logo's
    // top lies at 100 + 240 = 340.
    if (height * designWidth < width * designHeight) {
        double f = height / designHeight;
        logo = CGRectMake((width - logoWidth * f) / 2, logoTop * f, logoWidth * f, logoHeight * f);
        loading = CGRectMake((width - loadingSide * f) / 2, loadingTop * f, loadingSide * f, loadingSide * f);
    } else {
        double f = width / designWidth;
        double g = (height - designHeight * f) / 2;
        logo = CGRectMake((designWidth - logoWidth) / 2 * f, g + logoTop * f, logoWidth * f, logoHeight * f);
        loading = CGRectMake((designWidth - loadingSide) / 2 * f, g + loadingTop * f, loadingSide * f, loadingSide * f);
    }
    auto inPoints = [s](const CGRect& pixels) { return CGRectMake(pixels.origin.x / s, pixels.origin.y / s, pixels.size.width / s, pixels.size.height / s); };
    bgImageView()->setFrame(inPoints(CGRectMake(0, 0, width, height)));
    logoImageView()->setFrame(inPoints(logo));
    loadingGifImageView()->setFrame(inPoints(loading));
}

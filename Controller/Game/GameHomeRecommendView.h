#pragma once

#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>

class Game;
class QGDownloadButton;
class UIImageView;
class UILabel;

// The games home carousel's page of the day's featured game: a banner
// blurred from the game's icon over a default banner, the icon in a white
// ring, name, size, a one-line introduction and the download button. Sizes
// are drawn for a 320-point screen and scale with the screen's width.
// Main thread.
class GameHomeRecommendView : public UIView, public KVWebImageManagerDelegate {
public:
    static constexpr CGFloat kDesignWidth = 320;

    // A prepared page, as the carousel loads it for each reload.
    static std::shared_ptr<GameHomeRecommendView> loadFromXib();
    GameHomeRecommendView();
    ~GameHomeRecommendView() override;

    // Fills the page and asks for the icon; nothing for no game.
    void setGame(const std::shared_ptr<Game>& game);
    // Scales the view's width and height (design points, 0 to keep) by the
    // screen's width / 320.
    static void match_w_h(UIView& view, double width, double height);

    void webImageManager_didFinishWithImage(KVWebImageManager& manager, const std::shared_ptr<UIImage>& image) override;
    void webImageManager_didFailWithError(KVWebImageManager& manager, const std::optional<NSError>& error) override;

    const std::shared_ptr<UIImageView>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<UIImageView>& defaultBackgroundView() const { return m_defaultBackgroundView; }
    const std::shared_ptr<UIImageView>& backgroundLine() const { return m_backgroundLine; }
    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }
    const std::shared_ptr<QGDownloadButton>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<UILabel>& sizeLabel() const { return m_sizeLabel; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& descriptionLabel() const { return m_descriptionLabel; }
    const std::shared_ptr<UILabel>& jiaobiao() const { return m_jiaobiao; }

private:
    void awakeFromNib();

    std::shared_ptr<UIImageView> m_backgroundView;
    std::shared_ptr<UIImageView> m_defaultBackgroundView;
    std::shared_ptr<UIImageView> m_backgroundLine;
    std::shared_ptr<UIImageView> m_icon;
    std::shared_ptr<QGDownloadButton> m_downloadButton;
    std::shared_ptr<UILabel> m_sizeLabel;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_descriptionLabel;
    std::shared_ptr<UILabel> m_jiaobiao;
};

#pragma once

#include "Controller/Game/GameLabelDescription.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class Game;
class GameContentView;
class UIButton;
class UIImageView;
class UILabel;

// The game row of the rank lists, the phone and PC game lists and search:
// an icon, a download button and a corner rank label as its only subviews;
// every text and small badge is drawn by its content view from `labels`
// and `images`, which the owner fills anew for each row before asking the
// content view to redraw.
class GameTableViewCell : public UITableViewCell {
public:
    explicit GameTableViewCell(const std::string& reuseIdentifier);

    static GameLabelDescription dicLabel_Color_font_frame_alignment(const std::string& title, const UIColor& color, CGFloat fontSize,
        const CGRect& frame, NSTextAlignment alignment);
    static GameLabelDescription dicLabel_Color_font_frame(const std::string& title, const UIColor& color, CGFloat fontSize, const CGRect& frame);
    static GameLabelDescription dicLabel_font_frame(const std::string& title, CGFloat fontSize, const CGRect& frame);

    // Title, look and enabled state of the download button from the game.
    void setButtonState(const Game& game);
    void changeButtonBackgroundImageDownloadButton(bool download);

    const std::shared_ptr<GameContentView>& drawContentView() const { return m_drawContentView; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UIButton>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<UILabel>& rankLabel() const { return m_rankLabel; }

    void drawRect(const CGRect& rect) override;

    GameRowImages images;
    std::vector<GameLabelDescription> labels;

private:
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<GameContentView> m_drawContentView;
    std::shared_ptr<UIButton> m_downloadButton;
    std::shared_ptr<UILabel> m_rankLabel;
};

#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class GameGiftListRequest;
class GiftList;
class LoadingView;
class PopGame;
class PopGameDetail;
class PopGameDetailRequest;
class UIButton;
class UIImageView;
class UILabel;

// The summary page of a PC game from a news ranking row: the game's
// picture over a blurred copy of it, its type, operator and introduction,
// and buttons to its news, videos, pictures and gifts. A summary younger
// than half an hour is shown from the archive without asking.
class PopGameDetailViewController : public BaseUIViewController, public RequestDelegate, public LoadingViewDelegate {
public:
    static constexpr double kFreshSeconds = 1800;

    PopGameDetailViewController();
    ~PopGameDetailViewController() override;
    static std::shared_ptr<PopGameDetailViewController> make(int32_t gameCode, std::string gameName);

    // The screen for a game's gifts: one gift's detail, or the game's gift
    // list for two or more; none without gifts.
    static std::shared_ptr<UIViewController> giftScreen(const GiftList& gifts, int32_t gameCode);

    void setPopGame(std::shared_ptr<PopGame> game) { m_popGame = std::move(game); }
    const std::shared_ptr<PopGame>& popGame() const { return m_popGame; }
    const std::shared_ptr<PopGameDetail>& popGameDetail() const { return m_popGameDetail; }
    void setPopGameDetail(std::shared_ptr<PopGameDetail> detail);
    void setGiftList(std::shared_ptr<GiftList> gifts);

    const std::shared_ptr<UIView>& detailUIView() const { return m_detailUIView; }
    const std::shared_ptr<UILabel>& gameTypeLabel() const { return m_gameTypeLabel; }
    const std::shared_ptr<UILabel>& gameIntroduceLabel() const { return m_gameIntroduceLabel; }
    const std::shared_ptr<UIButton>& newsButton() const { return m_newsButton; }
    const std::shared_ptr<UIButton>& videoButton() const { return m_videoButton; }
    const std::shared_ptr<UIButton>& pictureButton() const { return m_pictureButton; }
    const std::shared_ptr<UIButton>& giftButton() const { return m_giftButton; }
    const std::shared_ptr<LoadingView>& loadingView() const { return m_loadingView; }

    void loadView() override;
    void viewDidLoad() override;

    void btnNewsPressed();
    void btnVideoPressed();
    void btnPicturePressed();
    void btnGiftPressed();

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void refreshButtonClicked(LoadingView& view) override;
    bool respondsToSelector(std::string_view selector) const override;

private:
    int32_t gameCode() const;
    const std::shared_ptr<PopGameDetailRequest>& popGameDetailRequest();
    void showLoading();
    void removeLoading();
    void push(const std::shared_ptr<UIViewController>& screen);
    std::shared_ptr<UIButton> makeButton(const char* title, double x, void (PopGameDetailViewController::*action)());

    std::shared_ptr<PopGame> m_popGame;
    std::shared_ptr<PopGameDetail> m_popGameDetail;
    std::shared_ptr<GiftList> m_giftList;
    std::shared_ptr<PopGameDetailRequest> m_popGameDetailRequest;
    std::shared_ptr<GameGiftListRequest> m_gameGiftListRequest;
    std::shared_ptr<LoadingView> m_loadingView;
    std::shared_ptr<UIView> m_detailUIView;
    std::shared_ptr<UIImageView> m_topBackgroundImageView;
    std::shared_ptr<UIImageView> m_gameLogoImageView;
    std::shared_ptr<UILabel> m_gameTypeLabel;
    std::shared_ptr<UILabel> m_gameDeveloperLabel;
    std::shared_ptr<UILabel> m_gameIntroduceLabel;
    std::shared_ptr<UIButton> m_newsButton;
    std::shared_ptr<UIButton> m_videoButton;
    std::shared_ptr<UIButton> m_pictureButton;
    std::shared_ptr<UIButton> m_giftButton;
};

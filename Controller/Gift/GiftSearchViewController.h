/*
 * Declares the search screen and the delegate roles it takes on: segment changes, keywords from
 * the box, questions and selections from the result list, and answers from the server. The chosen
 * segment index is the state they share: it decides the game type sent, the wording shown and the
 * request string built. The views are made in loadView and viewDidLoad, so their accessors return
 * null before that, and the result list only comes with the first search.
 */
#pragma once

#include "Controller/Gift/GiftListViewDelegate.h"
#include "Controller/Search/SearchBoxDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class CustomSegmentedControl;
class GiftListView;
class GiftSearchBoxViewController;
class GiftUpdateCountRequest;
class UILabel;

// The gift search of the gift centre: a keyword among the mobile-game
// ("手游") or PC-game ("端游") gifts, today's gift figures of the kind, and
// the way to the gift box.
class GiftSearchViewController : public BaseUIViewController, public CustomSegmentedControlDelegate, public SearchBoxDelegate,
                                 public GiftListViewDelegate, public RequestDelegate {
public:
    static constexpr CGFloat kSearchAreaHeight = 45;
    static constexpr CGFloat kCountLabelHeight = 36;
    static constexpr const char* kPageName = "搜索页-礼包内";

    GiftSearchViewController();
    ~GiftSearchViewController() override;

    long segmentedControlTitleSelectedIndex() const { return m_segmentedControlTitleSelectedIndex; }
    // Only stores the index; viewDidLoad passes it to the control, so a value set before the view
    // loads shows up there.
    void setSegmentedControlTitleSelectedIndex(long index) { m_segmentedControlTitleSelectedIndex = index; }
    const std::shared_ptr<GiftSearchBoxViewController>& searchBoxViewController() const { return m_searchBoxViewController; }
    const std::string& searchRequestString() const { return m_searchRequestString; }
    const std::shared_ptr<UILabel>& countLabel() const { return m_countLabel; }
    const std::shared_ptr<GiftListView>& resultView() const { return m_resultView; }
    const std::shared_ptr<CustomSegmentedControl>& titleControl() const { return m_segmentedControl; }
    // The gift API's game type of the chosen kind: 2 mobile, 1 PC.
    int64_t gameType() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void searchWithKeyword_boxViewController(const std::string& keyword, SearchBoxViewController& box) override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    std::optional<std::string> interfaceStringForGiftListView(GiftListView& list) override;
    int64_t gameTypeForGiftListView(GiftListView& list) override;
    void giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long index) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    // The figures are optional: on failure the text put up by showPrompt stays.
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    void personalButtonTapped();
    void loadSearchResultTableViewWithInterfaceString(const std::string& interface);

private:
    std::shared_ptr<GiftSearchViewController> self();
    const char* kindWord() const;
    void showPrompt();
    void requestCounts();
    void search(const std::string& keyword);
    void pushGiftBox();
    std::shared_ptr<UIViewController> screenBeneath();

    // 0 is mobile games and 1 PC games, the order of the titles set in viewDidLoad.
    long m_segmentedControlTitleSelectedIndex = 0;
    std::shared_ptr<GiftSearchBoxViewController> m_searchBoxViewController;
    // Written by loadSearchResultTableViewWithInterfaceString and handed to the list through
    // interfaceStringForGiftListView.
    std::string m_searchRequestString;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    std::shared_ptr<UIView> m_searchBoxView;
    std::shared_ptr<UILabel> m_countLabel;
    std::shared_ptr<GiftListView> m_resultView;
    // Held from an appearance to the next disappearance; its address also tells whether an answer
    // is current.
    std::shared_ptr<GiftUpdateCountRequest> m_countRequest;
    // True once a search has been made, so that a change of kind repeats it.
    bool m_switchSegmentToSearch = false;
};

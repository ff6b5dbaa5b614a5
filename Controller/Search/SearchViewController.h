#pragma once

#include "Controller/Search/SearchBoxDelegate.h"
#include "Controller/Search/SearchHotKeywordDelegate.h"
#include "Controller/Search/SearchType.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class HotWord;
class SearchBoxViewController;
class SearchHotKeyRequest;

// The search screen: the search box over a cloud of the hot words of the
// screen's category. A typed, listed or hot word opens the results screen.
class SearchViewController : public BaseUIViewController, public SearchHotKeywordDelegate, public SearchBoxDelegate,
                             public RequestDelegate, public AppLifeCycleRefreshing {
public:
    using Words = std::vector<std::shared_ptr<HotWord>>;

    // Posted with the current hot words (a `const Words*` as its object,
    // valid during the delivery) when they arrive and when the results
    // screen opens, so that its box puts the matching ones first.
    static constexpr const char* kHotKeywordsNotification = "BMYVFA_IQE_JTVELOU_IMZTGR_ANVFRQXESMNJ-xjhwzzo";
    static constexpr const char* kPlaceHolder = "搜索新游、视频、攻略";
    static constexpr CGFloat kSearchAreaHeight = 44;

    SearchViewController();
    ~SearchViewController() override;

    SearchType hotType() const { return m_hotType; }
    void setHotType(SearchType type) { m_hotType = type; }
    const std::shared_ptr<SearchBoxViewController>& boxViewController() const { return m_boxViewController; }
    const Words& hotKeyArray() const { return m_hotKeyArray; }
    const std::string& defaultKeyword() const { return m_defaultKeyword; }
    const std::shared_ptr<UIView>& hotKeyView() const { return m_hotKeyView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void navigationBackItemPressed() override;
    void refreshAfterEnterForeground() override;

    void selectKeyword(const std::string& keyword) override;
    void updateDefaultKeyword(const std::string& keyword) override;
    void searchWithKeyword_boxViewController(const std::string& keyword, SearchBoxViewController& box) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    void pushToSearchResultViewControllerWithKeyword(const std::string& keyword);
    void fetchHotKeywords();
    void layoutHotKeyViewWithKeywordArray(const Words& words);
    // The hot-word category of the hot type; none for a type without one.
    std::optional<std::string> getHorwordSearchType() const;

private:
    void postHotKeywords();

    SearchType m_hotType = SearchTypes::None;
    std::shared_ptr<SearchBoxViewController> m_boxViewController;
    Words m_hotKeyArray;
    std::string m_defaultKeyword;
    std::shared_ptr<SearchHotKeyRequest> m_hotRequest;
    std::shared_ptr<UIView> m_searchView;
    std::shared_ptr<UIView> m_hotKeyView;
    bool m_appeared = false;
};

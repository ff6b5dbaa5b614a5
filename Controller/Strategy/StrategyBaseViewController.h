#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class StrategyDetailInfo;

// The base of a strategy zone's screens: the zone carried from page to
// page, the title (the screen's own, else the zone's name) and the back
// item. Requests answer the subclasses.
class StrategyBaseViewController : public BaseUIViewController, public RequestDelegate {
public:
    explicit StrategyBaseViewController(std::string nibName = {});

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void navigationBackItemPressed();

    void requestSuccessed_result(RequestHelper&, const RequestResult&) override { }
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    const std::shared_ptr<StrategyDetailInfo>& strategyDetail() const { return m_strategyDetail; }
    void setStrategyDetail(std::shared_ptr<StrategyDetailInfo> detail) { m_strategyDetail = std::move(detail); }
    int64_t gameCode() const { return m_gameCode; }
    void setGameCode(int64_t code) { m_gameCode = code; }
    int64_t strategyID() const { return m_strategyID; }
    void setStrategyID(int64_t strategyId) { m_strategyID = strategyId; }
    int64_t menuID() const { return m_menuID; }
    void setMenuID(int64_t menuId) { m_menuID = menuId; }
    const std::string& titleString() const { return m_titleString; }
    void setTitleString(std::string title) { m_titleString = std::move(title); }
    bool isPushFromStrategy() const { return m_isPushFromStrategy; }
    void setIsPushFromStrategy(bool fromZone) { m_isPushFromStrategy = fromZone; }

private:
    std::shared_ptr<StrategyDetailInfo> m_strategyDetail;
    int64_t m_gameCode = 0;
    int64_t m_strategyID = 0;
    int64_t m_menuID = 0;
    std::string m_titleString;
    bool m_isPushFromStrategy = false;
};

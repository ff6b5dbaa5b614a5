#pragma once

#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class QGViewLogic;
class SSGameSystemView;

// The mobile rank screen "排行榜" of the games tab: the three rank lists as
// pages under a list bar, run by the rank-table logic.
class QGRankViewController : public BaseUIViewController {
public:
    static constexpr long kNoList = 127;

    QGRankViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<QGViewLogic>& qgLogic();
    const std::shared_ptr<SSGameSystemView>& systemView() const { return m_systemView; }
    void qgChangeIndex(long index);
    void loadQGData();
    void loadQGTableViewIndex(long index);
    std::string shangbaoKey() const;
    static std::string shangbaoRankIndex(long index);
    void searchBtnPressed();

private:
    std::shared_ptr<SSGameSystemView> m_systemView;
    std::shared_ptr<QGViewLogic> m_qgLogic;
    long m_qgBeforeIndex = kNoList;
};

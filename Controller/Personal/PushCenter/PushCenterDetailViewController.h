#pragma once

#include "shell/BaseUIViewController.h"

#include <string>

// A local notice of the message centre ("消息详情"): its text, read only.
class PushCenterDetailViewController : public BaseUIViewController {
public:
    static constexpr const char* kPageName = "消息详情页";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::string& messageDetail() const { return m_messageDetail; }
    void setMessageDetail(std::string detail) { m_messageDetail = std::move(detail); }

private:
    std::string m_messageDetail;
};

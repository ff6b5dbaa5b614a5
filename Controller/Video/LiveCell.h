#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class HyAd;
class LiveDetail;
class UIImageView;
class UILabel;

// One room of a live list: its picture across the row, the title on a bar
// over the picture's foot, the anchor and the viewer count under it, a mark
// for institution rooms, and the ad mark when the row is the list's ad.
class LiveCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LiveCell";
    static constexpr CGFloat kRowHeight = 205;

    LiveCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void loadWithLiveDetail(const LiveDetail& live);
    void loadWithAd(const HyAd& ad);
    void prepareForReuse() override;

    const std::shared_ptr<UIImageView>& picImageView() const { return m_picImageView; }
    const std::shared_ptr<UIView>& titleBar() const { return m_titleBar; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& liverLabel() const { return m_liverLabel; }
    const std::shared_ptr<UILabel>& watchedNumLabel() const { return m_watchedNumLabel; }
    const std::shared_ptr<UIImageView>& institutionImageView() const { return m_institutionImageView; }
    const std::shared_ptr<UIImageView>& adIcon() const { return m_adIcon; }

private:
    std::shared_ptr<UIImageView> m_picImageView;
    std::shared_ptr<UIView> m_titleBar;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_liverLabel;
    std::shared_ptr<UILabel> m_watchedNumLabel;
    std::shared_ptr<UIImageView> m_institutionImageView;
    std::shared_ptr<UIImageView> m_adIcon;
};

#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class PushCenterCell;
class PushCenterModel;
class UIButton;
class UIImageView;
class UILabel;

class PushCenterCellDelegate {
public:
    virtual ~PushCenterCellDelegate() = default;
    // The select button of the row showing the message `pushId` turned
    // `selected`.
    virtual void cell_pushId_selected(PushCenterCell& cell, const std::string& pushId, bool selected) = 0;
};

// A message-centre row: the read mark, the title (black while unread,
// grey once read), the send time and an arrow; in edit mode a select
// button slides in from the left.
class PushCenterCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "centerIdentifier";
    static constexpr CGFloat kOperateWidth = 55;

    PushCenterCell();

    void setdataWithModel(const PushCenterModel& model);
    // Edit mode on or off, and whether this row is selected.
    void setEditing_selected(bool editing, bool selected);
    void selctBtnPressed();

    void setDelegate(std::weak_ptr<PushCenterCellDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isDeleteed() const { return m_isDeleteed; }
    const std::string& pushId() const { return m_pushId; }

    const std::shared_ptr<UIView>& operateView() const { return m_operateView; }
    const std::shared_ptr<UIButton>& selectBtn() const { return m_selectBtn; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UIImageView>& readsImg() const { return m_readsImg; }

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

private:
    std::weak_ptr<PushCenterCellDelegate> m_delegate;
    std::string m_pushId;
    bool m_isDeleteed = false;
    std::shared_ptr<UIView> m_operateView;
    std::shared_ptr<UIButton> m_selectBtn;
    std::shared_ptr<UIImageView> m_readsImg;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UIImageView> m_arrowsImg;
};

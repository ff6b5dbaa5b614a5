#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewCell.h"

#include <array>
#include <memory>

class UIButton;
class UIControl;
class UILabel;
class UIView;

// An older grid of eight entry icons, four to a line, with their names.
// A binding with a list other than the cell's own turns the icons over; the
// mark that the list has been turned over is shared by every such cell, and
// a binding of the cell's own list while it is set changes nothing. A tap
// hands the entry's address to the system.
class EnterCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "EnterCell";
    static constexpr size_t kSlotCount = 8;
    static constexpr long kFirstIconTag = 1001;
    static constexpr double kFlipDuration = 0.6;
    static constexpr double kSecondLineDelay = 0.3;

    EnterCell();
    ~EnterCell() override;
    static std::shared_ptr<EnterCell> loadFromXib() { return std::make_shared<EnterCell>(); }

    void loadDataWithModel(const Array& entries);
    void updateRedPoint();
    void loadButtonImageAndTitleWithAnimation(bool animated);
    void iconClicked(UIControl& button);
    static void animateView(const std::shared_ptr<UIView>& view);

    bool isHasNewStrategy = false;
    const Array& data() const { return m_data; }
    const std::shared_ptr<UIButton>& iconView(size_t slot) const { return m_slots.at(slot).button; }
    const std::shared_ptr<UILabel>& label(size_t slot) const { return m_slots.at(slot).label; }
    void layoutSubviews() override;

private:
    struct Slot {
        std::shared_ptr<UIButton> button;
        std::shared_ptr<UILabel> label;
    };

    void flipSlot(size_t slot, const Value& entry);

    Array m_data;
    std::array<Slot, kSlotCount> m_slots;
};

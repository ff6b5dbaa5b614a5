#pragma once

#include "Controller/Game/ScheduleTableViewCell.h"

// One game test of a schedule list, with the test's phase as a picture.
class TestTableViewCell : public ScheduleTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TestTableViewCell";

    TestTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void updateCellContain(const std::shared_ptr<QGGameDetail>& game) override;
    const std::shared_ptr<UIImageView>& statusImage() const { return m_statusImage; }
    // The picture of a test phase (1 to 5); nothing for another.
    static const char* statusImageName(long status);

protected:
    const std::string& entryTime() const override;
    const std::string& reminderId() const override;
    bool isReminderSet() const override;
    const char* passedImage() const override { return "test_list_opened"; }

private:
    std::shared_ptr<UIImageView> m_statusImage;
};

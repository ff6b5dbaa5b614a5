#pragma once

#include "platform/ui/HeadlessAnimator.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

// Finishes animations as headless mode does, and keeps what each asked for
// (timing, changed views and values) so tests can look at the timing.
class RecordingAnimator : public HeadlessAnimator {
public:
    void animate(UIViewAnimationRecord record, std::function<void(bool finished)> completion) override
    {
        records.push_back(record);
        HeadlessAnimator::animate(std::move(record), std::move(completion));
    }

    // The records that moved `view`, in order.
    std::vector<UIViewAnimationRecord> recordsFor(const UIView& view) const
    {
        std::vector<UIViewAnimationRecord> found;
        for (const auto& record : records) {
            for (const auto& change : record.changes) {
                if (change.view.lock().get() == &view) {
                    found.push_back(record);
                    break;
                }
            }
        }
        return found;
    }

    std::vector<UIViewAnimationRecord> records;
};

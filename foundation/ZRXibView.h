#pragma once

#include "platform/ui/UIView.h"

#include <memory>

// A base for views that live in an interface file named like their class.
// A class here builds in its constructor what its file held, so loading a
// view from its own file makes one.
class ZRXibView : public UIView {
public:
    using UIView::UIView;

    template<typename View>
    static std::shared_ptr<View> loadFromXib()
    {
        return std::make_shared<View>();
    }
};

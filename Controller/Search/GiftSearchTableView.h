#pragma once

#include "Controller/Search/SearchGiftTabelView.h"

// The gift search table under the name some gift lists know it by.
class GiftSearchTableView : public SearchGiftTabelView {
public:
    using SearchGiftTabelView::SearchGiftTabelView;
};

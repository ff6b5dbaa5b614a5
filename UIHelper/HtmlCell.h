#pragma once

#include "platform/ui/UITableViewCell.h"

// A plain table cell class of the article screens, with no behaviour of
// its own.
class HtmlCell : public UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
};

#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <string>
#include <vector>

class GameSystemView;
class UIButton;

// The optional receiver of a list selector bar's titles and presses; the
// bar asks respondsToSelector first and falls back to its blocks.
class GameSystemViewDelegate : public virtual NSObjectProtocol {
public:
    virtual std::vector<std::string> gameBtnTitleWithGameSystemView(GameSystemView&) { return {}; }
    virtual void gameSystemView_btnPressed(GameSystemView&, UIButton&) { }
    virtual void gameSystemView_zhaoBtnPressed(GameSystemView&, UIButton&) { }
};

/*
 * Switches one button between two looks, by whether the game record carries a package URL. That
 * test comes first, so the subscription state is looked up only for games without a package. Each
 * path sets the title, a background image and the enabled flag, so a button that last showed
 * another game takes on the new state.
 */
#include "Controller/Game/DetailDownloadButtonStyle.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Model/Game/QGGameDetail.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

void DetailDownloadButtonStyle::apply(UIButton& button, const QGGameDetail& game)
{
    if (!game.packageURL.empty()) {
        button.setTitle_forState(QGDownloadButton::titleDownloadButtonDetailModel(game), UIControlStateNormal);
        button.setTitleColor_forState(colorWithHexString("55c88d"), UIControlStateNormal);
        button.setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_download_button_n"), UIControlStateNormal);
        button.setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_download_button_s"), UIControlStateHighlighted);
        button.setEnabled(true);
        return;
    }
    // Clears a price or free title left from an earlier game, since the subscribe look carries no
    // text.
    button.setTitle_forState(std::string(), UIControlStateNormal);
    // The state is read on each call, so a new subscription shows once apply runs again.
    if (DatabaseManager::sharedDatabaseManager()->gameSubscribeState(game.gameID)) {
        button.setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_dubscribe_button_d"), UIControlStateDisabled);
        button.setEnabled(false);
        return;
    }
    button.setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_dubscribe_button_n"), UIControlStateNormal);
    button.setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_dubscribe_button_s"), UIControlStateHighlighted);
    button.setEnabled(true);
}

/*
 * Fills an app tile from a type-erased value, passes taps on, and opens an app's store page.
 * setData keeps the app that handleTap later hands to the handler. openApp is static and needs no
 * tile: it parses the app's address with linkOfAddress to decide whether to report a download,
 * then shows the app either way.
 */
#include "Controller/Personal/ApplyCell.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Model/FrontPage/App.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"

#include <cstdlib>

ApplyCell::ApplyCell()
    : GridViewCell(CGRectMake(0, 0, kWidth, kHeight))
    , m_applyImageView(std::make_shared<UIImageView>(CGRectMake(9, 5, 62, 62)))
    , m_applyLable(std::make_shared<UILabel>(CGRectMake(0, 68, kWidth, 16)))
{
    m_applyImageView->setCornerRadius(8);
    m_applyImageView->setClipsToBounds(true);
    m_applyLable->setFont(UIFont::systemFontOfSize(12));
    m_applyLable->setTextAlignment(NSTextAlignment::Center);
    addSubview(m_applyImageView);
    addSubview(m_applyLable);
}

void ApplyCell::setData(const std::any& data)
{
    // The pointer form of any_cast gives null instead of throwing when the value holds another
    // type. The match is exact, so callers must pass a shared_ptr to a non-const App; otherwise
    // the tile keeps its former contents.
    const auto* app = std::any_cast<std::shared_ptr<App>>(&data);
    if (!app || !*app)
        return;
    m_appData = *app;
    std::string picture = Utility::news_photo_livePicUrlDeal_width_height(m_appData->img, 124, 124).value_or(m_appData->img);
    setImageWithURL_placeholderImage(*m_applyImageView, trimString(picture).value_or(""), UIImage::imageNamed("placeholder-feature-corner.png"));
    m_applyLable->setText(m_appData->name);
}

void ApplyCell::handleTap(UIView&)
{
    if (m_didTapCell && m_appData)
        m_didTapCell(m_appData);
}

// For the query "id=42&type=2" this gives id "42" and type 2. A part without exactly one "=" is
// skipped, a repeated key takes its last value, and a type with no leading number becomes 0.
ApplyCell::AppLink ApplyCell::linkOfAddress(const std::string& address)
{
    AppLink link;
    URL url(trimString(address).value_or(""));
    std::string query = url.query().value_or("");
    if (query.empty())
        return link;
    for (const auto& part : TextUtil::componentsSeparatedByString(query, "&")) {
        auto pieces = TextUtil::componentsSeparatedByString(part, "=");
        if (pieces.size() != 2)
            continue;
        if (pieces[0] == "id")
            link.id = pieces[1];
        else if (pieces[0] == "type")
            link.type = std::strtol(pieces[1].c_str(), nullptr, 10);
    }
    return link;
}

void ApplyCell::openApp(const App& app, size_t position)
{
    AppLink link = linkOfAddress(app.url);
    // An address without an id or with another type goes unreported; type 2 is reported as not a
    // game.
    if (!link.id.empty() && (link.type == 1 || link.type == 2 || link.type == 3)) {
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(link.id, app.name, link.type != 2,
            "我的/应用推荐/" + std::to_string(position) + "位");
    }
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(app.url);
}

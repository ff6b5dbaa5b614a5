/*
 * Builds an alert with one button that confirms a subscription, and shows it.
 */
#include "Controller/Personal/SubscribePrompt.h"

#include "UIHelper/AlertView.h"

void SubscribePrompt::showSubscribePrompt()
{
    auto alert = AlertView::create("订阅成功", "游戏动态提醒请留意通知栏消息。\n游戏动态包括:下载、开服、开测、礼包、攻略等。", std::string("我知道啦"),
        std::nullopt);
    alert->show();
}

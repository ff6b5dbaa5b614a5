#include "Controller/Personal/SubscribePrompt.h"

#include "platform/ui/UIAlertView.h"

void SubscribePrompt::showSubscribePrompt()
{
    auto alert = std::make_shared<UIAlertView>("订阅成功", "游戏动态提醒请留意通知栏消息。\n游戏动态包括:下载、开服、开测、礼包、攻略等。", nullptr,
        std::string("我知道啦"), std::vector<std::string> {});
    alert->show();
}

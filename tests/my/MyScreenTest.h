#pragma once

#include "tests/games/GameScreenTest.h"

#include "Model/Personal/DBUtil.h"
#include "Model/Personal/PushCenterModel.h"
#include "platform/ui/UIButton.h"

#include <memory>
#include <string>
#include <vector>

// Screen tests of the my area: the app launched against the stand-in with
// its features, screens pushed on its navigation controller or reached
// from its tab, and the driver tapping like a finger.
class MyScreenTest : public GameScreenTest {
protected:
    // A message already in the message-centre store.
    static void storeMessage(const std::string& id, const std::string& sendDate, int32_t type = DBUtil::kAllUsersType,
        const std::string& url = "", const std::string& u = "", const std::string& p = "", const std::string& i = "")
    {
        auto message = std::make_shared<PushCenterModel>();
        message->push_id = id;
        message->title = "消息" + id;
        message->content = "内容" + id;
        message->sendDate = sendDate;
        message->url = url;
        message->u = u;
        message->p = p;
        message->i = i;
        message->s = "/cont/news/";
        message->t = "标题";
        DBUtil::shareDBUtil()->insertMessage_WithModel(type, *message);
    }

    // Every list of the message centre answers `content` with `pageCount`
    // pages.
    void answerEveryList(const std::string& content, int pageCount)
    {
        addRoute(R"({"name": "test.everyList", "method": "POST", "path": "/content/push/rest/push/listPush",
            "body": {"page": {"content": )" + content + R"(, "curPage": 1, "rowCount": 0, "pageCount": )" + std::to_string(pageCount) + "}}}");
    }

    std::vector<Value> listRequestBodies()
    {
        std::vector<Value> bodies;
        for (const auto& request : requestsTo("/content/push/rest/push/listPush"))
            bodies.push_back(JSON::parseOrNull(request.bodyText()));
        return bodies;
    }

    // Plays the window's frames one by one, as a pull needs to see the list
    // move after the finger lifts.
    void playFrames(double seconds)
    {
        for (double played = 0; played < seconds - 1e-9; played += 1.0 / 60) {
            driver.advance(1.0 / 60);
            layOut();
        }
    }

    bool tapButton(const std::shared_ptr<UIButton>& button)
    {
        bool tapped = driver.tap(button);
        layOut();
        return tapped;
    }
};

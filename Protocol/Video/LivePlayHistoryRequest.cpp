/*
 * Builds the play-log and live-state requests of the live site, which differ only in path, leading
 * values and the use of the passport. All of them go through ask, which stores the blocks,
 * completes the values and starts the request.
 */
#include "Protocol/Video/LivePlayHistoryRequest.h"

void LivePlayHistoryRequest::ask(const std::string& pathFormat, std::vector<std::string> values, bool withPassport,
    SuccessBlock success, FailBlock fail)
{
    // The blocks are stored before the start, so that they are in place whenever the outcome
    // arrives.
    successBlock = std::move(success);
    failBlock = std::move(fail);
    if (withPassport) {
        // The passport values go last, since placeholders are filled by position. Room ids "5,6"
        // fill the first placeholder and the three cookies the next three.
        for (auto& value : passportValues())
            values.push_back(std::move(value));
    }
    startLiveSiteRequest(pathFormat, values);
}

void LivePlayHistoryRequest::uploadPlayHistroyByRoomIds_Susess_Fail(const std::string& roomIds, SuccessBlock success, FailBlock fail)
{
    ask("index/addPlayLog.action?roomIds=%@&ppinf=%@&ppmdig=%@&pprdig=%@", { roomIds }, true, std::move(success), std::move(fail));
}

void LivePlayHistoryRequest::deletePlayHistroyByRoomIds_Susess_Fail(const std::string& playLogIds, SuccessBlock success, FailBlock fail)
{
    ask("index/deletePlayLog.action?playLogIds=%@&ppinf=%@&ppmdig=%@&pprdig=%@", { playLogIds }, true, std::move(success),
        std::move(fail));
}

void LivePlayHistoryRequest::queryPlayHistroy_Fail(SuccessBlock success, FailBlock fail)
{
    // Only page 1 is asked for, at a size of 20000; no further page is requested.
    ask("l_playLog.action?pageNum=1&pageSize=20000&ppinf=%@&ppmdig=%@&pprdig=%@", {}, true, std::move(success), std::move(fail));
}

void LivePlayHistoryRequest::queryLiveHistoryLiveStateByRoomIds_success_Fail(const std::string& roomIds, SuccessBlock success,
    FailBlock fail)
{
    ask("index/liveData.action?liveRoomIdList=%@", { roomIds }, false, std::move(success), std::move(fail));
}

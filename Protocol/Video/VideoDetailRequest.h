#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>

// The full record of one video, by its content source: 1 a PC-game video,
// 2 a column video of the operations service (which also carries the list
// ads), 3 a strategy video. The answer's model is the Video; a reply without
// one (none, or a null "result") answers nothing.
class VideoDetailRequest : public RequestBase {
public:
    enum VideoType : int32_t {
        PCGameVideo = 1,
        ColumnVideoType = 2,
        StrategyVideo = 3,
    };

    // Only a strategy video sends the time stamp; another type outside the
    // three sets no address and fails.
    void VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(int64_t videoId, int64_t columnId, int32_t type, double timeStamp);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    int32_t videoType = 0;
};

/*
 * Runs the probe on a global queue and posts its result to the main run loop. Both steps co-own
 * the flag and the completion, so the probe object may go while the request still runs: its
 * destructor sets the flag and does not wait.
 */
#include "player/LiveStreamProbe.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "player/engine/StreamOpener.h"

extern "C" {
#include <libavformat/avio.h>
}

struct LiveStreamProbe::Shared {
    std::atomic<bool> cancelled { false };
    std::function<void(const Answer&)> completion;
};

namespace {

int interruptWhenCancelled(void* opaque)
{
    return static_cast<std::atomic<bool>*>(opaque)->load() ? 1 : 0;
}

}

LiveStreamProbe::LiveStreamProbe(const std::string& url, std::function<void(const Answer&)> completion)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->completion = std::move(completion);
    std::shared_ptr<Shared> shared = m_shared;
    DispatchQueue::global()->async([shared, url] {
        AVIOInterruptCB interrupt { &interruptWhenCancelled, &shared->cancelled };
        StreamOpener::ProbeAnswer found = StreamOpener::probe(url, &interrupt, 10);
        // Status 0 counts as unanswered; 404 is an answer.
        Answer answer { found.status != 0, found.status, found.redirected };
        RunLoop::main().post([shared, answer] {
            // Tested on the main thread, so a cancel() made there also stops an answer already
            // posted.
            if (!shared->cancelled)
                shared->completion(answer);
        });
    });
}

LiveStreamProbe::~LiveStreamProbe()
{
    cancel();
}

void LiveStreamProbe::cancel()
{
    m_shared->cancelled = true;
}

// Push payloads and app.orvik:// links through the router's parsing: a
// payload gives a request or nothing, and no request carries an address a
// web page or the store sheet could not open safely.
#include "platform/foundation/JSON.h"
#include "platform/foundation/URL.h"
#include "shell/Model/PushModel.h"
#include "shell/PushAndSchemeManager.h"

#include <cstdlib>
#include <string_view>

namespace {

void checkModel(const PushModel& model)
{
    if (!model.url.empty() && !PushModel::isWebAddress(model.url))
        std::abort();
}

}

// The first byte chooses: even, the rest is a push payload; odd, a link.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        if (auto model = PushModel::createWithPushPayload(JSON::parseOrNull(text)))
            checkModel(*model);
        return 0;
    }
    // Without a launched host every routed link waits in the queue.
    auto router = PushAndSchemeManager::create();
    router->dealOpenUrlWithUrl(URL(text));
    for (const auto& model : router->pushModelArray())
        checkModel(*model);
    return 0;
}

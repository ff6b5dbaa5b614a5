/*
 * Forwards tag changes and tag reads to the platform's push service through one replaceable
 * instance.
 */
#include "shell/PushTagService.h"

#include "platform/services/PushService.h"

namespace {

std::shared_ptr<PushTagService>& installed()
{
    static auto* service = new std::shared_ptr<PushTagService>(std::make_shared<PushTagService>());
    return *service;
}

} // namespace

void PushTagService::setTag(const std::string& tag, Callback success, Callback failure)
{
    PushService::shared().setTag(tag, std::move(success), std::move(failure));
}

void PushTagService::delTag(const std::string& tag, Callback success, Callback failure)
{
    PushService::shared().delTag(tag, std::move(success), std::move(failure));
}

const std::set<std::string>& PushTagService::tags() const
{
    // Not virtual, so with a subclass installed the tags still come from the platform's service.
    return PushService::shared().tags();
}

PushTagService& PushTagService::shared()
{
    return *installed();
}

void PushTagService::install(std::shared_ptr<PushTagService> service)
{
    // Drops this holder's share of the old service; call shared() again afterwards rather than
    // keep an earlier reference.
    installed() = service ? std::move(service) : std::make_shared<PushTagService>();
}

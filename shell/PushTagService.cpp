#include "shell/PushTagService.h"

#include "platform/foundation/RunLoop.h"

namespace {

std::shared_ptr<PushTagService>& installed()
{
    static auto* service = new std::shared_ptr<PushTagService>(std::make_shared<PushTagService>());
    return *service;
}

} // namespace

void PushTagService::setTag(const std::string& tag, Callback success, Callback)
{
    m_tags.insert(tag);
    if (success)
        RunLoop::main().post(std::move(success));
}

void PushTagService::delTag(const std::string& tag)
{
    m_tags.erase(tag);
}

PushTagService& PushTagService::shared()
{
    return *installed();
}

void PushTagService::install(std::shared_ptr<PushTagService> service)
{
    installed() = service ? std::move(service) : std::make_shared<PushTagService>();
}

/*
 * Keeps the one shared StatsService, a StatsRecorder until setShared replaces it.
 */
#include "shell/Analytics/StatsService.h"

#include "shell/Analytics/StatsRecorder.h"

namespace {

std::shared_ptr<StatsService>& sharedService()
{
    // Never deleted, so the pointer stays usable while other static objects are destroyed at exit.
    static auto* service = new std::shared_ptr<StatsService>(std::make_shared<StatsRecorder>());
    return *service;
}

} // namespace

std::shared_ptr<StatsService> StatsService::shared()
{
    return sharedService();
}

void StatsService::setShared(std::shared_ptr<StatsService> service)
{
    sharedService() = service ? std::move(service) : std::make_shared<StatsRecorder>();
}

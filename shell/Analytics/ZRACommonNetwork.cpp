/*
 * Sends analytics payloads to the collector as a blocking form POST, at an address read from
 * ServiceSettings. The GET and raw data forms answer a null Value without touching the network.
 */
#include "shell/Analytics/ZRACommonNetwork.h"

#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/ServiceSettings.h"

std::string ZRACommonNetwork::collectorAddress()
{
    auto& settings = ServiceSettings::shared();
    // The encoded key ends the address, so a suffix lands right behind it: one that adds a
    // parameter must bring its own "&", as in "&a=1".
    return settings.serviceAddress("analyticsCollector") + "pd?appkey=" + URLEncoding::encodeComponent(settings.string("analyticsCollectorAppKey"));
}

long ZRACommonNetwork::requestURLByPost_param_alertBool(const std::string& suffix, const std::string& payload, bool)
{
    auto request = HttpRequest::create(collectorAddress() + suffix);
    request->setMethod("POST");
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    // The collector reads the Base64 text as sent, "+" and "/" included.
    request->setBody("content=" + payload);
    request->setTimeout(timeout);
    HttpResponse response = HttpTransfer(*request).run();
    return response.succeeded() ? response.status : 0;
}

Value ZRACommonNetwork::requestURLByGet_alertBool(const std::string&, bool)
{
    return {};
}

Value ZRACommonNetwork::requestURLByPost_dataParam_alertBool(const std::string&, const Bytes&, bool)
{
    return {};
}

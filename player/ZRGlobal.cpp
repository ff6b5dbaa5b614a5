/*
 * Puts the player library's user agent together from the player version, the device identifier and
 * the system's facts, read anew at each call so that a changed locale shows in the next text.
 */
#include "player/ZRGlobal.h"

#include "foundation/SharedDeviceIdentifier.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIDevice.h"
#include "player/TavoPlayer.h"

std::string ZRGlobal::connectionUserAgent()
{
    const UIDevice& device = UIDevice::currentDevice();
    return "orvikplayer_" + TavoPlayer::getVersion() + "_" + TextUtil::toUpperASCII(SharedDeviceIdentifier::value()) + "(" + device.model() + "; "
        + device.systemName() + " " + device.systemVersion() + "; " + NSLocale::currentLocaleIdentifier() + ")";
}

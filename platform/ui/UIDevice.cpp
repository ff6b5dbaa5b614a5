#include "platform/ui/UIDevice.h"

UIDevice& UIDevice::currentDevice()
{
    static auto* device = new UIDevice;
    return *device;
}

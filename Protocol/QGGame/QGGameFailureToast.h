#pragma once

#include <cstdint>

class RequestHelper;

// The failure toasts of the mobile-game lists, which replace the request
// layer's own: the unreachable text when offline, else by the code (404 not
// found, 408, 502 and 504 a weak network, anything else a tired server).
// A failure without an HTTP answer (code 0) is quiet unless told otherwise.
class QGGameFailureToast {
public:
    static void show(const RequestHelper& request, int32_t errorCode, bool toastWithoutAnswer = false);
};

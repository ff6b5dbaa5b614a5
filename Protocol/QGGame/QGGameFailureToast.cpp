/*
 * Shows at most one toast per failure. Reachability is tested before the code, so an offline
 * device gets the network text even for a failure that would otherwise be quiet.
 */
#include "Protocol/QGGame/QGGameFailureToast.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/Protocol/RequestHelper.h"
#include "foundation/ToastPresenter.h"

void QGGameFailureToast::show(const RequestHelper& request, int32_t errorCode, bool toastWithoutAnswer)
{
    if (!request.reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    if (errorCode == 0 && !toastWithoutAnswer)
        return;
    // Code 0 gets this far only with `toastWithoutAnswer`, and then shares the 404 text.
    if (errorCode == 0 || errorCode == 404) {
        ToastPresenter::showMessage("您想要看的东西暂时不知道被我们的攻城狮放哪里去了 %>_<%");
        return;
    }
    if (errorCode == 408 || errorCode == 502 || errorCode == 504) {
        ToastPresenter::showMessage("网络不太给力哦，一会再试试~");
        return;
    }
    ToastPresenter::showMessage("我们的服务器累坏了，让它歇会，稍候再试吧~");
}

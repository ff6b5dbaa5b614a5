/*
 * Forwards messages to one installed presenter.
 */
#include "foundation/ToastPresenter.h"

namespace {

ToastPresenter::Presenter& presenter()
{
    // Made on first use and never destroyed, so it stays usable while the process ends.
    static auto* installed = new ToastPresenter::Presenter;
    return *installed;
}

} // namespace

void ToastPresenter::setPresenter(Presenter newPresenter)
{
    presenter() = std::move(newPresenter);
}

void ToastPresenter::showMessage(const std::string& message)
{
    if (presenter())
        presenter()(message);
}

#include "Controller/FrontPage/ActivityLoginState.h"

ActivityLoginState& ActivityLoginState::shared()
{
    static ActivityLoginState state;
    return state;
}

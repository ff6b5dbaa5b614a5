#pragma once

// Hands the my area's login-state service to the launch (the user centre's
// set-up) and to those that ask for the login from below: the foundation's
// login state and the mobile-game site identity. Main thread.
void registerPersonalFeature();

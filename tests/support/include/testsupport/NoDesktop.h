#pragma once

// Keeps the process away from the user's desktop. The test main calls
// useNoDesktop() before anything runs, so a test that forgets to start its own
// bus or display (PrivateBus, XvfbDisplay) fails instead of reaching the
// user's.

// Points the session and the system bus at an address where no daemon listens
// (an unset address would fall back to the session's own bus).
void useNoBus();
// No buses (useNoBus()) and no display.
void useNoDesktop();

#pragma once
// The private input-method daemon of an on-screen test run (scripts/on-screen --ibus-hangul),
// ended and started again as a desktop's daemon is: after a crash, at a login where it starts late.

namespace vetra::testing {

// Ends the run's daemon and waits until it is gone. False when the run has none.
bool EndTestDaemon();

// Makes every address file of the desktop name a daemon that no longer runs, as a crashed
// daemon leaves its file.
bool LeaveStaleAddressFiles();

// Starts a daemon for the desktop, with the Korean engine on (in Latin mode), as the run's own
// was started; it writes its address file as a desktop's daemon does.
bool StartTestDaemon();

}  // namespace vetra::testing

#pragma once
// The signals that ask a program to end (SIGTERM from a logout or `kill`,
// SIGINT from Ctrl+C in the terminal that started it, SIGHUP when that
// terminal goes), taken in the message loop rather than where they strike.
namespace platform {

// From now on each of these signals runs `onSignal` from the running event
// loop, a modal dialog's included, once the message at hand is done: never
// in the middle of a write. A signal that arrives before any loop runs is
// answered when the first one starts. With nullptr the signals end the
// process again as they do by default.
void OnTerminationSignals(void (*onSignal)());

}  // namespace platform

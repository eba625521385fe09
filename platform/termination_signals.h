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

// For a run without an event loop (a command): from now on each of these
// signals removes the lock files the process holds and ends it at once with
// status 128 + the signal's number. A change on its way to the disk holds
// the signals back until it is written whole or undone (store/held_signals.h),
// so that it is never cut short by them.
void EndOnTerminationSignals();

}  // namespace platform

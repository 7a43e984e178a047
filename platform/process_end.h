#pragma once
// Ending the process at once, without tearing down what it holds.

namespace quorix {

// Whether EndProcessNow ends the process in this build: not in one that
// checks for leaks at exit (AddressSanitizer's or LeakSanitizer's).
bool EndsProcessNow();

// Flushes the C streams and ends the process with status: no destructors,
// no static teardown, nothing freed one allocation at a time. The system
// takes the whole address space back in one step, which costs a program
// that holds thousands of pictures, windows and the toolkit far less than
// freeing them. Only for a program that has nothing left to say or write
// (its files closed, no window whose going away anyone waits for).
//
// In a build that checks for leaks at exit it returns instead, and the
// caller's ordinary teardown runs: the leak check then still sees everything
// either freed or reachable, as it would without this shortcut.
void EndProcessNow(int status);

}  // namespace quorix

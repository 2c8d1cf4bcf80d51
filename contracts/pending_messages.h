#pragma once
// Lets the pending messages through while a window works through a list person
// by person: its progress repaints and timers run, but user input waits until the
// work is done, so that nobody clicks into a window in the middle of its work.

void LetPendingMessagesThrough();

#pragma once
// The program's start-up: formats and globals, the splash with the check of the
// data-access library, the windows that live for the whole run, the message loop.

class QApplication;

// The whole run; answers the program's exit code.
int RunProgram(QApplication& app);

// Everything before the message loop. False when the program must close (the
// data-access library is missing or too old); no window is left then.
bool StartProgram(QApplication& app);

// Frees the windows created by StartProgram, the last created first.
void EndProgram();

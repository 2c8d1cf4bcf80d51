#pragma once
// The program's start-up: formats and globals, the splash with the check of the
// data-access library, the windows that live for the whole run, the message loop.

#include <functional>

class QApplication;

// What the program does while its splash is up, before its windows are made:
// building the demo server on a first start can take seconds.
using SplashTask = std::function<void()>;

// The whole run; answers the program's exit code.
int RunProgram(QApplication& app, const SplashTask& whileSplashIsUp = {});

// Everything before the message loop. False when the program must close (the
// data-access library is missing or too old); no window is left then.
bool StartProgram(QApplication& app, const SplashTask& whileSplashIsUp = {});

// Frees the windows created by StartProgram, the last created first.
void EndProgram();

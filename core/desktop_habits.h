#pragma once
// What the program's users are used to from the desktop they come from: a
// default font whose widths match the sizes the windows are laid out for, "*"
// for each character of a password, and Enter pressing the focused button as
// Space does.

class QApplication;

void ApplyDesktopHabits(QApplication& app);

#pragma once
// The program's icon, shown by every window's frame and the task bar: the
// calculation-unit teal of the main window with the program's mark, drawn for
// the sizes window managers ask for.

#include <QtGui/QIcon>

QIcon ProgramIcon();

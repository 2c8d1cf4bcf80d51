#pragma once
// What the program's users are used to from the desktop they come from: a
// default font whose widths match the sizes the windows are laid out for, "*"
// for each character of a password, Enter pressing the focused button as
// Space does, and labels as tall as the accents of their capital letters need.

class QApplication;
class QFont;

void ApplyDesktopHabits(QApplication& app);

// How far the accents of Polish capital letters (Ś, Ż, Ó) stand above the
// font's ascent, in pixels: what a label as tall as the font's height would cut
// off (Liberation Sans and DejaVu Sans at the program's small sizes).
int CapitalAccentOverhang(const QFont& font);

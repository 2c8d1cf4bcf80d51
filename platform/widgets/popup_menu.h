#pragma once
// Pop-up menus of controls: the menu appears where the user asks for it, by a
// right-click on the control or by the Menu key while it has the focus.
//
//   widgets::attachPopupMenu(DBl, PM);
//
// A grid (any scroll area) hears of right-clicks on its viewport itself, in the
// viewport's coordinates; its viewport never does. The menu is therefore
// attached to the grid even when the viewport is named.

class QMenu;
class QWidget;

namespace widgets {

void attachPopupMenu(QWidget* control, QMenu* menu);

} // namespace widgets

#pragma once
// The one table from which the main window builds its menu `MenuGlowne` and its
// action list `WykazAkcji`. Menu item names are the keys of the users' menu
// rights; action names the keys by which windows ask for their access level.

#include <span>

struct MenuRow {
    enum class Kind {
        Menu,          // top-level menu: name, caption
        Item,          // menu item: name, own caption or nullptr, action...
        Group,         // item that opens a submenu of the SubItem rows after it
        Separator,     // separator item of its own name
        SubItem,       // item of the group above
        SubSeparator,  // separator inside the group above
        Unlisted,      // action that no menu item carries
    };
    Kind kind;
    const char* name = nullptr;
    const char* caption = nullptr;        // the item's own caption
    const char* action = nullptr;         // the action the item carries
    const char* category = nullptr;       // the action's category
    const char* actionCaption = nullptr;  // the action's caption
};

std::span<const MenuRow> MainMenuCatalogue();

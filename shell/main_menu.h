// The main window's menu bar as data: each item's identifier, the menu it
// belongs to, its caption, shortcut and initial state. The Qt main window
// builds its menus from this table, in table order.
#pragma once

#include <span>
#include <string_view>

namespace vesk {

struct MenuItemSpec {
  std::string_view name;      // the item's identifier
  std::string_view menu;      // the identifier of the menu it sits in; empty: the menu bar
  std::string_view caption;   // "-" is a separator
  std::string_view shortcut;  // key sequence in portable text form, e.g. "Ctrl+O"; may be empty
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
};

// Every menu and item, each menu before its items.
std::span<const MenuItemSpec> MainMenuItems();

// The item of that identifier; nullptr when there is none.
const MenuItemSpec* FindMenuItem(std::string_view name);

}  // namespace vesk

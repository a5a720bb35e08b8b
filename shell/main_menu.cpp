/*
 * Lists the main menu as one constant table. Each item gives its name, the name of the menu it
 * belongs to ("" for the menu bar), its caption with & marking the access key, and an optional
 * shortcut. The wrappers start from a plain item and set its checkable, checked, enabled or
 * visible fields, so an item can stack several of them. The items appear in table order. A caption
 * of "-" is used for the separator entries. The hidden popup_1 is the parent of the properties and
 * delete entries. MainMenuItems hands out the whole table, and FindMenuItem looks up one entry by
 * name.
 */
#include "shell/main_menu.h"

#include <array>

namespace vesk {
namespace {

// Without a shortcut argument the item's shortcut is an empty view.
constexpr MenuItemSpec Item(std::string_view name, std::string_view menu, std::string_view caption,
                            std::string_view shortcut = {}) {
  MenuItemSpec item;
  item.name = name;
  item.menu = menu;
  item.caption = caption;
  item.shortcut = shortcut;
  return item;
}
// Checked marks the item checkable and ticked; Unchecked marks it checkable only.
constexpr MenuItemSpec Checked(MenuItemSpec item) {
  item.checkable = true;
  item.checked = true;
  return item;
}
constexpr MenuItemSpec Unchecked(MenuItemSpec item) {
  item.checkable = true;
  return item;
}
constexpr MenuItemSpec Disabled(MenuItemSpec item) {
  item.enabled = false;
  return item;
}
constexpr MenuItemSpec Hidden(MenuItemSpec item) {
  item.visible = false;
  return item;
}

// F1 is the editor's own shortcut; the others are the desktop's usual keys
// for the same commands.
constexpr std::array kItems = {
    Item("File_mnu", "", "&File"),
    Item("new_mnu", "File_mnu", "&New...", "Ctrl+N"),
    Item("opn_mnu", "File_mnu", "&Open...", "Ctrl+O"),
    Item("recent_mnu", "File_mnu", "Open &Recent"),
    Disabled(Item("recent_none", "recent_mnu", "(Empty)")),
    Item("Imp_mnu", "File_mnu", "Import &Terrain..."),
    Item("sep1", "File_mnu", "-"),
    Item("Save_mnu", "File_mnu", "&Save", "Ctrl+S"),
    Item("Saveas_mnu", "File_mnu", "Save &As...", "Ctrl+Shift+S"),
    Item("Savenorm_mnu", "File_mnu", "Save &Normalized..."),
    Item("sep2", "File_mnu", "-"),
    Item("exit_mnu", "File_mnu", "E&xit", "Ctrl+Q"),
    Hidden(Item("popup_1", "File_mnu", "DUMMY1")),
    Item("prop_mnu", "popup_1", "&Properties"),
    Item("sepdumy", "popup_1", "-"),
    Item("delete_object", "popup_1", "&Delete"),
    Item("view_mnu", "", "&View"),
    Item("zoomin_mnu", "view_mnu", "Zoom &In", "Ctrl++"),
    Item("zoomout_mnu", "view_mnu", "Zoom &Out", "Ctrl+-"),
    Item("zoom100_mnu", "view_mnu", "&Actual Size", "Ctrl+0"),
    Item("sepview", "view_mnu", "-"),
    Unchecked(Item("landtypes_mnu", "view_mnu", "&Land Types")),
    Checked(Item("celltrig_mnu", "view_mnu", "&Cell Triggers")),
    Checked(Item("base_mnu", "view_mnu", "&Base Outlines")),
    Checked(Item("waypoints_mnu", "view_mnu", "&Waypoints")),
    Item("win_mnu", "", "&Window"),
    Checked(Item("place_mnu", "win_mnu", "&Placement Tools")),
    Checked(Item("minimap_frm", "win_mnu", "&Minimap")),
    Checked(Item("sett_mnu", "win_mnu", "&Scenario Settings")),
    Unchecked(Item("layertools_mnu", "win_mnu", "&Layer Tools")),
    Item("hlp_mnu", "", "&Help"),
    Item("content_mnu", "hlp_mnu", "&Contents", "F1"),
    Disabled(Item("helpsearch_mnu", "hlp_mnu", "&Search For Help On...")),
    Item("sep45", "hlp_mnu", "-"),
    Disabled(Item("about_mnu", "hlp_mnu", "&About...")),
};

}  // namespace

// The span covers a static array, so it stays valid for the whole run.
std::span<const MenuItemSpec> MainMenuItems() { return kItems; }

// Scans the items in table order and returns the first with that name, or nullptr when none has
// it; the pointer stays valid for the program's lifetime.
const MenuItemSpec* FindMenuItem(std::string_view name) {
  for (const MenuItemSpec& item : kItems)
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace vesk

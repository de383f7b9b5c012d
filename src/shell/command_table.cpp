/*
 * Two fixed tables hold the menu bar's items and the keys that run commands, joined by nothing but
 * the command ids. The key after a tab in an item's text is just a label, so changing a shortcut
 * means editing both that text and its row among the keys. Each table is built on the first call
 * and handed out by const reference, so callers share one copy.
 */
#include "shell/command_table.h"

#include "platform/ids.h"
#include "settings/recent_projects.h"

namespace qnm {

const std::vector<Menu>& MenuBar() {
    // An empty {} takes the default command 0 and so makes a separator. The letter after & differs
    // between the items of one menu: Priority has P, so Show Priority uses o and Overview w.
    static const std::vector<Menu> menus = {
        {"&File",
         {{kCmdNew, "&New\tCTRL+N"},
          {kCmdNewMapFromImage, "New Map from Image..."},
          {kCmdLoad, "&Load\tCTRL+L"},
          {kRecentProjectsMenu, "Recent projects"},
          {kCmdSave, "&Save\tCTRL+S"},
          {kCmdSaveAs, "Save &As...\tCTRL+A"},
          {},
          {kCmdImportKorvel, "&Import Korvel Map\tCTRL+I"},
          {kCmdExportBinary, "&Export Binary\tCTRL+E"},
          {kCmdTestRom, "Export Test &Rom\tCTRL+R"},
          {},
          {kCmdExit, "E&xit\tCTRL+X"}}},
        // The editor names the step each item would move once there is one.
        {"&Edit", {{kCmdUndo, "&Undo\tCtrl+Z"}, {kCmdRedo, "&Redo\tCtrl+Y"}}},
        {"&Tools",
         {{kCmdMapInfo, "Map Info"},
          {kCmdResizeMap, "Resize Map"},
          {kCmdExportMapBitmap, "Export current field(s) Bitmap"},
          {},
          {kCmdExportTilesBitmap, "Export Tiles Bitmap"},
          {kCmdAddTilesFromImage, "Add Tiles from Image..."},
          {},
          {kCmdAddSprite, "Add Sprite"},
          {kCmdDeleteSprite, "Delete Sprite"},
          {kCmdExportSpriteBitmap, "Export Sprite Bitmap"},
          {},
          {kCmdAddGroup, "Add Group"},
          {kCmdEditGroup, "Edit Group"},
          {kCmdDeleteGroup, "Delete Group"},
          {kCmdExportGroupBitmap, "Export Group Bitmap"}}},
        {"&Options",
         {{kCmdConfiguration, "Configuration..."},
          {},
          {kCmdVerticalFlip, "&Vertical Flip\tV", true},
          {kCmdHorizontalFlip, "&Horizontal Flip\tH", true},
          {kCmdPriority, "&Priority\tP", true},
          {},
          {kCmdShowGrid, "Show &grid\tG", true},
          {kCmdShowPriority, "Show Pri&ority", true},
          {kCmdZoom, "&Zoom x2\tZ", true},
          {kCmdOverview, "Overvie&w\tO", true}}},
        {"&?", {{kCmdHelp, "&Help"}, {kCmdAbout, "&About..."}}},
    };
    return menus;
}

const std::vector<KeyBinding>& KeyBindings() {
    // The flags after the key are ctrl, shift and keypad, in that order. Rows may share a key if
    // the flags differ: "Z" alone zooms, with true it undoes, with true, true it redoes. A command
    // may have several rows, as Load has for Ctrl+L and Ctrl+O.
    static const std::vector<KeyBinding> keys = {
        {kCmdNew, "N", true},
        {kCmdLoad, "L", true},
        {kCmdSave, "S", true},
        {kCmdSaveAs, "A", true},
        {kCmdImportKorvel, "I", true},
        {kCmdExportBinary, "E", true},
        {kCmdTestRom, "R", true},
        {kCmdExit, "X", true},
        // The keys people know from other programs, beside the menu's own.
        {kCmdLoad, "O", true},
        {kCmdSaveAs, "S", true, true},
        {kCmdExit, "Q", true},
        {kCmdUndo, "Z", true},
        {kCmdRedo, "Y", true},
        {kCmdRedo, "Z", true, true},
        {kCmdVerticalFlip, "V"},
        {kCmdHorizontalFlip, "H"},
        {kCmdPriority, "P"},
        {kCmdZoom, "Z"},
        {kCmdShowGrid, "G"},
        {kCmdOverview, "O"},
        {kCmdKeypadPlus, "+", false, false, true},
        {kCmdKeypadMinus, "-", false, false, true},
    };
    return keys;
}

}  // namespace qnm

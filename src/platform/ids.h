#pragma once
// Command and dialog ids shared by the menus, the keys and the dialogs.

namespace qnm {

enum CommandId : int {
    kCmdNew = 8192,
    kCmdLoad = 8193,
    kCmdSave = 8194,
    kCmdSaveAs = 8195,
    kCmdImportKorvel = 8196,
    kCmdExportBinary = 8197,
    kCmdTestRom = 8198,
    kCmdUndo = 8199,
    kCmdRedo = 8200,
    kCmdNewMapFromImage = 8201,
    kCmdExit = 8207,
    kCmdMapInfo = 8208,
    kCmdResizeMap = 8209,
    kCmdExportMapBitmap = 8210,
    kCmdExportTilesBitmap = 8212,
    kCmdAddSprite = 8213,
    kCmdDeleteSprite = 8214,
    kCmdExportSpriteBitmap = 8215,
    kCmdAddGroup = 8216,
    kCmdEditGroup = 8217,
    kCmdDeleteGroup = 8218,
    kCmdExportGroupBitmap = 8219,
    kCmdAddTilesFromImage = 8220,
    kCmdConfiguration = 8224,
    kCmdVerticalFlip = 8225,
    kCmdHorizontalFlip = 8226,
    kCmdShowGrid = 8227,
    kCmdPriority = 8228,
    kCmdZoom = 8229,
    kCmdShowPriority = 8230,
    kCmdHelp = 8240,
    kCmdAbout = 8241,
    kCmdKeypadPlus = 8448,
    kCmdKeypadMinus = 8449,
};

// Menu-bar pop-ups by position.
enum MenuPosition : int { kMenuFile = 0, kMenuEdit = 1, kMenuTools = 2, kMenuOptions = 3, kMenuHelp = 4 };

// A dialog's OK and Cancel buttons, and the results a modal dialog ends with.
enum DialogEnd : int { kDialogOk = 1, kDialogCancel = 2 };

}  // namespace qnm

#pragma once
// Command, control and dialog ids shared by the menus, accelerators, buttons and dialogs.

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

enum ControlId : int {
    kTabMap = 32768,
    kScrollMapV = 32769,
    kScrollMapH = 32770,
    kDrawMap = 32771,
    kTabTile = 32772,
    kDrawTiles = 32773,
    kScrollTile = 32774,
    kButtonInfo = 32775,
    kButtonEdit = 32776,
    kButtonDelete = 32777,
};

// Results of a modal dialog.
enum DialogEnd : int { IDOK = 1, IDCANCEL = 2 };

}  // namespace qnm

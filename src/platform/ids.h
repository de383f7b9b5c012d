#pragma once
// The program's numbers for its commands and dialogs, in one table: the menus, the keys, the
// dialogs' forms, the edit scripts and the command line name a command or a dialog field by
// these. Nothing else gives them meaning.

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
    kCmdImportTiled = 8202,  // File > Import Tiled Map...
    kCmdExportTiled = 8203,  // File > Export Tiled Map...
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
    kCmdGoToTile = 8221,
    kCmdConfiguration = 8224,
    kCmdVerticalFlip = 8225,
    kCmdHorizontalFlip = 8226,
    kCmdShowGrid = 8227,
    kCmdPriority = 8228,
    kCmdZoom = 8229,
    kCmdShowPriority = 8230,
    kCmdOverview = 8231,
    kCmdConsoleView = 8232,
    kCmdFrameNone = 8233,  // Options > Screen Frame
    kCmdFrameH40 = 8234,
    kCmdFrameH32 = 8235,
    kCmdFramePlane = 8236,
    kCmdFramePin = 8237,
    kCmdShowOtherLayers = 8238,
    kCmdHelp = 8240,
    kCmdAbout = 8241,
    kCmdKeyboardShortcuts = 8242,
    kCmdRecentFirst = 8256,  // File > Recent projects, one item per entry
    kCmdRecentLast = 8263,
    // The region verbs: the Edit menu's clipboard and selection items, mirroring and priority
    // of the selection, the Tools items that work on a tile or make a group of the selection,
    // and the keys without an item (Escape drops a floating paste, S and F choose a mode).
    kCmdCut = 8272,
    kCmdCopy = 8273,
    kCmdPaste = 8274,
    kCmdDelete = 8275,
    kCmdSelectAll = 8276,
    kCmdSelectNone = 8277,
    kCmdInvertSelection = 8278,
    kCmdSelectSameTile = 8279,
    kCmdContiguous = 8280,
    kCmdMatchFlips = 8281,
    kCmdFlipHorizontally = 8282,
    kCmdFlipVertically = 8283,
    kCmdPriorityOn = 8284,
    kCmdPriorityOff = 8285,
    kCmdReplaceTile = 8286,
    kCmdGroupFromSelection = 8287,
    kCmdCancelPaste = 8288,
    kCmdSelectMode = 8289,
    kCmdFillMode = 8290,
    kCmdKeypadPlus = 8448,
    kCmdKeypadMinus = 8449,
};

// Menu-bar pop-ups by position.
enum MenuPosition : int { kMenuFile = 0, kMenuEdit = 1, kMenuTools = 2, kMenuOptions = 3, kMenuHelp = 4 };

// A dialog's OK and Cancel buttons, and the results a modal dialog ends with.
enum DialogEnd : int { kDialogOk = 1, kDialogCancel = 2 };

// The dialogs, by the number each one's form is known by.
enum DialogId : int {
    kExportDialog = 768,
    kConfigDialog = 1024,
    kAboutDialog = 1280,
    kShortcutsDialog = 1281,
    kNewGroupDialog = 1536,
    kMapInfoDialog = 1792,
    kNewMapDialog = 2560,
    kNewMapImageDialog = 2562,
    kAddTilesImageDialog = 2563,
    kGoToDialog = 2564,
    kResizeDialog = 2816,
    kReplaceTileDialog = 3072,
};

// The fields of each dialog. Labels that nothing reads back have negative numbers of their own.
enum ExportControl : int {
    kExportFieldB = 12288,
    kExportFieldA = 12289,
    kExportSprites = 12290,
    kExportProperties = 12291,
    kExportFlags = 12292,
    kExportSpecials = 12293,
    kExportTileBase = 12294,    // the game data's options, for the GNU as and GCC dialects
    kExportOrder = 12295,
    kExportVramDedupe = 12296,
};
enum ConfigControl : int {
    kConfigFormat = 1025,  // drop-down list of the four formats
    kConfigGlobal = 1026,  // "global" check box
    kConfigColor = 1042,   // owner-drawn button showing the colour being edited
};
enum AboutControl : int {
    kAboutName = -1,
    kAboutLine = -2,
    kAboutVersion = 20480,
    kAboutSite = 20481,
};
enum ShortcutsControl : int { kShortcutsList = 20736 };
enum NewGroupControl : int { kNewGroupWidth = 24576, kNewGroupHeight = 24577 };
enum MapInfoControl : int {
    kInfoFirstSwatch = 28672,  // palette entries 0 to 63: the four lines, 16 swatches each
    kInfoLastSwatch = 28735,
    kInfoSize = 28736,
    kInfoTiles = 28928,
    kInfoFirstBudget = 28929,  // one label per budget line, 28929 to 28932
    kInfoLastBudget = 28932,
};
enum NewMapControl : int {
    kNewMapWidth = 40960,
    kNewMapHeight = 40961,
    kNewMapPath = 40962,
    kNewMapChoose = 40963,
};
enum ImageDialogControl : int {
    kImagePath = 41216,
    kImageChoose = 41217,
    kImageDedupe = 41218,
    kImageLayer = 41219,
    kImagePathA = 41220,    // New Map from Image: the optional Field A picture
    kImageChooseA = 41221,
    kImagePlace = 41222,    // Add Tiles from Image: where the picture's cells are painted
    kImagePlaceX = 41223,
    kImagePlaceY = 41224,
    kImageLine0 = 41225,    // both: the palette lines 0 to 3 the picture may take
    kImageLine1 = 41226,
    kImageLine2 = 41227,
    kImageLine3 = 41228,
    kImageRepack = 41229,   // both: an indexed picture's colours packed into those lines
};
enum ReplaceTileControl : int { kReplaceFrom = 49152, kReplaceTo = 49153 };
enum GoToControl : int { kGoToNumber = 41472 };
enum ResizeControl : int {
    kResizeOldWidth = 45056,
    kResizeOldHeight = 45057,
    kResizeNewWidth = 45058,
    kResizeNewHeight = 45059,
};


}  // namespace qnm

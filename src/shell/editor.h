#pragma once
// The Editor owns every subsystem of one editing session and wires them together: the Qt
// window and the console tool each hold one and forward input to its handlers. It is also the
// host through which the lower modules reach the ones above them (DocumentHost, MapViewHost,
// TilePaneHost, PaneHost, ConfigHost): each of those calls is forwarded here.

#include <string>
#include <vector>

#include "document/add_tiles.h"
#include "document/document_host.h"
#include "document/history.h"
#include "document/korvel_import.h"
#include "document/map_resize.h"
#include "document/new_map.h"
#include "document/new_map_from_image.h"
#include "document/project.h"
#include "document/project_files.h"
#include "export/bitmap_export.h"
#include "export/include_export.h"
#include "export/test_rom.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "mapview/map_view_host.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/files.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "settings/config_host.h"
#include "settings/map_info.h"
#include "settings/settings.h"
#include "shell/dialog_folders.h"
#include "shell/edit_menu.h"
#include "shell/mouse_wheel.h"
#include "shell/pane_host.h"
#include "shell/scroll_bars.h"
#include "shell/tab_map.h"
#include "shell/status_bar.h"
#include "shell/tab_tile.h"
#include "tilepane/group_library.h"
#include "tilepane/prop_tile.h"
#include "tilepane/sprite_library.h"
#include "tilepane/tile_pane.h"
#include "tilepane/tile_pane_host.h"

namespace qnm {

class Editor : public DocumentHost,
               public PaneHost,
               public MapViewHost,
               public TilePaneHost,
               public ConfigHost {
public:
    // The port and the file layer outlive the Editor. iniFile is the settings file ("" for
    // none: defaults, nothing written).
    Editor(Port& port, Files& files, std::string iniFile = {});
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Start-up: the controls at their template places, every pane initialised and laid out,
    // the menus and buttons in their first state.
    void Start();
    // Menu commands, pop-up menu choices and the mode buttons, by command id; any
    // notification code.
    void OnCommand(int id, int notifyCode = 0);
    // A key of the accelerator table: its command, unless the command's menu-bar item is
    // greyed. True when the command was sent.
    bool OnAccelerator(int id);
    // The window is asked to close (its close button, or Exit): true when it may, that is
    // when nothing is modified or the person answered Yes to "Close current map and lose
    // changes ?". Asks at most once: after a Yes, or after Exit was granted, it just agrees.
    bool OnClose();
    // Shut-down: the configuration is written; the project is not saved.
    void OnDestroy();
    // Opens the project of a map file (the path of its .qnm) as Load does once a file is
    // chosen, the question about unsaved changes included: File > Recent projects, a file
    // dropped on the window, the window's command line. True when it opened.
    bool OpenProjectFile(const std::string& mapPath);
    // Files dropped on the window: the first project map file (".qnm") among them is opened.
    // True when one was there to open (whether it opened or not).
    bool OnDropFiles(const std::vector<std::string>& paths);
    // Whether a drop of these files would open one.
    static bool AcceptsDrop(const std::vector<std::string>& paths);
    // True once Exit was chosen and granted (the window then closes).
    bool ExitRequested() const { return exitRequested_; }

    // The window's client area changed to the port's ClientSize(): every pane is laid out
    // again, in the order in which each reads the ones before it, and the status bar says
    // what now lies under the pointer.
    void OnSize();
    // An edge of the window is being dragged: keeps the window at least 220 pixels wide and
    // 300 high (outer size, screen pixels). current is the window's present rectangle;
    // proposed is corrected in place. True when it was changed.
    bool OnSizing(const Rect& current, Rect& proposed);
    // The main window is to be repainted: both views are invalidated.
    void OnPaint();
    // Paint an owner-drawn view: the tile pane into tilePane.hDrawTiles, the pop-up's enlarged
    // view into propTile.hPropTileDraw. The map view keeps no picture of its own: a window
    // copies the parts it repaints from mapView (ViewOrigin, PaintView), so nothing holds a
    // second copy of what the view shows.
    void OnDrawItem(int controlId);
    // A notification from a tab strip (kTcnSelChange once the strip shows the new tab).
    void OnNotify(int controlId, int code);
    // Left button at (x, y), main-window client pixels; keys are the kMk* states. It opens a
    // gesture: every change until the button is let go is one step of the history.
    void OnLButtonDown(unsigned keys, int x, int y);
    // Left button let go at (x, y): the gesture's step is closed.
    void OnLButtonUp(unsigned keys, int x, int y);
    // Mouse move at (x, y), client pixels; with the left button held it is a drag step (a
    // painting drag paints every cell on the line from the last position, picks and stamps act
    // where the pointer is); without it it closes a gesture whose release never came. The status bar follows the pointer.
    void OnMouseMove(unsigned keys, int x, int y);
    // The pointer left the client area: the status bar shows what it shows with nothing under it.
    void OnMouseLeave();
    // A turn of the mouse wheel at (x, y), client pixels (see MouseWheel).
    void OnMouseWheel(unsigned keys, int x, int y, int delta, bool horizontal);
    // Context menu at (x, y), screen pixels (65535, 65535 from the keyboard shows none).
    void OnContextMenu(int x, int y);
    // Scroll actions (kSb* codes) from the bar with control id bar; position for the thumb.
    void OnHScroll(int code, int position, int bar);
    void OnVScroll(int code, int position, int bar);
    // Key presses and releases by virtual key; only Ctrl matters (the pipette over the map).
    void OnKeyDown(int virtualKey);
    void OnKeyUp(int virtualKey);
    // A click on an arrow of the pop-up's up-down control: 1 up, -1 down.
    void OnUpDownArrow(int step);

    // DocumentHost, TilePaneHost
    void InitImageList() override;
    void SetCurrentTabMap(int index) override;
    void SetCurrentTabTile(int index) override;
    // DocumentHost, PaneHost
    void ResetMap(int redraw) override;
    // DocumentHost
    void TilesChanged(int current) override;
    // PaneHost
    void ResetTiles() override;
    int GetCurTile() const override;
    void ShowMap() override;
    void ScrollMap(int columns, int rows) override;
    void ShowTiles() override;
    // MapViewHost
    int CurrentTabMap() const override;
    int CurrentTabTile() const override;
    int GetEditMode() const override;
    void InitDrawTilesEdit(int index) override;
    int GetScrollMapH() const override;
    int GetScrollMapV() const override;
    void SetScrollMapH(int max) override;
    void SetScrollMapV(int max) override;
    int Get_EditGroup() const override;
    Rect GetTabMapRect() const override;
    Rect GetScrollMapVRect() const override;
    void RunMapCommand(int id) override;
    // TilePaneHost
    void Show_GroupTab() override;
    void Adjust_TabTile() override;
    Rect GetScrollTileRect() const override;
    void SetScrollTile(int columns, int rows) override;
    int GetScrollTile() const override;
    void RedrawMap(int show) override;
    void RunTileCommand(int id) override;
    uint8_t PaintFlips() const override;
    // ConfigHost
    void ConfigChanged() override;

    Port& port() { return port_; }
    Files& files() { return files_; }
    Project project;
    // Every change of the project, for Undo and Redo, and what was saved last.
    History history;
    ProjectFiles projectFiles;
    NewMap newMap;
    NewMapFromImage newMapFromImage;
    AddTiles addTiles;
    MapResize mapResize;
    KorvelImport korvel;
    MapInfo mapInfo;
    Settings settings;
    TabMap tabMap;
    TabTile tabTile;
    ScrollBars scrollBars;
    TileImages tileImages;
    SpriteImage spriteImage;
    MapView mapView;
    MapEditor mapEditor;
    PropTile propTile;
    TilePane tilePane;
    GroupLibrary groupLibrary;
    SpriteLibrary spriteLibrary;
    IncludeExport includeExport;
    TestRomBuilder testRom;
    BitmapExport bitmapExport;
    EditMenu editMenu;
    DialogFolders dialogFolders;
    StatusBar statusBar;
    MouseWheel mouseWheel;

private:
    // The command and the click themselves; the public handlers add RefreshShown. A drag step
    // (a move with the button held) paints the line from the last position.
    void RunCommand(int id, int notifyCode);
    void LButtonDown(unsigned keys, int x, int y, bool drag);
    // Brings what the window shows up to date after an input: the title and the Edit menu when
    // an edit changed what they say (the "*", the step to undo), and the map's work surface
    // when the view needs a new one, drawn only where the port shows views (never on the
    // console). Every entry through which the stores or the view can change ends with it.
    void RefreshShown();
    // Help > Help: the manual in the program's manual window; a message when it is missing.
    void ShowManual();
    // A project loaded or saved: its map file heads File > Recent projects.
    void Remember(bool done);
    // Tools > Export Group Bitmap: the current group's picture at zoom 1, as the tile pane
    // draws it, through the save dialog.
    void ExportBMPGroup();
    // A point in screen pixels in main-window client pixels.
    Point ToClient(int x, int y) const;

    Port& port_;
    Files& files_;
    bool exitRequested_ = false;
};

}  // namespace qnm

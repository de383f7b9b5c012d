#pragma once
// The Editor is one editing session: the project and its history, the editing state, the views
// and the commands. Its entry points are intents, named after what the person means (paint at
// a cell, pick a cell, select a tab or an item, scroll, zoom, run a menu command); the Qt window
// turns its events into them, and edit scripts call the same ones, so a script line and a mouse
// action share one path. What the intents change is published on the project's change feed
// (project.changes), where the views, the status bar and the window's title, menus and controls
// follow it; the queries below give what each of them shows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/dialogs/map_info.h"
#include "document/history/history.h"
#include "document/history/library_edits.h"
#include "document/history/region_edits.h"
#include "document/history/value_edits.h"
#include "document/io/korvel_import.h"
#include "document/io/project_files.h"
#include "document/model/project.h"
#include "document/operations/add_tiles.h"
#include "document/operations/map_resize.h"
#include "document/operations/new_map.h"
#include "document/operations/new_map_from_image.h"
#include "document/operations/sprite_library.h"
#include "editing/editing_state.h"
#include "export/bitmap_export.h"
#include "export/include_export.h"
#include "export/test_rom.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "mapview/overview.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "settings/settings.h"
#include "shell/dialog_folders.h"
#include "shell/mouse_wheel.h"
#include "shell/status_bar.h"
#include "shell/window_layout.h"
#include "tilepane/prop_tile.h"
#include "tilepane/tile_pane.h"
#include "tiled/tiled_export.h"
#include "tiled/tiled_import.h"

namespace qnm {

// The shape the pointer has over the client area.
enum class Cursor { Arrow, Pipette };

// What a selection of cells does to the selection there was.
enum class SelectOp { Replace, Add, Subtract };

// A scroll bar as it shows: its range, the length of a page, where it is, and whether its
// arrows are on (a bar without range stays in place with both arrows off).
struct ScrollBarState {
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool enabled = false;
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

class Editor {
    // First, so that everything below that keeps a reference to them finds them made.
    Port& port_;
    Files& files_;
    EditingState state_;

public:
    // The port and the file layer outlive the Editor. iniFile is the settings file ("" for
    // none: defaults, nothing written).
    Editor(Port& port, Files& files, std::string iniFile = {});
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // --- the session ---
    // Start-up: every part at its first place, the settings read, nothing open.
    void Start();
    // The window is asked to close (its close button, or Exit): true when it may, that is
    // when nothing is modified or the person answered "Close current map and lose changes ?"
    // with "Don't Save", or with "Save" and the save succeeded. Asks at most once: once Exit
    // was granted, it just agrees.
    bool RequestClose();
    // True once Exit was chosen and granted (the window then closes).
    bool ExitRequested() const { return exitRequested_; }
    // How the window stands as it closes: its client size when not maximised (nothing to keep
    // for 0 x 0) and whether it is maximised, for the settings to start the next run with.
    void WindowPlaced(Point normalClient, bool maximised);
    // Shut-down: the configuration is written with the window's zoom, marks and splitter;
    // the project is not saved.
    void Shutdown();
    // Opens the project of a map file (the path of its .qnm) as Load does once a file is
    // chosen, the question about unsaved changes included: File > Recent projects, a file
    // dropped on the window, the window's command line. True when it opened.
    bool OpenProjectFile(const std::string& mapPath);
    // Files dropped on the window: the first project map file (".qnm") among them is opened.
    // True when one was there to open (whether it opened or not).
    bool OpenDropped(const std::vector<std::string>& paths);
    // Whether a drop of these files would open one.
    static bool AcceptsDrop(const std::vector<std::string>& paths);

    // --- commands (ids of platform/ids.h; the menus are shell/command_table.h) ---
    // Runs a menu command or a pop-up menu's choice.
    void Command(int id);
    // A key of a command: runs it unless its menu item is greyed; keys without a menu item
    // always do. True when the command ran.
    bool CommandByKey(int id);
    // How the menu bar shows a command now.
    bool CommandEnabled(int id) const;
    bool CommandChecked(int id) const;
    // The item's text where the session gives it one (Undo and Redo name their step, the
    // recent projects their path); "" where the menu's own text stands.
    std::string CommandText(int id) const;
    // Whether the item is in its menu at all (the recent projects list can be shorter).
    bool CommandShown(int id) const;
    // Whether the menu at menu-bar position (kMenuFile ...) can be opened.
    bool MenuEnabled(int position) const;

    // --- tabs, items and modes ---
    // A click on tab index of the map tab strip (as MapTabTitles lists them); nothing when it is
    // already shown. Leaving "Group Edit" ends the group's edit.
    void SelectMapTab(int index);
    // A click on a tile-pane tab; nothing when it is already shown. The pane starts again on
    // item 0 in mode "Info" ("Edit" on "Groups" with a group there).
    void SelectPaneTab(PaneTab tab);
    // The map strip's tabs as they read, and the index of the shown one (-1 for none).
    std::vector<std::string> MapTabTitles() const;
    int MapTabIndex() const;
    // The tile-pane strip's tabs as they read, in PaneTab order.
    static const std::vector<std::string>& PaneTabTitles();
    // Makes index the current item of the shown tile-pane tab when it is a valid, different
    // item, then shows index on the pop-up (its number and arrows) and repaints the pane.
    void SelectItem(int index);
    // A click on the tile pane's tile index (TilePane::TileAt): it becomes current, except in
    // mode "Delete"; nothing for -1.
    void ClickPaneTile(int index);
    // The number the Flags and Specials tabs paint becomes value (the "Values" pane's field).
    void SetValue(uint32_t value);
    // A mode button; "Delete" makes item 0 current.
    void SetMode(EditMode mode);
    // Whether a mode's button can be pressed now.
    bool ModeEnabled(EditMode mode) const;
    // An arrow of the pop-up: the next (1) or previous (-1) item, without wrapping.
    void StepItem(int step);

    // --- the map under the pointer (cells of the shown extent, MapView::CellAt) ---
    // Button down: everything until EndGesture is one step of the history.
    void BeginGesture();
    // The pointer is on cell (with the button held): a painting mode paints or erases every
    // cell on the straight line from the gesture's last cell to this one, picks and stamps act
    // on this cell only. In mode "Select" the gesture selects the rectangle from its first cell
    // to this one (with shift held at its first cell, adds it to the selection); a gesture that
    // stays on its first cell clears the selection unless that cell is selected. In mode "Fill"
    // its first cell is filled as FillAt does, with shift the selection. While a paste floats, the
    // gesture's first cell puts it down there and the gesture does nothing more.
    void PaintAt(Point cell, bool shift = false);
    // A Ctrl+click or Ctrl+drag step on cell: the tile there becomes the current tile. In mode
    // "Select" the gesture takes the rectangle out of the selection instead.
    void PickAt(Point cell);
    // The pointer left the map view during a gesture: its next cell starts a line afresh.
    void LeaveMap();
    // The button is held at client, outside the map view. When the gesture is on the map (its
    // last step was there) and the map goes on beyond the edges client lies past, this is a
    // drag past the view's edge: the drag goes on at the view's cell nearest client and the
    // map is to scroll toward client, a cell a step plus one more for every
    // kAutoScrollPixels beyond the edge, up to kAutoScrollMost; true then. False, changing
    // nothing, otherwise (LeaveMap follows).
    bool DragPastMap(Point client);
    // Whether a drag past the edge wants the map to scroll: the window then calls
    // AutoScrollStep every kAutoScrollMs until it no longer does.
    bool AutoScrolling() const { return autoScroll_.x != 0 || autoScroll_.y != 0; }
    // One step of the scroll of a drag past the edge: the map scrolls (within its range) and
    // the drag paints on to the view's cell nearest the pointer, so every cell it passes is
    // painted. Stops once the gesture ends or the pointer came back.
    void AutoScrollStep();
    static constexpr int kAutoScrollPixels = 16;
    static constexpr int kAutoScrollMost = 8;
    static constexpr int kAutoScrollMs = 50;
    // Button up: the gesture's step is closed.
    void EndGesture();
    // Whether a gesture is open (its button-up has not come yet).
    bool InGesture() const { return history.InGesture(); }
    // Where the pointer is, in client pixels (nothing: it left the window), for the status bar
    // and the pointer's shape.
    void PointerAt(std::optional<Point> client);
    // Ctrl went down or up: over the map the pointer becomes the pipette while it is held.
    void PipetteKey(bool held);
    Cursor PointerShape() const;
    // A context menu asked for at client (screen for where it shows): the map's or the tile
    // pane's, by where client lies.
    void ContextMenu(Point client, Point screen);

    // --- the region verbs (the menu commands run the same) ---
    // The cells of cells (map cells) that lie in the map become the selection, are added to it,
    // or are taken out of it.
    void SelectCells(const Rect& cells, SelectOp op);
    // Select Same Tile with the cell given: every cell of the shown layer holding the tile (the
    // sprite, on "Sprites") of cell, with the same flip bits if flips, 4-connected to cell if
    // contiguous. False, after "Choose Field B or Field A" on the combined tab, or for a cell
    // outside the map.
    bool SelectSame(Point cell, bool contiguous, bool flips);
    // The clipboard's region put down with its top-left cell at cell, mirrored as asked, as a
    // floating paste put down there would be. False when it could not be (nothing to paste,
    // the clipboard's kind does not fit the tab, the tiles could not be added), after a message.
    bool PasteAt(Point cell, bool hflip, bool vflip);
    // A click of mode "Fill" on cell (in any mode); with selection, the selection filled.
    void FillAt(Point cell, bool selection);
    // The layer the region verbs act on for the shown map tab; nothing on "Group Edit" and on
    // the value tabs.
    std::optional<RegionLayer> ShownLayer() const;
    // The value word the shown tab edits (Flags, Specials); nothing on the other tabs.
    std::optional<ValueWord> ShownWord() const;
    // Whether a paste of region can write the shown tab: tile layers take tiles, sprites and
    // all layers as Region::FitsLayer says; the value tabs take values only.
    bool FitsShownTab(const Region& region) const;
    // The clipboard copies go to and pastes come from: the port's system clipboard, or the
    // editor's own.
    Clipboard& clipboard() {
        if (Clipboard* system = port_.SystemClipboard()) return *system;
        return ownClipboard_;
    }
    const Clipboard& clipboard() const {
        if (const Clipboard* system = port_.SystemClipboard()) return *system;
        return ownClipboard_;
    }

    // --- what is shown ---
    // The map scrolls by columns and rows (positive right and down), within its range.
    void ScrollMap(int columns, int rows);
    // The map's first shown column or row becomes position (clamped to the range).
    void ScrollMapTo(std::optional<int> column, std::optional<int> row);
    // A click or drag on the overview: the view's middle goes to cell of the shown extent,
    // as far as the range allows.
    void ScrollMapAround(Point cell);
    // A click on a status-bar part: on the budget's parts, the list of what is over the
    // console's limits; the tile of the entry clicked there becomes the current tile on the
    // "Tiles" tab and the map is scrolled to the first cell that names it.
    void ClickStatusPart(int part);
    // The tile pane scrolls by rows of tiles (positive down), within its range.
    void ScrollPane(int rows);
    // The map's zoom becomes level (1 to 4, clamped); about, in client pixels, keeps the cell
    // under it where it is as far as whole-cell scrolling allows.
    void Zoom(int level, std::optional<Point> about = std::nullopt);
    // The tile pane's zoom, 1 to 4 (clamped).
    void ZoomPane(int level);
    // A turn of the mouse wheel at client (pixels): delta in eighths of a degree, sideways for
    // a sideways wheel. Over the map it scrolls three cells a notch (across with Shift or
    // sideways), or with Ctrl zooms a level a notch about the pointer; over the tile pane it
    // scrolls a row a notch, or with Ctrl enlarges or shrinks the tiles (kept in the settings).
    // Elsewhere it does nothing.
    void TurnWheel(Point client, int delta, bool sideways, bool ctrl, bool shift);
    // The client area is now client pixels large: every part is laid out again.
    void ResizeWindow(Point client);
    // The splitter between the left column and the map was dragged: the column is to be
    // leftColumn pixels wide (within what the window allows), the tile pane as wide with as
    // many tiles a row as fit.
    void MoveSplitter(int leftColumn);
    // The scroll bars as they show now.
    ScrollBarState MapScrollBar(bool horizontal) const;
    ScrollBarState PaneScrollBar() const;
    // The window's title: "QNM", or "QNM - name" (" *" while modified).
    std::string Title() const;
    // What the map view says while no project is open, how to begin; "" once one is.
    std::string MapHint() const;

    Port& port() { return port_; }
    Files& files() { return files_; }
    const EditingState& state() const { return state_; }

    Project project;
    // Every change of the project, for Undo and Redo, and what was saved last.
    History history;
    Settings settings;
    WindowLayout layout;
    ProjectFiles projectFiles;
    NewMap newMap;
    NewMapFromImage newMapFromImage;
    AddTiles addTiles;
    MapResize mapResize;
    KorvelImport korvel;
    TiledImport tiledImport;
    TiledExport tiledExport;
    MapInfo mapInfo;
    TileImages tileImages;
    SpriteImage spriteImage;
    MapView mapView;
    Overview overview;
    MapEditor mapEditor;
    PropTile propTile;
    TilePane tilePane;
    SpriteLibrary spriteLibrary;
    IncludeExport includeExport;
    TestRomBuilder testRom;
    BitmapExport bitmapExport;
    DialogFolders dialogFolders;
    // The console budget the map uses, kept as the cells change (status bar, Map Info).
    MapBudget budget;
    StatusBar statusBar;
    MouseWheel mouseWheel;

private:
    // What follows a project opened (a load, New, an import): the tile images made for it,
    // both tab strips on their first tab.
    void FollowOpened();
    // Tools > Add Tiles from Image added tiles: the pane shows the "Tiles" tab at tile current.
    void ShowAddedTiles(int current);

    // Publishes that the editing-state fields changed.
    void Changed(uint32_t fields);
    // Options > Screen Frame: the frame chosen, placed at the pointer (or kept where it is
    // while pinned).
    void ChooseFrame(ScreenFrame frame);
    // The unpinned frame centred on the map cell under the pointer (snapped to cells, inside
    // the map); true when it moved. Nothing while the pointer is off the map.
    bool FrameAtPointer();
    // Places every part for the client size, the left column's width and the overview as the
    // state says, keeping the scroll positions in range; the fields that changed.
    uint32_t LayOut(Point client);
    // What every intent ends with: where the views are shown to someone (never on the
    // console), the map view draws what it is to show and does not hold yet, between inputs
    // rather than while the window paints.
    void ShowPending();
    // The command itself.
    void Run(int id);
    // The map tab from code, with the reaction a click has, also when it is shown already.
    void ShowMapTab(MapTab tab, int editedGroup = -1);
    // The tile-pane tab from code, likewise.
    void ShowPaneTab(PaneTab tab);
    // Back to item 0 of the shown tile-pane tab: its mode, the pop-up's range, the scroll.
    void ResetPane();
    // The state that follows a step of the history: the edited group follows its number, a
    // current item past the end of its library becomes the last, and the pane and the pop-up
    // show the library as it is now.
    void FollowStep(const Change& change);
    // Keeps the map's and the pane's scroll positions inside their ranges.
    bool ClampScroll();
    void ClampPaneScroll();
    // The tile pane's first row moves to the row of tile index, as far as the range goes.
    void ScrollPaneTo(int index);
    // The tile pane scrolls as little as it takes to show tile index whole, with its frame;
    // nothing when it shows already or the pane shows another tab.
    void ScrollPaneToShow(int index);
    // Makes item index current as a pick or a step through the library does, the pane
    // scrolled to show it.
    void PickItem(int index);
    // Tools > Go to Tile: the dialog for the number of the shown tab's item.
    void GoToItem();
    // How many items the shown tile-pane tab's library holds.
    int ShownCount() const;
    // Flips or marks toggled by the Options menu.
    void Toggle(bool& field, uint32_t stateField);
    // Opens the current group on "Group Edit", the tile pane on "Tiles" to paint with.
    void OpenGroupForEditing();
    // Tools > Add Group with its dialog, Edit Group, Delete Group; Add and Delete Sprite.
    void AddGroup();
    bool AddGroupOfSize(int width, int height);
    void EditGroup();
    void DeleteGroup();
    void AddSprite();
    void DeleteSprite();
    // Tools > Export Group Bitmap: the current group's picture at zoom 1, as the tile pane
    // draws it, through the save dialog.
    void ExportGroupBitmap();
    // The map's or the tile pane's pop-up menu at screen; the chosen command runs.
    void MapMenu(Point screen);
    void PaneMenu(Point screen);
    // Help > Help: the manual in the program's manual window; a message when it is missing.
    void ShowManual();
    // A project loaded or saved: its map file heads File > Recent projects.
    void Remember(bool done);
    // File > Save: to the project's files, or through Save As where it has none; true when
    // all four were written.
    bool SaveProject();

    // --- the region verbs (editor_regions.cpp) ---
    // Runs a region command; false for an id that is not one.
    bool RunRegionCommand(int id);
    // Whether a region command's item is enabled; nothing for an id that is not one.
    std::optional<bool> RegionCommandEnabled(int id) const;
    // The stores changed: the selection keeps the cells that remain (a resize) or starts empty
    // (a project opened), and a floating paste is dropped. Publishes nothing: whoever shows
    // the map starts afresh on such a change.
    void FollowStoresForRegions(const Change& change);
    // A selecting gesture's step on cell with op (fixed at its first cell).
    void SelectStep(Point cell, SelectOp op);
    // A selecting gesture ends: a click that stayed on its first cell acts now.
    void EndSelectGesture();
    // The tile layers' verbs refused elsewhere: the layer, or nothing after "Choose Field B or
    // Field A".
    std::optional<RegionLayer> TileLayer();
    void CopySelection(bool cut);
    // Makes the clipboard's region float at the pointer (or the view's first cell).
    void StartPaste();
    // The float's top-left cell follows the pointer while it is over the map.
    void FloatFollowsPointer();
    // Drops the floating paste, if any.
    void CancelPaste();
    // Mirrors the floating paste (its layout and flip bits); the Options flips stay.
    void MirrorFloat(bool horizontal);
    // Puts the floating paste down at cell.
    void PlaceFloat(Point cell);
    // The brush's preview follows the pointer and what a click there would put down: published
    // when it comes, moves, changes or goes.
    void PreviewFollows();
    // What a click in mode Edit would put down, as a region whose top-left cell is the clicked
    // cell (the same one while nothing it was made of changed), or null where a click puts
    // nothing down now.
    std::shared_ptr<const Region> PreviewRegion();
    // A paste appended tiles: the pane and the pop-up follow the tile count.
    void FollowAddedTiles();
    // The clipboard's region, or nothing after saying why.
    std::optional<Region> ClipboardRegion(bool quiet);
    void ReplaceTileDialog();
    void GroupFromSelection();
    // A pick made item current (and, of a tile, the tile Replace Tile looks for).
    void Picked(int item);
    // A pick on a value tab: value becomes the value to paint.
    void PickedValue(uint32_t value);
    // The selection was changed in place: publishes it.
    void SelectionChanged() { Changed(kStateSelection); }

    LibraryEdits libraryEdits_;
    RegionEdits regionEdits_;
    ValueEdits valueEdits_;
    ProcessClipboard ownClipboard_;
    // The selecting gesture: its first cell, what it does, whether it left that cell, whether
    // that cell was selected, and the selection before it.
    struct SelectGesture {
        bool open = false;
        Point anchor;
        SelectOp op = SelectOp::Replace;
        bool moved = false;
        bool anchorSelected = false;
        CellSet before;
    } selectGesture_;
    // The gesture put a floating paste down: the rest of it does nothing.
    bool gestureSpent_ = false;
    // The brush's preview as PreviewRegion last made it, and of what: the pane tab, its item
    // and the brush's attribute byte. Made again once the stores changed (a group's cells, the
    // libraries).
    struct PreviewMadeOf {
        PaneTab pane = PaneTab::Tiles;
        int item = -1;
        uint8_t attr = 0;
        friend bool operator==(const PreviewMadeOf&, const PreviewMadeOf&) = default;
    } previewMadeOf_;
    std::shared_ptr<const Region> previewRegion_;
    bool previewStale_ = true;
    // PaintAt on the view's cell nearest the held pointer of a drag past the edge.
    void AutoScrollPaint();
    std::optional<Point> pointer_;
    // The drag past the edge: cells a step (columns, rows) and where the pointer is held.
    Point autoScroll_;
    Point autoScrollAt_;
    bool pipetteKey_ = false;
    bool exitRequested_ = false;
    // A tile-pane tab was shown since the start (clicked, or by a project opening): from then
    // on the mode buttons and the Tools items follow the tab, with a project or without.
    bool paneTabChosen_ = false;
};

}  // namespace qnm

#include "shell/editor.h"

#include <algorithm>

#include "export/budget_list.h"
#include <cmath>
#include <cstdlib>

#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

Editor::Editor(Port& port, Files& files, std::string iniFile)
    : port_(port),
      files_(files),
      history(project),
      settings(port, files, std::move(iniFile)),
      projectFiles(project, port, files),
      newMap(project, port, files),
      newMapFromImage(project, port, files),
      addTiles(project, history, port, files),
      mapResize(project, history, port),
      korvel(project, port, files),
      tiledImport(project, port, files),
      tiledExport(project, port, files),
      mapInfo(project, port),
      tileImages(project, port),
      spriteImage(project),
      mapView(project, state_, tileImages, settings.configuration),
      overview(project, state_, tileImages, mapView, settings.configuration),
      mapEditor(project, history, state_, mapView),
      propTile(project, state_, settings.configuration, tileImages, spriteImage),
      tilePane(project, state_, settings.configuration, tileImages, spriteImage),
      spriteLibrary(project, history, port, files),
      includeExport(project, settings.configuration, port, files),
      testRom(project, port, files),
      bitmapExport(project, port, files, tileImages, mapView),
      budget(project),
      statusBar(project, state_, mapView, tilePane, budget),
      libraryEdits_(project, history),
      regionEdits_(project, history),
      valueEdits_(project, history) {
    project.modified.Follow(&history);
    // The question before unsaved work is lost offers to save it first, wherever it comes.
    const SaveFirst save = [this] { return SaveProject(); };
    projectFiles.saveFirst = save;
    newMap.saveFirst = save;
    newMapFromImage.saveFirst = save;
    korvel.saveFirst = save;
    // In this order: the tile images are made again before anything draws with them.
    project.changes.ListenBefore([this](const Change& c) { budget.Before(c); });
    project.changes.Listen([this](const Change& c) {
        FollowStoresForRegions(c);
        if (c.opened) FollowOpened();
        else if (c.tilesFrom >= 0) tileImages.Rebuild();
        budget.Follow(c);
    });
    project.changes.Listen([this](const Change& c) { mapView.Follow(c); });
    project.changes.Listen([this](const Change& c) { overview.Follow(c); });
    project.changes.Listen([this](const Change& c) { tilePane.Follow(c); });
    project.changes.Listen([this](const Change& c) { propTile.Follow(c); });
    project.changes.Listen([this](const Change&) { statusBar.Refresh(); });
}

Editor::~Editor() { project.modified.Follow(nullptr); }

void Editor::Changed(uint32_t fields) {
    Change c;
    c.state = fields;
    project.changes.Publish(c);
}

void Editor::ShowPending() {
    // A scroll or a zoom moved the map under the pointer: the float stays under it, and the
    // brush's preview shows what a click would put down now.
    FloatFollowsPointer();
    PreviewFollows();
    if (port_.ShowsViews()) mapView.UpdateShown();
}

// --- the session ---

void Editor::Start() {
    project.mapName = "noname";
    state_ = EditingState{};
    paneTabChosen_ = false;
    settings.LoadConfig();
    // The map is shown as the last run left it.
    const WindowSettings& w = settings.window;
    state_.paneZoom = std::clamp(settings.tileZoom, 1, 4);
    state_.overview = settings.overview;
    state_.consoleView = settings.consoleView;
    state_.zoom = std::clamp(w.zoom, 1, 4);
    state_.grid = w.grid;
    state_.showPriority = w.showPriority;
    state_.showOtherLayers = w.otherLayers;
    state_.leftColumn = std::max(w.leftColumn, int(WindowLayout::kLeftColumn));
    LayOut(layout.Client());
    propTile.Create();
    Changed(kStateAll);
}

bool Editor::RequestClose() {
    if (!exitRequested_ && MayDiscardChanges(port_, project, projectFiles.saveFirst)) exitRequested_ = true;
    return exitRequested_;
}

void Editor::WindowPlaced(Point normalClient, bool maximised) {
    if (normalClient.x > 0 && normalClient.y > 0) {
        settings.window.width = normalClient.x;
        settings.window.height = normalClient.y;
    }
    settings.window.maximised = maximised;
}

void Editor::Shutdown() {
    // The next run starts with the map shown as it is now.
    WindowSettings& w = settings.window;
    w.zoom = state_.zoom;
    w.grid = state_.grid;
    w.showPriority = state_.showPriority;
    w.otherLayers = state_.showOtherLayers;
    w.leftColumn = state_.leftColumn;
    settings.SaveConfig();
    tileImages.Release();
}

bool Editor::SaveProject() {
    // A project without files has no name to save under yet: Save As gives it one.
    bool saved = project.hasFiles ? projectFiles.Save() : projectFiles.SaveAs();
    // Files another program changed since the load are not written over: the person may save
    // under another name instead (or cancel, and keep the project open).
    if (!saved && project.hasFiles && projectFiles.ChangedOnDisk()) saved = projectFiles.SaveAs();
    Remember(saved);
    return saved;
}

void Editor::Remember(bool done) {
    if (!done) return;
    settings.recent.Add(project.mapName + ".qnm");
    Changed(kStateRecent);
}

bool Editor::OpenProjectFile(const std::string& mapPath) {
    const ChosenName name = SplitChosenPath(mapPath, "qnm");
    const bool opened = projectFiles.LoadStem(name.stem, name.title);
    Remember(opened);
    ShowPending();
    return opened;
}

bool Editor::AcceptsDrop(const std::vector<std::string>& paths) {
    return std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return EndsWithNoCase(p, ".qnm"); });
}

bool Editor::OpenDropped(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        if (!EndsWithNoCase(p, ".qnm")) continue;
        OpenProjectFile(p);
        return true;
    }
    return false;
}

// --- what follows the project's commands ---

void Editor::FollowOpened() {
    tileImages.Rebuild();
    statusBar.Unsay();
    // Selected from code: the reaction runs even where the tab is shown already.
    ShowMapTab(MapTab::Combined);
    ShowPaneTab(PaneTab::Tiles);
}

void Editor::ShowAddedTiles(int current) {
    // The tile images and the map followed the change already; the new tiles are shown.
    ShowPaneTab(PaneTab::Tiles);
    SelectItem(current);
    ScrollPaneTo(current);
}

// --- tabs, items and modes ---

std::vector<std::string> Editor::MapTabTitles() const {
    std::vector<std::string> titles = {"Field A/Field B/Sprites", "Field B", "Field A", "Sprites", "Flags", "Specials"};
    if (state_.editedGroup >= 0) titles.emplace_back("Group Edit");
    return titles;
}

int Editor::MapTabIndex() const { return int(state_.mapTab); }

const std::vector<std::string>& Editor::PaneTabTitles() {
    static const std::vector<std::string> titles = {"Tiles", "Sprites", "Groups", "Values"};
    return titles;
}

void Editor::SelectMapTab(int index) {
    if (index < 0 || index == MapTabIndex() || index >= int(MapTabTitles().size())) return;
    ShowMapTab(MapTab(index));
    ShowPending();
}

void Editor::ShowMapTab(MapTab tab, int editedGroup) {
    CancelPaste();
    state_.mapTab = tab;
    // Leaving "Group Edit" ends the edit and takes its tab away.
    if (tab == MapTab::GroupEdit) {
        if (editedGroup >= 0) state_.editedGroup = editedGroup;
    } else {
        state_.editedGroup = -1;
    }
    const uint32_t scroll = ClampScroll() ? uint32_t(kStateScroll) : 0u;
    Changed(kStateMapTab | scroll);
    // The value tabs paint the "Values" pane's number: choosing one shows it.
    if (ShowsValues(tab) && state_.paneTab != PaneTab::Values) ShowPaneTab(PaneTab::Values);
}

void Editor::SelectPaneTab(PaneTab tab) {
    if (tab == state_.paneTab) return;
    ShowPaneTab(tab);
    ShowPending();
}

void Editor::ShowPaneTab(PaneTab tab) {
    CancelPaste();
    state_.paneTab = tab;
    paneTabChosen_ = true;
    Changed(kStatePaneTab);
    // The objects and groups put down nothing on "Group Edit": the map goes back to tab 0.
    if (tab != PaneTab::Tiles && state_.mapTab == MapTab::GroupEdit) ShowMapTab(MapTab::Combined);
    ResetPane();
}

void Editor::ResetPane() {
    state_.currentSprite = -1;
    state_.currentTile = -1;
    state_.mode = EditMode::None;
    if (!project.IsOpen()) {
        Changed(kStateItem | kStateMode);
        return;
    }
    state_.paneFirst = 0;
    state_.mode = EditMode::Info;
    switch (state_.paneTab) {
        case PaneTab::Tiles:
            ClampPaneScroll();
            propTile.SetRange(0, int(project.tileHeader.count) - 1);
            break;
        case PaneTab::Sprites: {
            const int count = project.objects.Count();
            propTile.SetRange(0, count > 0 ? count - 1 : 0);
            break;
        }
        case PaneTab::Groups: {
            const int count = project.groupHeader.count;
            state_.mode = count > 0 ? EditMode::Edit : EditMode::None;
            propTile.SetRange(0, count > 0 ? count - 1 : 0);
            break;
        }
        case PaneTab::Values: propTile.SetRange(0, 0); break;
    }
    Changed(kStateMode | kStatePane);
    SelectItem(0);
}

void Editor::SelectItem(int index) {
    int count = 0;
    switch (state_.paneTab) {
        case PaneTab::Tiles: count = project.tileHeader.count; break;
        case PaneTab::Sprites: count = project.objects.Count(); break;
        case PaneTab::Groups: count = project.groupHeader.count; break;
        case PaneTab::Values: break;  // no items: the number is set with SetValue
    }
    int& current = state_.CurrentItemRef();
    if (index != current && index >= 0 && index < count) current = index;
    propTile.SetPosition(index);
    propTile.ShowItem(index);
    Changed(kStateItem);
}

void Editor::ClickPaneTile(int index) {
    if (state_.mode == EditMode::Delete || index < 0) return;
    SelectItem(index);
    ShowPending();
}

void Editor::SetMode(EditMode mode) {
    CancelPaste();
    state_.mode = project.IsOpen() ? mode : EditMode::None;
    Changed(kStateMode);
    if (state_.mode == EditMode::Delete) SelectItem(0);
    ShowPending();
}

bool Editor::ModeEnabled(EditMode mode) const {
    // The buttons start greyed; a tab shown lets them follow it even before a project.
    if (mode == EditMode::None || (!project.IsOpen() && !paneTabChosen_)) return false;
    // The value tabs paint, erase, pick, select and fill the value to paint, whatever the pane
    // lists.
    if (ShowsValues(state_.mapTab)) return true;
    // Selecting and filling work on the map's cells, not on a group's; filling puts down tiles
    // or sprites.
    if (mode == EditMode::Select) return state_.mapTab != MapTab::GroupEdit;
    if (mode == EditMode::Fill) return state_.mapTab != MapTab::GroupEdit && state_.paneTab != PaneTab::Groups;
    // The groups are only stamped: Info and Delete mean nothing there.
    if (state_.paneTab == PaneTab::Groups) return mode == EditMode::Edit && project.groupHeader.count > 0;
    return true;
}

void Editor::SetValue(uint32_t value) {
    if (value != state_.currentValue) {
        state_.currentValue = value;
        Changed(kStateValue);
    }
    ShowPending();
}

void Editor::StepItem(int step) {
    if (const std::optional<int> item = propTile.ArrowStep(step)) PickItem(*item);
    ShowPending();
}

void Editor::PickItem(int index) {
    SelectItem(index);
    if (state_.paneTab == PaneTab::Tiles && index == state_.currentTile) ScrollPaneToShow(index);
}

// --- the map under the pointer ---

void Editor::BeginGesture() {
    // A press starts afresh: its first cell is a click, whatever a lost release left open.
    state_.strokeFrom.reset();
    selectGesture_.open = false;
    gestureSpent_ = false;
    statusBar.Unsay();
    history.BeginGesture();
    Changed(kStateGesture);
    // The press puts down what the preview showed; while the button is held it shows no more.
    PreviewFollows();
}

void Editor::PaintAt(Point cell, bool shift) {
    if (!project.IsOpen()) return;
    autoScroll_ = {};  // the pointer is on the map again
    // A paint comes from a press or drag without Ctrl: the pointer is the arrow again, even
    // where the key's release went to another window.
    pipetteKey_ = false;
    if (gestureSpent_) return;
    if (state_.floating) {
        // The press puts the floating paste down; the rest of the gesture does nothing.
        gestureSpent_ = true;
        PlaceFloat(cell);
        ShowPending();
        return;
    }
    if (state_.mode == EditMode::Select) {
        SelectStep(cell, shift ? SelectOp::Add : SelectOp::Replace);
        ShowPending();
        return;
    }
    if (state_.mode == EditMode::Fill) {
        // The press fills; a drag adds nothing.
        if (!state_.strokeFrom) FillAt(cell, shift);
        state_.strokeFrom = cell;
        ShowPending();
        return;
    }
    // A painting drag reaches every cell from the last one; picks and stamps act where the
    // pointer is, as a click does.
    const MapEditor::Result r = state_.strokeFrom && mapEditor.Paints() ? mapEditor.DragTo(*state_.strokeFrom, cell)
                                                                        : mapEditor.Click(cell);
    // The combined tab shows every layer and paints none: the person is told which tab paints.
    const bool painting = state_.mode == EditMode::Edit || state_.mode == EditMode::Delete;
    const Point extent = mapView.Extent();
    const bool onMap = cell.x >= 0 && cell.y >= 0 && cell.x < extent.x && cell.y < extent.y;
    if (state_.mapTab == MapTab::Combined && painting && onMap)
        statusBar.Say("Choose Field B, Field A or Sprites to paint");
    state_.strokeFrom = cell;
    if (r.picked) Picked(*r.picked);
    if (r.pickedValue) PickedValue(*r.pickedValue);
    ShowPending();
}

void Editor::PickAt(Point cell) {
    if (gestureSpent_) return;
    if (state_.floating && project.IsOpen()) {
        gestureSpent_ = true;
        PlaceFloat(cell);
        ShowPending();
        return;
    }
    // In Select mode Ctrl takes cells out of the selection: the pipette is the painting modes'.
    if (state_.mode == EditMode::Select && project.IsOpen()) {
        SelectStep(cell, SelectOp::Subtract);
        ShowPending();
        return;
    }
    // A pick in the middle of a drag: painting starts afresh after it.
    state_.strokeFrom.reset();
    const MapEditor::Result r = mapEditor.Pick(cell);
    if (r.picked) Picked(*r.picked);
    if (r.pickedValue) PickedValue(*r.pickedValue);
    ShowPending();
}

void Editor::PickedValue(uint32_t value) {
    if (value == state_.currentValue) return;
    state_.currentValue = value;
    Changed(kStateValue);
}

void Editor::Picked(int item) {
    // The tile a pick took is what Replace Tile looks for first.
    if (state_.paneTab == PaneTab::Tiles) state_.lastPickedTile = item;
    PickItem(item);
}

void Editor::LeaveMap() {
    state_.strokeFrom.reset();
    autoScroll_ = {};
}

namespace {
// Cells a step of the scroll toward a pointer `past` pixels beyond an edge (negative: before
// it), faster the farther it is.
int AutoScrollSpeed(int past) {
    if (past == 0) return 0;
    const int speed = std::min(1 + std::abs(past) / Editor::kAutoScrollPixels, Editor::kAutoScrollMost);
    return past < 0 ? -speed : speed;
}
}  // namespace

bool Editor::DragPastMap(Point client) {
    if (!project.IsOpen() || !InGesture() || !state_.strokeFrom) return false;
    const Rect view = mapView.Bounds();
    if (view.Empty()) return false;
    const int past_x = client.x < view.left ? client.x - view.left : client.x >= view.right ? client.x - view.right + 1 : 0;
    const int past_y = client.y < view.top ? client.y - view.top : client.y >= view.bottom ? client.y - view.bottom + 1 : 0;
    // Only toward where the map goes on: past an edge it cannot scroll beyond, the drag has
    // left the map as a drag off the view does.
    const Point limit = mapView.ScrollLimit();
    Point speed{AutoScrollSpeed(past_x), AutoScrollSpeed(past_y)};
    if ((speed.x > 0 && state_.scroll.x >= limit.x) || (speed.x < 0 && state_.scroll.x <= 0)) speed.x = 0;
    if ((speed.y > 0 && state_.scroll.y >= limit.y) || (speed.y < 0 && state_.scroll.y <= 0)) speed.y = 0;
    if (speed.x == 0 && speed.y == 0) return false;
    autoScroll_ = speed;
    autoScrollAt_ = client;
    AutoScrollPaint();
    return true;
}

void Editor::AutoScrollPaint() {
    // The view's cell nearest the pointer: the drag goes on along the edge.
    const Rect view = mapView.Bounds();
    const Point inside{std::clamp(autoScrollAt_.x, view.left, view.right - 1),
                       std::clamp(autoScrollAt_.y, view.top, view.bottom - 1)};
    const Point extent = mapView.Extent();
    Point cell = mapView.CellAt(inside).AsPoint();
    cell.x = std::clamp(cell.x, 0, std::max(extent.x - 1, 0));
    cell.y = std::clamp(cell.y, 0, std::max(extent.y - 1, 0));
    const Point keep = autoScroll_;
    PaintAt(cell);
    autoScroll_ = keep;  // PaintAt stops the scroll a step on the map would stop
}

void Editor::AutoScrollStep() {
    if (!AutoScrolling()) return;
    if (!InGesture() || !state_.strokeFrom) {
        autoScroll_ = {};
        return;
    }
    const Point before = state_.scroll;
    ScrollMap(autoScroll_.x, autoScroll_.y);
    if (!(before == state_.scroll)) AutoScrollPaint();
}

void Editor::EndGesture() {
    autoScroll_ = {};
    state_.strokeFrom.reset();
    EndSelectGesture();
    gestureSpent_ = false;
    history.EndGesture();
    // The step closed: Undo names it now.
    Changed(kStateGesture);
    ShowPending();
}

void Editor::PointerAt(std::optional<Point> client) {
    pointer_ = client;
    FloatFollowsPointer();
    PreviewFollows();
    // The frame follows the pointer unless pinned; the status bar then names its new place.
    if (FrameAtPointer()) Changed(kStateFramePlace);
    statusBar.PointerAt(client);
}

void Editor::ChooseFrame(ScreenFrame frame) {
    state_.screenFrame = frame;
    if (frame == ScreenFrame::None) state_.framePinned = false;
    FrameAtPointer();
    Changed(kStateFrame | kStateFramePlace);
}

bool Editor::FrameAtPointer() {
    if (state_.screenFrame == ScreenFrame::None || state_.framePinned || !pointer_ || !project.IsOpen()) return false;
    if (!ShowsTileLayers(state_.mapTab) && state_.mapTab != MapTab::Sprites) return false;
    if (!mapView.Contains(*pointer_)) return false;
    const CellHit hit = mapView.CellAt(*pointer_);
    if (!hit.accepted) return false;
    const Point cells = mapView.FrameCells();
    const Point e = mapView.Extent();
    const Point at{int(std::clamp<int64_t>(hit.column - cells.x / 2, 0, std::max(0, e.x - cells.x))),
                   int(std::clamp<int64_t>(hit.row - cells.y / 2, 0, std::max(0, e.y - cells.y)))};
    if (at.x == state_.frameCell.x && at.y == state_.frameCell.y) return false;
    state_.frameCell = at;
    return true;
}

void Editor::PipetteKey(bool held) {
    pipetteKey_ = held;
    // With Ctrl a click picks: the preview goes while it is held.
    PreviewFollows();
}

Cursor Editor::PointerShape() const {
    const bool picks = state_.mode != EditMode::Select && !state_.floating;
    return picks && pipetteKey_ && pointer_ && mapView.Contains(*pointer_) ? Cursor::Pipette : Cursor::Arrow;
}

void Editor::ContextMenu(Point client, Point screen) {
    if (mapView.Contains(client)) MapMenu(screen);
    else if (tilePane.Contains(client)) PaneMenu(screen);
    ShowPending();
}

// --- what is shown ---

bool Editor::ClampScroll() {
    const Point limit = mapView.ScrollLimit();
    const Point before = state_.scroll;
    state_.scroll.x = limit.x > 0 ? std::clamp(state_.scroll.x, 0, limit.x) : 0;
    state_.scroll.y = limit.y > 0 ? std::clamp(state_.scroll.y, 0, limit.y) : 0;
    return !(before == state_.scroll);
}

void Editor::ClampPaneScroll() {
    // The first tile starts a row: as many a row as fit now, the first shown row kept in view.
    const int columns = tilePane.Columns();
    if (columns > 0) state_.paneFirst -= state_.paneFirst % columns;
    const int limit = tilePane.ScrollLimit();
    state_.paneFirst = limit > 0 ? std::min(state_.paneFirst, limit) : 0;
}

void Editor::ScrollMap(int columns, int rows) {
    ScrollMapTo(columns != 0 ? std::optional<int>(state_.scroll.x + columns) : std::nullopt,
                rows != 0 ? std::optional<int>(state_.scroll.y + rows) : std::nullopt);
}

void Editor::ScrollMapTo(std::optional<int> column, std::optional<int> row) {
    const Point limit = mapView.ScrollLimit();
    // Each bar moves on its own, and only while it has a range.
    if (column && limit.x > 0) {
        const int x = std::clamp(*column, 0, limit.x);
        if (x != state_.scroll.x) {
            state_.scroll.x = x;
            Changed(kStateScroll);
        }
    }
    if (row && limit.y > 0) {
        const int y = std::clamp(*row, 0, limit.y);
        if (y != state_.scroll.y) {
            state_.scroll.y = y;
            Changed(kStateScroll);
        }
    }
    ShowPending();
}

void Editor::ScrollPane(int rows) {
    const int limit = tilePane.ScrollLimit();
    if (limit <= 0) return;
    state_.paneFirst = std::clamp(state_.paneFirst + rows * tilePane.Columns(), 0, limit);
    Changed(kStatePane);
}

void Editor::ScrollPaneTo(int index) {
    const int limit = tilePane.ScrollLimit(), columns = tilePane.Columns();
    if (limit <= 0 || columns <= 0 || index < 0) return;
    state_.paneFirst = std::clamp(index - index % columns, 0, limit);
    Changed(kStatePane);
}

void Editor::ScrollPaneToShow(int index) {
    const int columns = tilePane.Columns(), rows = tilePane.Rows();
    if (state_.paneTab != PaneTab::Tiles || columns <= 0 || rows <= 0 || index < 0) return;
    const int first = state_.paneFirst, row = index - index % columns;
    int wanted = first;
    if (index < first) wanted = row;
    else if (index >= first + rows * columns) wanted = row - (rows - 1) * columns;
    wanted = std::clamp(wanted, 0, std::max(tilePane.ScrollLimit(), 0));
    if (wanted == first) return;
    state_.paneFirst = wanted;
    Changed(kStatePane);
}

void Editor::Zoom(int level, std::optional<Point> about) {
    level = std::clamp(level, 1, 4);
    if (!about) {
        state_.zoom = level;
        const uint32_t scroll = ClampScroll() ? uint32_t(kStateScroll) : 0u;
        Changed(kStateZoom | scroll);
        ShowPending();
        return;
    }
    const int cw = mapView.ScreenCellWidth(), ch = mapView.ScreenCellHeight();
    if (level == state_.zoom || cw == 0 || ch == 0) return;
    const Rect& view = mapView.Bounds();
    const double vx = about->x - view.left, vy = about->y - view.top;
    // The point of the map under the pointer, in cells, before and after.
    const double cellX = state_.scroll.x + vx / cw, cellY = state_.scroll.y + vy / ch;
    Zoom(level);
    const int left = int(std::lround(cellX - vx / mapView.ScreenCellWidth()));
    const int top = int(std::lround(cellY - vy / mapView.ScreenCellHeight()));
    ScrollMapTo(std::max(left, 0), std::nullopt);
    ScrollMapTo(std::nullopt, std::max(top, 0));
}

void Editor::ZoomPane(int level) {
    state_.paneZoom = std::clamp(level, 1, 4);
    if (project.IsOpen() && state_.paneTab == PaneTab::Tiles) ClampPaneScroll();
    Changed(kStatePane);
}

void Editor::TurnWheel(Point client, int delta, bool sideways, bool ctrl, bool shift) {
    const bool overMap = mapView.Contains(client), overPane = tilePane.Contains(client);
    if (!overMap && !overPane) return;
    const int notches = mouseWheel.Notches(delta, sideways);
    if (notches != 0) {
        if (overMap) {
            if (ctrl) Zoom(state_.zoom + notches, client);
            else if (shift || sideways)
                ScrollMapTo(state_.scroll.x - notches * MouseWheel::kCellsPerNotch, std::nullopt);
            else ScrollMapTo(std::nullopt, state_.scroll.y - notches * MouseWheel::kCellsPerNotch);
        } else if (ctrl) {
            ZoomPane(state_.paneZoom + notches);
            settings.tileZoom = state_.paneZoom;
        } else if (!sideways) {
            for (int i = 0; i < std::abs(notches); ++i) ScrollPane(notches > 0 ? -1 : 1);
        }
    }
    ShowPending();
    PointerAt(client);
}

void Editor::MoveSplitter(int leftColumn) {
    state_.leftColumn = std::clamp(leftColumn, int(WindowLayout::kLeftColumn),
                                   WindowLayout::WidestLeftColumn(layout.Client().x));
    if (state_.leftColumn == layout.LeftColumn()) return;
    Changed(LayOut(layout.Client()));
    ShowPending();
}

uint32_t Editor::LayOut(Point client) {
    layout.Place(client, port_.ScrollBarThickness(), state_.leftColumn, state_.overview);
    mapView.Place(layout[Part::MapView]);
    tilePane.Place(layout[Part::TilePane]);
    overview.Place(layout[Part::Overview]);
    const uint32_t scroll = ClampScroll() ? uint32_t(kStateScroll) : 0u;
    if (project.IsOpen()) ClampPaneScroll();
    else state_.paneFirst = 0;
    return kStateSize | kStatePane | scroll;
}

void Editor::ResizeWindow(Point client) {
    Changed(LayOut(client));
    ShowPending();
}

void Editor::ClickStatusPart(int part) {
    if ((part != kStatusVram && part != kStatusColours) || !project.IsOpen()) return;
    const std::vector<BudgetEntry> entries = BudgetEntries(project, budget);
    std::vector<std::string> items;
    for (const BudgetEntry& e : entries) items.push_back(e.text);
    const std::optional<int> chosen = port_.ChooseFromList("Console budget", items);
    if (chosen && *chosen >= 0 && size_t(*chosen) < entries.size()) {
        const BudgetEntry& e = entries[size_t(*chosen)];
        SelectPaneTab(PaneTab::Tiles);
        SelectItem(int(e.tile));
        if (e.firstCell.x >= 0) ScrollMapAround(e.firstCell);
    }
    ShowPending();
}

void Editor::ScrollMapAround(Point cell) {
    // The whole cells the view shows, half of them on each side of the cell.
    const int cw = mapView.ScreenCellWidth(), ch = mapView.ScreenCellHeight();
    if (cw <= 0 || ch <= 0) return;
    const Rect& view = mapView.Bounds();
    ScrollMapTo(cell.x - view.Width() / cw / 2, cell.y - view.Height() / ch / 2);
}

ScrollBarState Editor::MapScrollBar(bool horizontal) const {
    constexpr int kMapPage = 4;
    const Point limit = mapView.ScrollLimit();
    const int maximum = horizontal ? limit.x : limit.y;
    if (maximum <= 0) return {};
    return {maximum, kMapPage, horizontal ? state_.scroll.x : state_.scroll.y, true};
}

ScrollBarState Editor::PaneScrollBar() const {
    const int limit = tilePane.ScrollLimit();
    if (limit <= 0) return {};
    return {limit, tilePane.Columns(), state_.paneFirst, true};
}

std::string Editor::Title() const { return project.WindowTitle(); }

std::string Editor::MapHint() const {
    if (project.IsOpen()) return {};
    return "File > New Map from Image... makes a map of a PNG picture; File > Load opens a project";
}

}  // namespace qnm

#include "shell/editor.h"

#include <algorithm>

#include "export/game_data.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/program_paths.h"
#include "platform/text.h"
#include "settings/about_box.h"
#include "shell/group_picture.h"
#include "shell/input_codes.h"
#include "shell/pane_layout.h"

namespace qnm {

Editor::Editor(Port& port, Files& files, std::string iniFile)
    : history(project),
      projectFiles(project, port, files, *this),
      newMap(project, port, files, *this),
      newMapFromImage(project, port, files, *this),
      addTiles(project, history, port, files, *this),
      mapResize(project, history, port, *this),
      korvel(project, port, files, *this),
      mapInfo(project, port),
      settings(port, files, *this, std::move(iniFile)),
      tabMap(port, *this),
      tabTile(project, port, *this, tabMap),
      scrollBars(project, port, *this),
      tileImages(project, port),
      spriteImage(project),
      mapView(project, port, *this, tileImages, spriteImage, settings.configuration),
      mapEditor(project, history, port, *this, mapView),
      propTile(project, port, *this, tileImages, spriteImage, groupLibrary, tilePane),
      tilePane(project, port, *this, settings.configuration, tileImages, spriteImage, groupLibrary, propTile),
      groupLibrary(project, history, port, *this, tileImages, tilePane, propTile),
      spriteLibrary(project, history, port, files, *this, tilePane, propTile),
      includeExport(project, settings.configuration, port, files),
      testRom(project, port, files),
      bitmapExport(project, port, files, tileImages, mapView),
      editMenu(project, history, port, tabMap, tabTile, tilePane, propTile, mapView, tileImages),
      statusBar(project, port, mapView, mapEditor, tilePane, *this),
      mouseWheel(port, mapView, mapEditor, tilePane, scrollBars, settings),
      port_(port),
      files_(files) {
    project.modified.Follow(&history);
}

Editor::~Editor() { project.modified.Follow(nullptr); }

void Editor::Start() {
    project.mapName = "noname";
    port_.SetWindowTitle("QNM");
    // The menu resource's first state: nothing that needs a project is available yet.
    for (int id : {kCmdSave, kCmdSaveAs, kCmdExportBinary, kCmdTestRom, kCmdEditGroup, kCmdDeleteGroup,
                   kCmdExportGroupBitmap})
        port_.EnableMenuItem(id, false);
    port_.EnableMenuPopup(kMenuTools, false);
    for (int id : {kButtonInfo, kButtonEdit, kButtonDelete}) port_.EnableControl(id, false);
    // The window is created with its controls at the template's places; each Init lays its
    // pane out from the ones placed before it.
    PaneLayout::PlaceTemplate(port_);
    tabMap.InitTabMap();
    tabTile.InitTabTile();
    scrollBars.InitScrollMap();
    scrollBars.InitScrollTile();
    propTile.InitUpDown();
    mapView.InitDrawMap();
    tilePane.InitDrawTiles();
    propTile.InitPropTile();
    settings.LoadConfig();
    editMenu.Refresh();
    settings.recent.ShowInMenu(port_);
    tilePane.SetZoom(settings.tileZoom);
    statusBar.Refresh();
}

void Editor::OnCommand(int id, int notifyCode) {
    RunCommand(id, notifyCode);
    RefreshShown();
    statusBar.Refresh();
}

void Editor::RunCommand(int id, int) {
    switch (id) {
        case kCmdNew: newMap.Run(); break;
        case kCmdNewMapFromImage: newMapFromImage.Run(); break;
        case kCmdLoad: Remember(projectFiles.Load()); break;
        case kCmdSave: Remember(projectFiles.Save()); break;
        case kCmdSaveAs: Remember(projectFiles.SaveAs()); break;
        case kCmdImportKorvel: korvel.ImportKorvelMap(); break;
        case kCmdExportBinary: includeExport.Export(); break;
        case kCmdTestRom: testRom.TestRom(); break;
        case kCmdUndo: editMenu.Undo(); break;
        case kCmdRedo: editMenu.Redo(); break;
        case kCmdExit: OnClose(); break;
        case kCmdMapInfo: mapInfo.InfoTile(GameBudgetLines(project)); break;
        case kCmdResizeMap: mapResize.ResizeMap(); break;
        case kCmdExportMapBitmap: bitmapExport.ExportBMPMap(); break;
        case kCmdExportTilesBitmap: bitmapExport.ExportBMPTiles(); break;
        case kCmdAddTilesFromImage: addTiles.Run(); break;
        // The enlarged tile shows the flips the next paint uses.
        case kCmdVerticalFlip:
            mapEditor.Toggle_VFlip();
            port_.Invalidate(kPropTileDraw);
            break;
        case kCmdHorizontalFlip:
            mapEditor.Toggle_HFlip();
            port_.Invalidate(kPropTileDraw);
            break;
        case kCmdPriority: mapEditor.Toggle_Priority(); break;
        case kCmdShowPriority: mapEditor.Toggle_ShowPriority(); break;
        case kCmdShowGrid: mapEditor.Toggle_Grid(); break;
        case kCmdZoom: mapEditor.Toggle_Zoom(); break;
        case kCmdConfiguration: settings.Config(); break;
        case kCmdAddSprite: spriteLibrary.AddSprite(); break;
        case kCmdDeleteSprite: spriteLibrary.DeleteSprite(); break;
        case kCmdExportSpriteBitmap: spriteLibrary.ExportBMPObjets(); break;
        case kCmdAddGroup: groupLibrary.Dlg_NewGroup(); break;
        case kCmdEditGroup: groupLibrary.EditGroup(); break;
        case kCmdDeleteGroup: groupLibrary.DeleteGroup(); break;
        case kCmdHelp: ShowManual(); break;
        case kCmdAbout: {
            AboutBox about(port_, ManualPath());
            port_.RunDialog(about);
            break;
        }
        case kCmdKeypadPlus: propTile.Scroll_UpDown(1); break;
        case kCmdKeypadMinus: propTile.Scroll_UpDown(-1); break;
        case kButtonInfo: tilePane.SetEditMode(kModeInfo); break;
        case kButtonEdit: tilePane.SetEditMode(kModeEdit); break;
        case kButtonDelete: tilePane.SetEditMode(kModeDelete); break;
        case kCmdExportGroupBitmap: ExportBMPGroup(); break;
        default:
            if (const std::optional<std::string> path = settings.recent.PathOf(id)) OpenProjectFile(*path);
            break;
    }
}

void Editor::ShowManual() {
    const std::string manual = ManualPath();
    if (!files_.Exists(manual)) {
        ShowError(port_, Fmt("The manual was not found at %s", manual.c_str()));
        return;
    }
    port_.ShowHelp(manual);
}

void Editor::Remember(bool done) {
    if (!done) return;
    settings.recent.Add(project.mapName + ".qnm");
    settings.recent.ShowInMenu(port_);
}

bool Editor::OpenProjectFile(const std::string& mapPath) {
    const ChosenName name = SplitChosenPath(mapPath, "qnm");
    const bool opened = projectFiles.LoadStem(name.stem, name.title);
    Remember(opened);
    RefreshShown();
    statusBar.Refresh();
    return opened;
}

bool Editor::AcceptsDrop(const std::vector<std::string>& paths) {
    return std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return EndsWithNoCase(p, ".qnm"); });
}

bool Editor::OnDropFiles(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        if (!EndsWithNoCase(p, ".qnm")) continue;
        OpenProjectFile(p);
        return true;
    }
    return false;
}

void Editor::ExportBMPGroup() {
    if (!project.IsOpen() || tabTile.CurrentTabTile() != kTileTabGroups) return;
    const int group = tilePane.curGroup;
    if (group < 0 || !project.GetDataPtrGroup(unsigned(group))) return;
    bitmapExport.ExportDC2Bmp(GroupPicture(project, groupLibrary, tileImages, group));
}

bool Editor::OnAccelerator(int id) {
    // A greyed menu item sends no command; keys without a menu item always do.
    if (!port_.MenuItemEnabled(id)) return false;
    OnCommand(id);
    return true;
}

bool Editor::OnClose() {
    if (!exitRequested_ && MayDiscardChanges(port_, project)) exitRequested_ = true;
    return exitRequested_;
}

void Editor::RefreshShown() {
    const std::string title = project.WindowTitle();
    if (project.IsOpen() && port_.WindowTitle() != title) port_.SetWindowTitle(title);
    editMenu.Refresh();
    // Drawn here, between inputs, rather than while the window paints, so that a map too
    // large to show is told outside the painting.
    if (port_.ShowsViews()) mapView.UpdateWorkSurface();
}

void Editor::OnDestroy() {
    settings.SaveConfig();
    tileImages.DestroyImageList();
}

void Editor::OnSize() {
    tabMap.ResizeTabMap();
    tabTile.ResizeTabTile();
    scrollBars.ResizeScrollMap();
    scrollBars.ResizeScrollTile();
    mapView.ResizeDrawMap();
    tilePane.ResizeDrawTiles();
    // The panes moved under a pointer that stayed where it was.
    statusBar.Refresh();
}

bool Editor::OnSizing(const Rect& current, Rect& proposed) {
    bool changed = false;
    if (proposed.bottom < current.top + 300) {
        proposed.bottom = current.top + 300;
        changed = true;
    }
    if (proposed.right < current.left + 220) {
        proposed.right = current.left + 220;
        changed = true;
    }
    return changed;
}

void Editor::OnPaint() {
    mapView.ShowMap();
    tilePane.ShowTiles();
}

void Editor::OnDrawItem(int controlId) {
    switch (controlId) {
        case kDrawTiles: tilePane.RefreshTiles(); break;
        case kPropTileDraw: propTile.ZoomTile(); break;
        default: break;
    }
}

void Editor::OnNotify(int controlId, int code) {
    if (controlId == kTabMap) tabMap.NotifyTabMap(controlId, code);
    if (controlId == kTabTile) tabTile.NotifyTabTile(controlId, code);
    RefreshShown();
    statusBar.Refresh();
}

void Editor::OnLButtonDown(unsigned keys, int x, int y) {
    // Everything the button does until it is let go is one step of the history.
    history.BeginGesture();
    LButtonDown(keys, x, y, false);
    RefreshShown();
    statusBar.PointerAt(x, y);
}

void Editor::OnLButtonUp(unsigned, int, int) {
    mapEditor.EndDrag();
    history.EndGesture();
    RefreshShown();
}

void Editor::LButtonDown(unsigned keys, int x, int y, bool drag) {
    if (mapEditor.InsideMap(x, y)) {
        if (keys & kMkControl) {
            // A pick in the middle of a drag: painting starts afresh after it.
            mapEditor.EndDrag();
            mapEditor.SelectMap(x, y);
        } else {
            port_.SetCursor(Cursor::Arrow);
            if (drag) mapEditor.DragMap(x, y);
            else mapEditor.EditMap(x, y);
        }
        return;
    }
    mapEditor.EndDrag();
    if (tilePane.InsideTiles(x, y)) tilePane.SelectTile(x, y);
}

void Editor::OnMouseMove(unsigned keys, int x, int y) {
    if (keys & kMkLButton) {
        // Dragging repeats the click at every position it passes, so drags paint and pick.
        history.BeginGesture();
        LButtonDown(keys, x, y, true);
        RefreshShown();
    } else if (history.InGesture()) {
        // The button is up although its release never came (it was let go elsewhere).
        OnLButtonUp(keys, x, y);
    }
    if (!mapEditor.InsideMap(x, y)) port_.SetCursor(Cursor::Arrow);
    statusBar.PointerAt(x, y);
}

void Editor::OnMouseLeave() {
    port_.SetCursor(Cursor::Arrow);
    statusBar.PointerGone();
}

void Editor::OnMouseWheel(unsigned keys, int x, int y, int delta, bool horizontal) {
    mouseWheel.OnWheel(keys, x, y, delta, horizontal);
    RefreshShown();
    statusBar.PointerAt(x, y);
}

Point Editor::ToClient(int x, int y) const {
    const Point origin = port_.ClientOrigin();
    return {x - origin.x, y - origin.y};
}

void Editor::OnContextMenu(int x, int y) {
    if (x == kKeyboardMenuPos && y == kKeyboardMenuPos) return;
    const Point c = ToClient(x, y);
    if (mapEditor.InsideMap(c.x, c.y)) {
        mapEditor.PopUpMap(x, y);
    } else if (tilePane.InsideTiles(c.x, c.y)) {
        tilePane.PopUpTiles(x, y);
    }
}

void Editor::OnHScroll(int code, int position, int bar) {
    scrollBars.ScrollMapH(code, position, bar);
    statusBar.Refresh();
}

void Editor::OnVScroll(int code, int position, int bar) {
    scrollBars.ScrollMapV(code, position, bar);
    scrollBars.ScrollTile(code, position, bar);
    statusBar.Refresh();
}

void Editor::OnKeyDown(int virtualKey) {
    if (virtualKey != kVkControl) return;
    const Point cursor = port_.CursorPos();
    const Point c = ToClient(cursor.x, cursor.y);
    if (mapEditor.InsideMap(c.x, c.y)) port_.SetCursor(Cursor::Pipette);
}

void Editor::OnKeyUp(int virtualKey) {
    if (virtualKey == kVkControl) port_.SetCursor(Cursor::Arrow);
}

void Editor::OnUpDownArrow(int step) { propTile.ClickUpDownArrow(step); }

void Editor::InitImageList() { tileImages.InitImageList(); }
void Editor::SetCurrentTabMap(int index) { tabMap.SetCurrentTabMap(index); }
void Editor::SetCurrentTabTile(int index) { tabTile.SetCurrentTabTile(index); }
void Editor::ResetMap(int redraw) { mapView.ResetMap(redraw); }

void Editor::TilesChanged(int current) {
    tileImages.InitImageList();
    mapView.RedrawMap(1);
    tabTile.SetCurrentTabTile(kTileTabTiles);
    tilePane.InitDrawTilesEdit(current);
    scrollBars.ScrollTileTo(current);
}

void Editor::ResetTiles() { tilePane.ResetTiles(); }
int Editor::GetCurTile() const { return tilePane.GetCurTile(); }
void Editor::ShowMap() { mapView.ShowMap(); }
void Editor::ScrollMap(int columns, int rows) { mapView.ScrollMap(columns, rows); }
void Editor::ShowTiles() { tilePane.ShowTiles(); }

int Editor::CurrentTabMap() const { return tabMap.CurrentTabMap(); }
int Editor::CurrentTabTile() const { return tabTile.CurrentTabTile(); }
int Editor::GetEditMode() const { return tilePane.GetEditMode(); }
void Editor::InitDrawTilesEdit(int index) { tilePane.InitDrawTilesEdit(index); }
int Editor::GetScrollMapH() const { return scrollBars.GetScrollMapH(); }
int Editor::GetScrollMapV() const { return scrollBars.GetScrollMapV(); }
void Editor::SetScrollMapH(int max) { scrollBars.SetScrollMapH(max); }
void Editor::SetScrollMapV(int max) { scrollBars.SetScrollMapV(max); }
int Editor::Get_EditGroup() const { return tabMap.Get_EditGroup(); }
Rect Editor::GetTabMapRect() const { return tabMap.GetTabMapRect(); }
Rect Editor::GetScrollMapVRect() const { return scrollBars.GetScrollMapVRect(); }
void Editor::RunMapCommand(int id) { OnCommand(id); }

void Editor::Show_GroupTab() { tabMap.Show_GroupTab(); }
void Editor::Adjust_TabTile() { tabTile.Adjust_TabTile(); }
Rect Editor::GetScrollTileRect() const { return scrollBars.GetScrollTileRect(); }
void Editor::SetScrollTile(int columns, int rows) { scrollBars.SetScrollTile(columns, rows); }
int Editor::GetScrollTile() const { return scrollBars.GetScrollTile(); }
void Editor::RedrawMap(int show) { mapView.RedrawMap(show); }
void Editor::RunTileCommand(int id) { OnCommand(id); }
uint8_t Editor::PaintFlips() const { return mapEditor.PutDownFlips(); }

void Editor::ConfigChanged() {
    tilePane.ShowTiles();
    mapView.RedrawMap(1);
}

}  // namespace qnm

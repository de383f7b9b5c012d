#include "shell/editor.h"

#include "platform/ids.h"
#include "platform/messages.h"

namespace qnm {

Editor::Editor(Port& port, Files& files)
    : projectFiles(project, port, files, *this),
      newMap(project, port, files, *this),
      mapResize(project, port, *this),
      korvel(project, port, files, *this),
      mapInfo(project, port),
      port_(port),
      files_(files) {}

Editor::~Editor() = default;

void Editor::Start() {
    project.mapName = "noname";
    port_.SetWindowTitle("QNM");
    // The menu resource's first state: nothing that needs a project is available yet.
    for (int id : {kCmdSave, kCmdSaveAs, kCmdExportBinary, kCmdTestRom, kCmdEditGroup, kCmdDeleteGroup,
                   kCmdExportGroupBitmap})
        port_.EnableMenuItem(id, false);
    port_.EnableMenuPopup(kMenuTools, false);
    for (int id : {kButtonInfo, kButtonEdit, kButtonDelete}) port_.EnableControl(id, false);
}

void Editor::OnCommand(int id, int) {
    switch (id) {
        case kCmdNew: newMap.Run(); break;
        case kCmdLoad: projectFiles.Load(); break;
        case kCmdSave: projectFiles.Save(); break;
        case kCmdSaveAs: projectFiles.SaveAs(); break;
        case kCmdImportKorvel: korvel.ImportKorvelMap(); break;
        case kCmdExit: exitRequested_ = true; break;
        case kCmdMapInfo: mapInfo.InfoTile(); break;
        case kCmdResizeMap: mapResize.ResizeMap(); break;
        case kCmdHelp:
            port_.MessageBox("Currently writing it.", "Notice", Icon::Information);
            port_.ShowHelp("qnm_help.chm");
            break;
        default: break;
    }
}

void Editor::OnDestroy() {}

void Editor::InitImageList() {}
void Editor::SetCurrentTabMap(int) {}
void Editor::SetCurrentTabTile(int) {}
void Editor::ResetMap(int) {}

}  // namespace qnm

#pragma once
// The Editor owns every subsystem of one editing session and wires them together: the Qt
// window and the console tool each hold one and forward input to its handlers. It is also the
// DocumentHost through which the document reaches the views above it.

#include "document/document_host.h"
#include "document/korvel_import.h"
#include "document/map_resize.h"
#include "document/new_map.h"
#include "document/project.h"
#include "document/project_files.h"
#include "platform/files.h"
#include "platform/port.h"
#include "settings/map_info.h"

namespace qnm {

class Editor : public DocumentHost {
public:
    // The port and the file layer outlive the Editor.
    Editor(Port& port, Files& files);
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Start-up: the panes are laid out and the menus get their first state.
    void Start();
    // Menu commands, accelerators and the mode buttons, by command id.
    void OnCommand(int id, int notifyCode = 0);
    // Shut-down: the configuration is written; the project is not saved.
    void OnDestroy();
    // True once Exit was chosen.
    bool ExitRequested() const { return exitRequested_; }

    // DocumentHost
    void InitImageList() override;
    void SetCurrentTabMap(int index) override;
    void SetCurrentTabTile(int index) override;
    void ResetMap(int redraw) override;

    Port& port() { return port_; }
    Files& files() { return files_; }
    Project project;
    ProjectFiles projectFiles;
    NewMap newMap;
    MapResize mapResize;
    KorvelImport korvel;
    MapInfo mapInfo;

private:
    Port& port_;
    Files& files_;
    bool exitRequested_ = false;
};

}  // namespace qnm

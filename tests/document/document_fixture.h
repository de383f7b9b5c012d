#pragma once
// An Editor on the fake port and a failure-injecting file layer, in a fresh temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "document/dialogs/new_map_dialog.h"
#include "editor_fixture.h"
#include "platform/ids.h"
#include "shell/editor.h"

namespace qnm::test {

// The stores a fresh editor loads from stem through the plain disk, as another run of the
// program would find them.
inline Project LoadFresh(const std::string& stem) {
    FakePort port;
    DiskFiles disk;
    Editor other(port, disk);
    other.Start();
    EXPECT_TRUE(other.projectFiles.LoadStem(stem, "x"));
    return other.project;
}

// Every name in a folder, sorted.
inline std::vector<std::string> Names(const TempDir& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class DocumentTest : public EditorTest {
public:
    // File > New as a person runs it: the tile file chosen and the size typed into its dialog
    // (answering Yes when the open project has unsaved changes), which names the project
    // "<noname>". What the port records stays.
    void NewThroughMenu(unsigned w, unsigned h, uint16_t count = 3) {
        WriteFile(dir / "tiles.qnt", QntFile(count));
        if (editor.project.modified.IsModified()) port.answers.push_back(Answer::Yes);
        port.fileAnswers.push_back(dir / "tiles.qnt");
        port.dialogScripts.push_back({DialogStep::Text(kNewMapWidth, std::to_string(w)),
                                      DialogStep::Text(kNewMapHeight, std::to_string(h)),
                                      DialogStep::Click(kNewMapChoose), DialogStep::Click(kDialogOk)});
        editor.Command(kCmdNew);
        ASSERT_TRUE(editor.project.IsOpen());
        ASSERT_EQ(port.dialogs.back().result, kDialogOk);
    }
    // Save As with the file dialog answered by stem + ".qnm".
    bool SaveAs(const std::string& stem) {
        port.fileAnswers.push_back(stem + ".qnm");
        return editor.projectFiles.SaveAs();
    }
    bool Load(const std::string& stem) {
        port.fileAnswers.push_back(stem + ".qnm");
        return editor.projectFiles.Load();
    }
    Bytes Read(const std::string& name) { return ReadFile(dir / name); }
    void Write(const std::string& name, const Bytes& b) { WriteFile(dir / name, b); }
};

}  // namespace qnm::test

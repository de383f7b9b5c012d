#pragma once
// An Editor on the fake port and a failure-injecting file layer, in a fresh temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failing_files.h"
#include "fake_port.h"
#include "fixtures.h"
#include "document/new_map_dialog.h"
#include "platform/ids.h"
#include "shell/editor.h"

namespace qnm::test {

class DocumentTest : public ::testing::Test {
public:
    DocumentTest() : editor(port, files) { editor.Start(); }

    // Writes a ".qnt" of `count` 8 x 8 tiles and makes a new project of w x h cells from it
    // through File > New, as a person fills the dialog (confirming when there are unsaved changes).
    void NewProject(unsigned w, unsigned h, uint16_t count = 3) {
        WriteFile(dir / "tiles.qnt", QntFile(count));
        if (editor.project.modified.IsModified()) port.answers.push_back(Answer::Yes);
        port.fileAnswers.push_back(dir / "tiles.qnt");
        port.dialogScripts.push_back({DialogStep::Text(kNewMapWidth, std::to_string(w)),
                                      DialogStep::Text(kNewMapHeight, std::to_string(h)),
                                      DialogStep::Click(kNewMapChoose), DialogStep::Click(IDOK)});
        editor.OnCommand(kCmdNew);
        ASSERT_TRUE(editor.project.IsOpen());
        ASSERT_EQ(port.dialogs.back().result, IDOK);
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

    Project& project() { return editor.project; }

    TempDir dir;
    FakePort port;
    FailingFiles files;
    Editor editor;
};

}  // namespace qnm::test

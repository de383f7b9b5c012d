#pragma once
// An Editor on the fake port and a failure-injecting file layer, in a fresh temporary folder,
// started as the window starts it, its views shown on the fake port's screens; the test drives
// it with the window's input (WindowInput) or its intents. The scroll-bar thickness is the
// test's to choose.

#include <gtest/gtest.h>

#include <string>

#include "failing_files.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/ids.h"
#include "shell/editor.h"
#include "window_input.h"

namespace qnm::test {

class ThickPort : public FakePort {
public:
    int ScrollBarThickness() const override { return thickness; }
    int thickness = 17;
};

class EditorTest : public ::testing::Test {
protected:
    explicit EditorTest(int thickness = 17) : editor(port, files), input(editor) {
        port.thickness = thickness;
        editor.mapView.ShowOn(&port.mapScreen);
        editor.tilePane.ShowOn(&port.paneScreen);
        editor.propTile.ShowOn(&port.popupScreen);
        editor.overview.ShowOn(&port.overviewScreen);
        editor.Start();
    }

    // Writes a ".qnt" of `count` 8 x 8 tiles and makes a new project of w x h cells from it,
    // as File > New does once its dialog is filled (the project keeps its name); the window
    // then shows it. What the port recorded until then is cleared.
    void NewProject(unsigned w, unsigned h, uint16_t count = 3) {
        WriteFile(dir / "tiles.qnt", QntFile(count));
        if (editor.project.modified.IsModified()) port.answers.push_back(Answer::Yes);
        ASSERT_TRUE(editor.newMap.CreateMap(w, h, dir / "tiles.qnt"));
        editor.mapView.UpdateShown();
        port.Clear();
    }

    Project& project() { return editor.project; }

    TempDir dir;
    ThickPort port;
    FailingFiles files;
    Editor editor;
    WindowInput input;
};

}  // namespace qnm::test

#pragma once
// Editing scripts run through the Editor on the fake port: a script read and run, and what its
// print lines wrote.

#include <sstream>

#include "shell/script_runner.h"
#include "shell_fixture.h"

namespace qnm::test {

class ScriptTest : public ShellTest {
public:
    // Reads and runs the script; what Run reported. A script that can't be read fails the test.
    std::optional<ScriptError> Script(const std::string& text) {
        const std::optional<ScriptError> bad = runner.Parse(text);
        EXPECT_FALSE(bad) << *bad;
        if (bad) return bad;
        return runner.Run();
    }
    // The text the print lines wrote since the last call.
    std::string Printed() {
        const std::string text = out.str();
        out.str("");
        return text;
    }
    const MapCell& CellAt(uint32_t x, uint32_t y) const { return editor.project.Cell(x, y); }

    std::ostringstream out;
    ScriptRunner runner{editor, port, out};
};

}  // namespace qnm::test

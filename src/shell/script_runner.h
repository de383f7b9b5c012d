#pragma once
// Runs an editing script through the Editor's intents, the same ones the window's input becomes:
// a cell is clicked as a person clicks it (the map scrolled to show it first), a tab is picked
// as a click picks it, a menu command runs as its item does, with its dialogs and questions
// answered in advance. The whole script is read before anything runs; the lines it knows are
// listed in script_lines.h.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prepared_answers.h"
#include "platform/surface.h"
#include "shell/editor.h"

namespace qnm {

struct ScriptLineKind;

// Where a script went wrong: its line (from 1) and what was wrong there.
struct ScriptError {
    int line = 0;
    std::string message;
    friend bool operator==(const ScriptError&, const ScriptError&) = default;
};
std::ostream& operator<<(std::ostream& os, const ScriptError& e);

class ScriptRunner {
public:
    // Everything passed in outlives the runner. answers are those of the Editor's port; the
    // print lines write to out.
    ScriptRunner(Editor& editor, PreparedAnswers& answers, std::ostream& out)
        : editor_(editor), answers_(answers), out_(out) {}

    // Reads the whole script: one command per line, "#" starts a comment. Nothing when every
    // line is one the runner knows with fitting words; else the first line that is not.
    std::optional<ScriptError> Parse(std::string_view text);
    // Runs the lines read by Parse in order, and stops at the first one that fails: one that
    // shows an error (or answers a question No, or cancels a dialog) or can't be done as written.
    // Nothing when every line ran.
    std::optional<ScriptError> Run();

    // --- for the lines ---
    Editor& editor() { return editor_; }
    PreparedAnswers& answers() { return answers_; }
    std::ostream& out() { return out_; }
    // Ends the running line as failed, saying why; always false.
    bool Fail(const std::string& message);
    // The menu command id, named as its item is, run only when its item is enabled.
    bool MenuCommand(int id, const char* item);
    // Whether (x, y) is a cell of the shown extent (the map, or the group on "Group Edit");
    // fails the line when it is not.
    bool InExtent(int x, int y);
    // A click (pick: a Ctrl+click) on cell (x, y) of the shown extent.
    bool Click(int x, int y, bool pick);
    // One gesture through the cells: down on the first, moves to the others, up on the last.
    bool Drag(const std::vector<Point>& cells);

private:
    struct Line {
        int number = 0;
        const ScriptLineKind* kind = nullptr;
        std::vector<std::string> words;
    };
    // Scrolls the view so cell (x, y) is shown, as a person does before clicking it.
    void ShowCell(int x, int y);

    Editor& editor_;
    PreparedAnswers& answers_;
    std::ostream& out_;
    std::vector<Line> lines_;
    std::string failure_;
};

}  // namespace qnm

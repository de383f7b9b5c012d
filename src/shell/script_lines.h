#pragma once
// The lines an editing script may hold: the table the script runner reads and runs. A new line
// is one more entry in ScriptLineKinds(): its name, its usage, a check of its words and what it
// does through the runner.

#include <functional>
#include <string>
#include <vector>

namespace qnm {

class ScriptRunner;

// The words of a line after its name.
using ScriptWords = std::vector<std::string>;

struct ScriptLineKind {
    std::string name;
    // How the line is written, for messages: "click X Y".
    std::string usage;
    // The rest of the line is one word (a file name may hold blanks).
    bool text = false;
    // Whether the words fit: "" when they do, else what is wrong with them.
    std::function<std::string(const ScriptWords&)> check;
    // Does what the line says; false when it failed (through ScriptRunner::Fail when the
    // runner has something to say).
    std::function<bool(ScriptRunner&, const ScriptWords&)> run;
};

// Every line a script may hold, in the order the documentation lists them.
const std::vector<ScriptLineKind>& ScriptLineKinds();

// A strict decimal number for a script: digits only, at most 2^31 - 1; false otherwise.
bool ScriptNumber(const std::string& word, int& value);

}  // namespace qnm

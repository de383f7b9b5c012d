#pragma once
// The keys of the command table as Qt key presses: letters and the keypad keys match only with
// exactly the modifiers the table lists.

class QKeyEvent;

namespace qnm {

class Accelerators {
public:
    // The command id of the key press, or 0 when it runs no command.
    static int CommandOf(const QKeyEvent& event);
};

}  // namespace qnm

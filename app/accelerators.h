#pragma once
// The accelerator table: which key press stands for which command. Letters and the keypad
// keys match only with exactly the modifiers listed, as virtual-key accelerators do.

class QKeyEvent;

namespace qnm {

class Accelerators {
public:
    // The command id of the key press, or 0 when it is no accelerator.
    static int CommandOf(const QKeyEvent& event);
};

}  // namespace qnm

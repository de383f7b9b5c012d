#pragma once
// The program's four kinds of message box, as every subsystem shows them.

#include <string>

#include "platform/port.h"

namespace qnm {

// Caption "Error", error icon: a failure.
inline void ShowError(Port& port, const std::string& text) { port.MessageBox(text, "Error", Icon::Error); }
// Caption "Warning", information icon: refused input.
inline void ShowWarning(Port& port, const std::string& text) {
    port.MessageBox(text, "Warning", Icon::Information);
}
// Caption "Warning" with Yes and No; true only for Yes.
inline bool AskYesNo(Port& port, const std::string& text, Icon icon) {
    return port.MessageBox(text, "Warning", icon, Buttons::YesNo) == Answer::Yes;
}

}  // namespace qnm

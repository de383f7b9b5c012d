#pragma once
// The program's kinds of message box, as every subsystem shows them.

#include <string>

#include "platform/person.h"

namespace qnm {

// Caption "Error", error icon: a failure.
inline void ShowError(Person& person, const std::string& text) { person.MessageBox(text, "Error", Icon::Error); }
// Caption "Warning", information icon: refused input.
inline void ShowWarning(Person& person, const std::string& text) {
    person.MessageBox(text, "Warning", Icon::Information);
}
// Caption "Notice", information icon: something the person should know about an operation that
// did what was asked.
inline void ShowNotice(Person& person, const std::string& text) {
    person.MessageBox(text, "Notice", Icon::Information);
}
// Caption "Warning" with Yes and No; true only for Yes.
inline bool AskYesNo(Person& person, const std::string& text, Icon icon) {
    return person.MessageBox(text, "Warning", icon, Buttons::YesNo) == Answer::Yes;
}

}  // namespace qnm

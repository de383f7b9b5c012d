#include "console_person.h"

#include <ostream>

namespace qnm {

Answer ConsolePerson::MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
    err_ << caption << ": " << text << "\n";
    // The console answers every question yes or no, the one before work is lost included.
    if (buttons != Buttons::Ok) {
        if (!yes_) failed_ = true;
        return yes_ ? Answer::Yes : Answer::No;
    }
    // Errors and refused input (warnings) both mean the operation did not do what was asked.
    if (icon == Icon::Error || caption == "Warning") failed_ = true;
    return Answer::Ok;
}

}  // namespace qnm

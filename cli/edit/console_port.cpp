/*
 * Answers the editor's prompts from what the edit command prepared, and passes other messages and
 * questions to person_. Failure is kept in two places, person_ for messages and dialogRefused_ for
 * dialogs, and Failed() joins them.
 */
#include "edit/console_port.h"

#include <ostream>

#include "platform/ids.h"

namespace qnm {

Answer ConsolePort::MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
    // A question the script prepared an answer for is answered Yes whatever --yes says.
    if (buttons != Buttons::Ok && yesAnswers_ > 0) {
        // Printed here because person_, which prints the other messages, is not called on this
        // path.
        err_ << caption << ": " << text << "\n";
        --yesAnswers_;
        return Answer::Yes;
    }
    return person_.MessageBox(text, caption, icon, buttons);
}

std::optional<std::string> ConsolePort::NextFile() {
    if (files_.empty()) return std::nullopt;
    std::string p = files_.front();
    files_.pop_front();
    return p;
}

std::optional<std::string> ConsolePort::OpenFileDialog(const FileRequest&) {
    return NextFile();
}

std::optional<std::string> ConsolePort::SaveFileDialog(const FileRequest&) {
    return NextFile();
}

std::optional<uint32_t> ConsolePort::ChooseColour(uint32_t) {
    return std::nullopt;
}

void ConsolePort::OpenUrl(const std::string& url) {
    err_ << "Open: " << url << "\n";
}

void ConsolePort::ShowHelp(const std::string&) {}

int ConsolePort::RunDialog(Dialog& dialog) {
    auto it = dialogs_.find(dialog.ResourceId());
    std::vector<DialogStep> steps;
    if (it != dialogs_.end()) {
        // Taking the steps out makes them good for one showing: if the same dialog opens again
        // without new ones, it is played with an empty list.
        steps = std::move(it->second);
        dialogs_.erase(it);
    }
    const int result = PlayDialog(dialog, steps);
    if (result != kDialogOk) dialogRefused_ = true;
    return result;
}

int ConsolePort::TrackPopupMenu(const PopupMenu&, Point) {
    return 0;
}

}  // namespace qnm

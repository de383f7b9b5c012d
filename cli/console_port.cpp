/*
 * Answers prompts at the console: messages are printed to err_, while questions, file dialogs and
 * dialogs take answers held ready beforehand. Each held answer is used once, file paths in queue
 * order and dialog steps by resource id. A No, an error or a dialog that does not end in OK sets
 * failed_, and nothing here clears it again.
 */
#include "console_port.h"

#include <ostream>

#include "platform/ids.h"

namespace qnm {

Answer ConsolePort::MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
    err_ << caption << ": " << text << "\n";
    if (buttons == Buttons::YesNo) {
        // A held Yes is spent before yes_ is looked at: with one held and yes_ false, the first
        // question gets Yes, the second No.
        if (yesAnswers_ > 0) {
            --yesAnswers_;
            return Answer::Yes;
        }
        if (!yes_) failed_ = true;
        return yes_ ? Answer::Yes : Answer::No;
    }
    // Errors and refused input (warnings) both mean the operation did not do what was asked.
    if (icon == Icon::Error || caption == "Warning") failed_ = true;
    return Answer::Ok;
}

std::optional<std::string> ConsolePort::NextFile() {
    if (files_.empty()) return std::nullopt;
    std::string p = files_.front();
    files_.pop_front();
    return p;
}

std::optional<std::string> ConsolePort::OpenFileDialog(const FileRequest&) { return NextFile(); }

std::optional<std::string> ConsolePort::SaveFileDialog(const FileRequest&) { return NextFile(); }

std::optional<uint32_t> ConsolePort::ChooseColour(uint32_t) { return std::nullopt; }

void ConsolePort::OpenUrl(const std::string& url) { err_ << "Open: " << url << "\n"; }

void ConsolePort::ShowHelp(const std::string&) {}

int ConsolePort::RunDialog(Dialog& dialog) {
    auto it = dialogs_.find(dialog.ResourceId());
    std::vector<DialogStep> steps;
    if (it != dialogs_.end()) {
        steps = std::move(it->second);
        dialogs_.erase(it);
    }
    bool ranOut = false;
    int result = PlayDialog(dialog, steps, &ranOut);
    if (result != kDialogOk) failed_ = true;
    return result;
}

int ConsolePort::TrackPopupMenu(const PopupMenu&, Point) { return 0; }

}  // namespace qnm

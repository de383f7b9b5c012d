#pragma once
// The Port of quenmark-cli's edit command, which drives the whole editor: messages and
// questions go to the console person (console_person.h), file dialogs are answered by the paths
// the command prepared, and dialogs are played from the steps the command prepared.

#include <deque>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "console_person.h"
#include "platform/dialog_script.h"
#include "platform/port.h"
#include "platform/prepared_answers.h"

namespace qnm {

class ConsolePort : public Port, public PreparedAnswers {
public:
    ConsolePort(std::ostream& err, bool yes) : err_(err), person_(err, yes) {}

    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::optional<std::string> OpenFileDialog(const FileRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    void OpenUrl(const std::string& url) override;
    void ShowHelp(const std::string& file) override;
    int RunDialog(Dialog& dialog) override;
    int TrackPopupMenu(const PopupMenu& menu, Point screen) override;
    bool ShowsViews() const override { return false; }
    // The system clipboard the script copies to and pastes from (--system-clipboard); null,
    // the default, leaves the editor its own.
    Clipboard* SystemClipboard() const override { return clipboard_; }
    void UseClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }

    // The next file dialog is answered with path.
    void AnswerFile(const std::string& path) override { files_.push_back(path); }
    // The next dialog with this resource id is played with these steps.
    void AnswerDialog(int resourceId, std::vector<DialogStep> steps) override {
        dialogs_[resourceId] = std::move(steps);
    }
    // The next question is answered Yes, with or without --yes.
    void AnswerYes() override { ++yesAnswers_; }

    // Whether an error was shown, or a question or dialog was refused, since the start.
    bool Failed() const override { return person_.Failed() || dialogRefused_; }

private:
    std::optional<std::string> NextFile();

    std::ostream& err_;
    ConsolePerson person_;
    bool dialogRefused_ = false;
    int yesAnswers_ = 0;
    Clipboard* clipboard_ = nullptr;
    std::deque<std::string> files_;
    std::map<int, std::vector<DialogStep>> dialogs_;
};

}  // namespace qnm

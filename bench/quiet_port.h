#pragma once
// The person of a benchmark: says OK to every message and cancels every file dialog, colour
// choice, dialog and pop-up menu, so nothing waits on an answer while the timings run.

#include <optional>
#include <string>

#include "platform/ids.h"
#include "platform/port.h"

namespace qnm::bench {

class QuietPort : public Port {
public:
    Answer MessageBox(const std::string&, const std::string&, Icon, Buttons) override { return Answer::Ok; }
    std::optional<std::string> OpenFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    void OpenUrl(const std::string&) override {}
    void ShowHelp(const std::string&) override {}
    int RunDialog(Dialog&) override { return kDialogCancel; }
    int TrackPopupMenu(const PopupMenu&, Point) override { return 0; }
};

}  // namespace qnm::bench

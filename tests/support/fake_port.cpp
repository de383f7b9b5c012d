/*
 * Stands in for the user and the window system. Each call first records what it was asked, then
 * takes the front answer of its queue or falls back to a fixed reply when the queue is empty, so
 * nothing here waits. Dialogs are played by PlayDialog from a queued script and stored as they
 * ended. Failed then judges the whole run from these records and the refused_ flag.
 */
#include "fake_port.h"

#include <ostream>

#include "platform/ids.h"

namespace qnm::test {

std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << "Message{\"" << m.text << "\", \"" << m.caption << "\", icon " << int(m.icon) << ", buttons "
              << int(m.buttons) << "}";
}

Answer FakePort::MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
    messages.push_back({text, caption, icon, buttons});
    // A plain message needs no decision, so it leaves the answers queue alone; a test queues
    // answers for questions only.
    if (buttons == Buttons::Ok) return Answer::Ok;
    Answer a = Answer::No;
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    // The No given for want of a queued answer counts as a refusal too, so an unexpected question
    // makes Failed true.
    if (a == Answer::No) refused_ = true;
    return a;
}

std::optional<std::string> FakePort::OpenFileDialog(const FileRequest& request) {
    fileRequests.push_back(request);
    // Pushed together with the request, so that entry i of both lists describes the same call,
    // open and save mixed in one order.
    fileRequestWasSave.push_back(false);
    if (fileAnswers.empty()) return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<std::string> FakePort::SaveFileDialog(const FileRequest& request) {
    fileRequests.push_back(request);
    fileRequestWasSave.push_back(true);
    if (fileAnswers.empty()) return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<uint32_t> FakePort::ChooseColour(uint32_t initial) {
    colourRequests.push_back(initial);
    if (colourAnswers.empty()) return std::nullopt;
    auto a = colourAnswers.front();
    colourAnswers.pop_front();
    return a;
}

void FakePort::OpenUrl(const std::string& url) { urls.push_back(url); }

void FakePort::ShowHelp(const std::string& file) { helps.push_back(file); }

int FakePort::RunDialog(Dialog& dialog) {
    // Without a script the steps stay empty and the dialog is still played, with nothing done to
    // it.
    std::vector<DialogStep> steps;
    if (!dialogScripts.empty()) {
        steps = std::move(dialogScripts.front());
        dialogScripts.pop_front();
    }
    DialogRun run;
    run.resourceId = dialog.ResourceId();
    run.caption = dialog.Caption();
    run.result = PlayDialog(dialog, steps, &run.ranOut);
    // What the dialog asked to be drawn again while it ran, as a window would repaint it.
    for (int id : dialog.TakeRedrawn()) invalidated.push_back(id);
    // The controls are copied after the play, because the dialog belongs to the caller and may be
    // gone when a test looks at the record.
    for (int id : dialog.Order()) run.controls.emplace_back(id, dialog.Control(id));
    dialogs.push_back(run);
    return run.result;
}

int FakePort::TrackPopupMenu(const PopupMenu& menu, Point screen) {
    popups.push_back(menu);
    popupPoints.push_back(screen);
    if (popupAnswers.empty()) return 0;
    int a = popupAnswers.front();
    popupAnswers.pop_front();
    return a;
}


std::vector<std::string> FakePort::Texts() const {
    std::vector<std::string> t;
    for (const auto& m : messages) t.push_back(m.text);
    return t;
}

// A message with one Ok button counts by its Error icon or by the exact caption "Warning"; a
// question counts only through its answer. Any dialog result other than kDialogOk is a failure,
// even when the script meant to cancel it.
bool FakePort::Failed() const {
    if (refused_) return true;
    for (const Message& m : messages)
        if (m.buttons == Buttons::Ok && (m.icon == Icon::Error || m.caption == "Warning")) return true;
    for (const DialogRun& d : dialogs)
        if (d.result != kDialogOk) return true;
    return false;
}

// Forgets what was recorded but leaves the queues of answers and dialog scripts, so answers
// prepared earlier still serve the calls that follow.
void FakePort::Clear() {
    refused_ = false;
    messages.clear();
    fileRequests.clear();
    fileRequestWasSave.clear();
    dialogs.clear();
    popups.clear();
    popupPoints.clear();
    urls.clear();
    helps.clear();
    invalidated.clear();
    invalidatedParts.clear();
    viewMoves.clear();
    colourRequests.clear();
}

}  // namespace qnm::test

#pragma once
// A scripted Port for tests: it records every call and answers from queues, so a test can
// drive the editor the way a person would and check each message, dialog and control state.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_script.h"
#include "platform/port.h"
#include "platform/prepared_answers.h"
#include "platform/view_screen.h"

namespace qnm::test {

// The views a test can watch repainting, by the ids the screens below record them under.
enum ShownView : int { kMapShown = 1, kPaneShown = 2, kPopupShown = 3, kOverviewShown = 4 };

struct Message {
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    friend bool operator==(const Message&, const Message&) = default;
};
std::ostream& operator<<(std::ostream& os, const Message& m);

// One recorded dialog: its resource id, caption and the controls as they stood at its end.
struct DialogRun {
    int resourceId = 0;
    std::string caption;
    int result = 0;
    bool ranOut = false;
    std::vector<std::pair<int, DialogControl>> controls;
};

class FakePort : public Port, public PreparedAnswers {
public:
    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::optional<std::string> OpenFileDialog(const FileRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    void OpenUrl(const std::string& url) override;
    void ShowHelp(const std::string& file) override;
    int RunDialog(Dialog& dialog) override;
    int TrackPopupMenu(const PopupMenu& menu, Point screen) override;
    // The clipboard a test shares between editors, as the system's is; null leaves each editor
    // its own.
    Clipboard* SystemClipboard() const override { return sharedClipboard; }
    Clipboard* sharedClipboard = nullptr;
    // Records the list and answers from listAnswers (nothing chosen when it is empty).
    std::optional<int> ChooseFromList(const std::string& caption, const std::vector<std::string>& items) override {
        lists.push_back({caption, items});
        if (listAnswers.empty()) return std::nullopt;
        const std::optional<int> a = listAnswers.front();
        listAnswers.pop_front();
        return a;
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
    std::deque<std::optional<int>> listAnswers;

    // Answers, each used once in order. Without one: Yes/No questions get No, file dialogs and
    // the colour chooser are cancelled, pop-up menus choose nothing, dialogs run out (kDialogCancel).
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<uint32_t>> colourAnswers;
    std::deque<int> popupAnswers;
    std::deque<std::vector<DialogStep>> dialogScripts;

    // What happened, in order.
    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<bool> fileRequestWasSave;
    std::vector<DialogRun> dialogs;
    std::vector<PopupMenu> popups;
    std::vector<Point> popupPoints;
    std::vector<std::string> urls;
    std::vector<std::string> helps;
    // Views repainted whole (a ShownView, or an owner-drawn control of a dialog by its id).
    std::vector<int> invalidated;
    // Parts of views asked for (id, rectangle) and view moves (id, dx, dy), in order; neither
    // is counted in invalidated.
    std::vector<std::pair<int, Rect>> invalidatedParts;
    struct ViewMove {
        int id, dx, dy;
        friend bool operator==(const ViewMove&, const ViewMove&) = default;
    };
    std::vector<ViewMove> viewMoves;
    std::vector<uint32_t> colourRequests;

    // The prepared answers join the queues above (dialogs in order, whatever their id).
    void AnswerFile(const std::string& path) override { fileAnswers.push_back(path); }
    void AnswerDialog(int, std::vector<DialogStep> steps) override { dialogScripts.push_back(std::move(steps)); }
    void AnswerYes() override { answers.push_back(Answer::Yes); }
    // As the console tool counts it: an error or warning shown, a question answered No, a
    // dialog cancelled or run out, since the last Clear.
    bool Failed() const override;

    // Texts of the messages shown so far.
    std::vector<std::string> Texts() const;
    void Clear();

    // A screen for one view, recording what the view asks of it under id.
    class Screen : public ViewScreen {
    public:
        Screen(FakePort& port, int id) : port_(port), id_(id) {}
        void RepaintAll() override { port_.invalidated.push_back(id_); }
        void Repaint(const Rect& r) override { port_.invalidatedParts.emplace_back(id_, r); }
        void Moved(int dx, int dy) override { port_.viewMoves.push_back({id_, dx, dy}); }

    private:
        FakePort& port_;
        int id_;
    };
    Screen mapScreen{*this, kMapShown};
    Screen paneScreen{*this, kPaneShown};
    Screen popupScreen{*this, kPopupShown};
    Screen overviewScreen{*this, kOverviewShown};

private:
    bool refused_ = false;  // a question was answered No since the last Clear
};

}  // namespace qnm::test

#pragma once
// Answers prepared before a command runs, for the questions and dialogs it will raise, where no
// person is there to answer: the console tool's port and the tests' fake port give them, and the
// script runner uses them to run menu commands exactly as the window runs them.

#include <string>
#include <vector>

#include "platform/dialog_script.h"

namespace qnm {

class PreparedAnswers {
public:
    virtual ~PreparedAnswers() = default;
    // The next file dialog is answered with path.
    virtual void AnswerFile(const std::string& path) = 0;
    // The next dialog (it has resource id resourceId) is played with these steps.
    virtual void AnswerDialog(int resourceId, std::vector<DialogStep> steps) = 0;
    // The next Yes/No question is answered Yes.
    virtual void AnswerYes() = 0;
    // Whether anything failed since the start: an error or a refused input was shown, a
    // question was answered No, or a dialog was cancelled.
    virtual bool Failed() const = 0;
};

}  // namespace qnm

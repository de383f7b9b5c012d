#pragma once
// The person at the program, as an operation that needs no window meets them: it tells them
// something (a failure, a refused input, a notice) or asks them a yes-or-no question. The
// operations on a project (load, save, import, export, render) take only this, so the window,
// the command line and the tests run them alike; the window's Port adds what only a window
// has (file dialogs, dialogs, pop-up menus).

#include <string>

namespace qnm {

enum class Icon { None, Error, Information, Warning, Question };
// SaveDontSaveCancel is the question before work is lost: "Save", "Don't Save" and "Cancel",
// Cancel the default so that Enter loses nothing.
enum class Buttons { Ok, YesNo, SaveDontSaveCancel };
// To SaveDontSaveCancel the answer is Save, Yes for "Don't Save" (yes, lose the changes) or No
// for "Cancel", so whoever can only say yes or no answers it as a Yes/No question.
enum class Answer { Ok, Yes, No, Save };

class Person {
public:
    virtual ~Person() = default;
    // A message box: text under caption with icon; with Buttons::Ok the answer is Answer::Ok.
    virtual Answer MessageBox(const std::string& text, const std::string& caption, Icon icon,
                              Buttons buttons = Buttons::Ok) = 0;
};

}  // namespace qnm

#pragma once
// The person at quenmark-cli, as the commands that need no window meet them: every message goes
// to stderr as "Caption: text", a yes-or-no question is answered Yes only with --yes, and the
// person remembers whether anything failed, which makes the exit status.

#include <iosfwd>

#include "platform/person.h"

namespace qnm {

class ConsolePerson : public Person {
public:
    // err outlives this; yes answers every question Yes.
    ConsolePerson(std::ostream& err, bool yes) : err_(err), yes_(yes) {}

    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;

    // Whether an error or a refused input (caption "Warning") was shown, or a question was
    // answered No, since the start.
    bool Failed() const { return failed_; }

private:
    std::ostream& err_;
    bool yes_;
    bool failed_ = false;
};

}  // namespace qnm

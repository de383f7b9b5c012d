#pragma once
// Settings whose Configuration dialog counts how often it ended with OK: each time, what shows
// the grid colour is to be redrawn.

#include <string>

#include "settings/settings.h"

namespace qnm::test {

class CountingSettings : public Settings {
public:
    using Settings::Settings;
    bool Config() {
        const bool ok = Settings::Config();
        if (ok) ++changes;
        return ok;
    }
    int changes = 0;
};

}  // namespace qnm::test

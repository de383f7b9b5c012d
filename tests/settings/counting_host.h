#pragma once
// A settings host that counts how often the views were asked to redraw after a change.

#include "settings/config_host.h"

namespace qnm::test {

class CountingHost : public ConfigHost {
public:
    void ConfigChanged() override { ++changes; }
    int changes = 0;
};

}  // namespace qnm::test

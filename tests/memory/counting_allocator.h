#pragma once
// Every allocation of this test binary passes through here on its way to malloc: the bytes
// live now, and the most that were live at once since the last Reset, as malloc gives them out
// (malloc_usable_size).

#include <cstddef>

namespace qnm::test {

struct HeapCount {
    // The peak starts again from what is live now.
    static void Reset();
    static size_t Live();
    static size_t Peak();
};

}  // namespace qnm::test

#pragma once
// Blocks sized from outside input are allocated through here: when the memory cannot be had,
// the caller gets false and shows its message instead of the program ending.

#include <new>
#include <stdexcept>

namespace qnm {

// Resizes v to n elements (new ones value-initialised, that is zero); false, with v emptied,
// when the allocation fails.
template <class Vector>
bool TryResize(Vector& v, size_t n) noexcept {
    try {
        v.resize(n);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    Vector().swap(v);
    return false;
}

}  // namespace qnm

#pragma once
// Store-by-store comparison of two projects, byte for byte through the records' own layout.

#include <string>

#include "document/model/project.h"

namespace qnm::test {

// Empty when the four stores are equal, else the name of the first store that differs.
std::string CompareStores(const Project& a, const Project& b);

}  // namespace qnm::test

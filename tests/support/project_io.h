#pragma once
// A project's four files written straight from a Project built in a test, and read back the way
// the command-line tool reads them, for tests that hand projects to quenmark-cli.

#include <optional>
#include <string>

#include "document/model/project.h"

namespace qnm::test {

// Writes stem.qnm, .qnt, .qno (no objects) and .qng (no groups); false on any failure.
bool SaveProject(const Project& project, const std::string& stem);
// The map and tile set of the project at stem, or nothing when either does not read.
std::optional<Project> LoadProject(const std::string& stem);

}  // namespace qnm::test

#pragma once
// Where a file dialog starts: in the open project's folder, or, while the project has no
// file yet, in the folder of the last file a person chose in any file dialog.

#include <string>

#include "document/model/project.h"

namespace qnm {

class DialogFolders {
public:
    // A file dialog answered with path: its folder becomes the last one used.
    void Chosen(const std::string& path);
    // The folder for the next file dialog: the folder of project's files when the project is
    // open and has a name with a folder, else the last folder used; "" when there is none.
    std::string Start(const Project& project) const;
    const std::string& Last() const { return last_; }

private:
    std::string last_;
};

}  // namespace qnm

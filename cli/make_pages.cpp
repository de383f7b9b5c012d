// qnm-cli-pages: writes the pages made from the command table, at build time.
//   qnm-cli-pages man TEMPLATE OUT VERSION   the manual page, TEMPLATE's @COMMANDS@ filled in

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "page_writer.h"

namespace {

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "man" && argc == 5) {
        std::string page;
        if (!ReadText(argv[2], page)) {
            std::cerr << "qnm-cli-pages: can't read " << argv[2] << "\n";
            return 1;
        }
        if (!WriteText(argv[3], qnm::RoffPage(page, argv[4]))) {
            std::cerr << "qnm-cli-pages: can't write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: qnm-cli-pages man TEMPLATE OUT VERSION\n";
    return 2;
}

// qnm-bench-project STEM [SIDE]: writes the benchmarks' project (255 x 255 cells unless SIDE
// says otherwise) for the window script in bench/.

#include <cstdlib>
#include <iostream>
#include <string>

#include "bench_project.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: qnm-bench-project STEM [SIDE]\n";
        return 2;
    }
    const long side = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 255;
    if (side < 1 || side > 4096) {
        std::cerr << "qnm-bench-project: SIDE is 1 to 4096\n";
        return 2;
    }
    qnm::bench::SaveBenchProject(argv[1], uint32_t(side));
    return 0;
}

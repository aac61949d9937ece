// The benchmark program. Started with --window-case NAME it is the window process of one
// case of the window benchmark (WindowBench.cpp), which starts it so.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/BenchSupport.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--window-case") == 0)
        return bench::RunWindowCase(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

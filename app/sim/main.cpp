// daifugo-sim: plays whole games of four computer seats headless (see Simulator.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sim::Main(args, std::cout, std::cerr);
}

// aq-check-includes ROOT LAYERING_TABLE DESIGN_PAGE: fails, naming file, line and include, on an include
// that breaks the engine's layering (see IncludeCheck.h).
#include <iostream>

#include "IncludeCheck.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: aq-check-includes ROOT LAYERING_TABLE DESIGN_PAGE\n";
        return 2;
    }
    return IncludeCheck::Run(argv[1], argv[2], argv[3], std::cerr);
}

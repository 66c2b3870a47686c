// Writes the CO2 table to standard output:  build/tools/co2tab > data/CO2TAB
#include <cstdlib>
#include <iostream>

#include "co2tab/table_writer.h"

int main() {
    quarzel::Console out(std::cout, "standard output");
    quarzel::co2tab::write_table(out);
    return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}

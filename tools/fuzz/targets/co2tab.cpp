// CO2TAB.
#include "harness.h"
#include "properties/co2/table_file.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    // The loader takes its table from the folder, so write it first.
    scratch.write("CO2TAB", text);
    properties::load_co2_table(scratch.files());
}

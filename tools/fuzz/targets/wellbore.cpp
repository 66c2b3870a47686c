// The wellbore table that GENER names.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    load_wells_with("Ftab1", text, scratch);
}

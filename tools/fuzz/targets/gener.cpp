// GENER with its time tables.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    load_wells_with("GENER", text, scratch);
}

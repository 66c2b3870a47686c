// MESH, as a run loads it.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    load_wells_with("MESH", text, scratch);
}

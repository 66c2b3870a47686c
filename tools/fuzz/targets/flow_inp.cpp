// flow.inp with the mesh generator, and the side files that they write.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    load_flow_problem(text, scratch);
}

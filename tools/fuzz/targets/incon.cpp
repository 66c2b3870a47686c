// INCON with its restart record.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    load_wells_with("INCON", text, scratch);
}

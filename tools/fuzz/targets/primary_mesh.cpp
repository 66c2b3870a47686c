// MESH, as MINC divides it.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    // The deck below brings no elements of its own, so MESH must be there first.
    scratch.write("MESH", text);
    load_flow_problem(R"(Fractures in the mesh of the folder
MESHM
MINC
PART TWO-D     MMVER
  3  2OUT        50.
      0.02      0.08

ENDFI
)",
                      scratch);
}

#include "meshing/mesh_maker.h"

namespace quarzel::meshing {

void MeshMaker::run_block(Reader& in) {
    throw in.error("the mesh generator is not available");
}

}  // namespace quarzel::meshing

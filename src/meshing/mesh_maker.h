// The mesh generator DIVOVIVOR: the block MESHM of flow.inp.
#pragma once

#include <array>
#include <vector>

#include "records/reader.h"
#include "records/run_files.h"

namespace quarzel::meshing {

/// Runs the MESHM blocks of one run.
class MeshMaker {
public:
    explicit MeshMaker(RunFiles files) : files_(files) {}

    /// Reads the records after the keyword MESHM, up to and including the blank keyword. RZ2D and
    /// XYZ replace the file MESH. MINC replaces the file MINC, and takes its primary mesh from the
    /// folder: an ELEME or CONNE block read earlier must have been written out.
    void run_block(Reader& in);

    /// Whether the run is to load its mesh from MINC instead of MESH (NMINC is not 0).
    bool made_minc() const { return made_minc_; }

private:
    RunFiles files_;
    bool made_minc_ = false;
};

}  // namespace quarzel::meshing

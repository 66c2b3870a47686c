// The mesh generator DIVOVIVOR: the block MESHM of flow.inp.
#pragma once

#include <vector>

#include "meshing/cartesian/cartesian_mesh.h"
#include "meshing/radial/radial_mesh.h"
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
    bool made_minc() const { return !volume_fractions_.empty(); }

private:
    void make_radial_mesh(Reader& in, RadialOrder order);
    void make_cartesian_mesh(Reader& in);
    void make_continua(Reader& in);

    RunFiles files_;
    CartesianGrid cartesian_grid_;          // a later XYZ adds to the increments of an earlier one
    std::vector<double> volume_fractions_;  // of the last MINC
};

}  // namespace quarzel::meshing

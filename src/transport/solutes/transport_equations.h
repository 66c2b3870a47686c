// Advection and diffusion of one quantity through one phase, as one linear equation for each block.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/flow_model.h"
#include "solvers/block_matrix.h"

namespace quarzel::transport {

/// What crosses a connection into its first block is `from_second` c2 - `from_first` c1. The second
/// block loses exactly that, which is why transport conserves. Both are in m3/s.
struct Face {
    double from_first = 0;
    double from_second = 0;
};

/// `flow` counts into the first block; it and the diffusive `conductance` are in m3/s.
Face weighted_face(double flow, double conductance, double upstream_weight);

/// One side of a connection, as diffusion through one phase sees it.
struct DiffusionPath {
    double content = 0;             // porosity times saturation
    double coefficient = 0;         // diffusivity times tortuosity, m2/s
    bool includes_content = false;  // the tortuosity comes from the law in porosity and saturation
};

DiffusionPath diffusion_path(const Rock& rock, double porosity, double saturation,
                             double diffusivity);

/// In m3/s, through the whole area of the connection. An empty side stops the diffusion, unless the
/// tortuosity of either side comes from the law.
double diffusive_conductance(const Connection& connection, const DiffusionPath& first,
                             const DiffusionPath& second);

/// The terms of the equations, which the caller sets for each step, and their matrix.
class TransportEquations {
public:
    struct Row {
        double storage = 0;     // what a litre of medium holds of a unit concentration
        double withdrawal = 0;  // by sinks, m3/s
        bool solved = true;     // otherwise the row is that of the unit matrix
    };

    /// `time_weight` is the share of the new time level in the flows.
    TransportEquations(const Mesh& mesh, double time_weight);

    std::vector<Row> rows;    // by block
    std::vector<Face> faces;  // by connection

    /// Builds the matrix from the terms, for a step of this length in seconds.
    void assemble(double step_length);
    const solvers::BlockMatrix& matrix() const { return matrix_; }

    // The share of the flows that goes by the old concentrations.

    /// What the sinks take of a unit concentration from a litre of the block's medium.
    double explicit_withdrawal(std::size_t block) const;
    /// Adds what crosses the faces to a right-hand side.
    void add_explicit_faces(std::span<const double> old, std::span<double> known) const;

private:
    const Mesh& mesh_;
    double time_weight_;
    std::vector<double> step_over_volume_;  // s/m3; 0 for a row that is not solved
    solvers::BlockMatrix matrix_;
};

}  // namespace quarzel::transport

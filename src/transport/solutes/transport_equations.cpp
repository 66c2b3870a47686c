/*
 * Sets up the balance of each block, with the new concentrations in the matrix and the old ones on
 * the right-hand side. The caller fills rows and faces and then calls assemble, which also stores
 * the step over volume. explicit_withdrawal and add_explicit_faces read that factor, so calling
 * them before assemble would use the values of an earlier step.
 */
#include "transport/solutes/transport_equations.h"

#include <cmath>

namespace quarzel::transport {
namespace {

std::vector<solvers::Link> links_of(const Mesh& mesh) {
    std::vector<solvers::Link> links;
    links.reserve(mesh.connections.size());
    for (const Connection& connection : mesh.connections) {
        // Links keep the order of the connections, so that one index k serves the faces and the
        // entries off the diagonal.
        links.push_back({connection.first, connection.second});
    }
    return links;
}

}  // namespace

Face weighted_face(double flow, double conductance, double upstream_weight) {
    // Flow 2, conductance 1 and weight 0.75 give from_first 0.5 and from_second 2.5. At equal
    // concentrations of 1 the difference is the flow, 2.
    const double second_weight = flow >= 0 ? upstream_weight : 1 - upstream_weight;
    return {.from_first = conductance - (1 - second_weight) * flow,
            .from_second = conductance + second_weight * flow};
}

DiffusionPath diffusion_path(const Rock& rock, double porosity, double saturation,
                             double diffusivity) {
    constexpr double saturation_exponent = 2.3333;
    constexpr double porosity_exponent = 0.3333;

    DiffusionPath path{.content = porosity * saturation,
                       .coefficient = diffusivity * rock.tortuosity,
                       .includes_content = rock.tortuosity == 0};
    // In an empty block the coefficient stays 0, as the tortuosity is 0 here.
    if (path.includes_content && diffusivity != 0 && path.content > 0) {
        path.coefficient = diffusivity * std::pow(saturation, saturation_exponent) *
                           std::pow(porosity, porosity_exponent);
    }
    return path;
}

double diffusive_conductance(const Connection& connection, const DiffusionPath& first,
                             const DiffusionPath& second) {
    const double length = connection.length();
    if (length == 0) return 0;

    double coefficient = (first.coefficient * connection.first_distance +
                          second.coefficient * connection.second_distance) /
                         length;
    if (!first.includes_content && !second.includes_content) {
        if (first.content <= 0 || second.content <= 0) return 0;
        // The harmonic mean leans towards the emptier side: contents of 0.1 and 0.3 give 0.15.
        coefficient *= 2 * first.content * second.content / (first.content + second.content);
    }
    return connection.area * coefficient / length;
}

TransportEquations::TransportEquations(const Mesh& mesh, double time_weight)
    : rows(mesh.elements.size()),
      faces(mesh.connections.size()),
      mesh_(mesh),
      time_weight_(time_weight),
      step_over_volume_(mesh.elements.size()),
      matrix_(mesh.elements.size(), links_of(mesh), 1) {}

void TransportEquations::assemble(double step_length) {
    matrix_.clear();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Row& row = rows[n];
        // The factor 0 cancels the face terms that are added to an unsolved row below, and so
        // keeps it a row of the unit matrix.
        step_over_volume_[n] = row.solved ? step_length / mesh_.elements[n].volume : 0;
        matrix_.diagonal(n)(0, 0) =
            row.solved ? row.storage + time_weight_ * step_over_volume_[n] * row.withdrawal : 1;
    }
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const Connection& connection = mesh_.connections[k];
        const double first = time_weight_ * step_over_volume_[connection.first];
        const double second = time_weight_ * step_over_volume_[connection.second];
        matrix_.diagonal(connection.first)(0, 0) += first * faces[k].from_first;
        // Entries off the diagonal are what the neighbour sends in, moved to the left side of the
        // equation, hence the minus sign.
        matrix_.first_by_second(k)(0, 0) -= first * faces[k].from_second;
        matrix_.diagonal(connection.second)(0, 0) += second * faces[k].from_second;
        matrix_.second_by_first(k)(0, 0) -= second * faces[k].from_first;
    }
}

double TransportEquations::explicit_withdrawal(std::size_t block) const {
    return (1 - time_weight_) * step_over_volume_[block] * rows[block].withdrawal;
}

void TransportEquations::add_explicit_faces(std::span<const double> old,
                                            std::span<double> known) const {
    const double weight = 1 - time_weight_;
    if (weight == 0) return;

    // The two spans must not overlap, because known changes while old is still being read.
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const std::size_t first = mesh_.connections[k].first;
        const std::size_t second = mesh_.connections[k].second;
        const double into_first =
            weight * (faces[k].from_second * old[second] - faces[k].from_first * old[first]);
        known[first] += step_over_volume_[first] * into_first;
        known[second] -= step_over_volume_[second] * into_first;
    }
}

}  // namespace quarzel::transport

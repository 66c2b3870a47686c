// What one element of a three-dimensional mesh costs the flow assembly, with its connections.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "flow/flow_system.h"
#include "timing.h"

namespace {

using namespace quarzel;

// Elements are numbered with direction 1 running fastest. Each is a cube of 10 m: a volume of
// 1000, faces of 100 and 5 from the centre to either face.
FlowModel cube(std::size_t side, const Dimensions& dimensions) {
    FlowModel model;
    model.options.dimensions = dimensions;
    model.options.newton.derivative_factor = 1e-8;
    model.options.flux.gravity = 9.81;
    model.rocks.push_back({.wet_conductivity = 2,
                           .relative_permeability = {3, {0.25, 0.04}},
                           .capillary_pressure = {1, {2e4, 0.25, 1}}});
    model.mesh.active_count = side * side * side;
    model.mesh.elements.resize(model.mesh.active_count, {.volume = 1000});
    for (std::size_t n = 0; n < model.mesh.active_count; ++n) {
        std::size_t stride = 1;
        for (int direction = 1; direction <= 3; ++direction, stride *= side) {
            // The quotient and remainder give the place of the element along this direction, and
            // the last one has no neighbour ahead. With a side of 8, element 15 is at place 7 in
            // direction 1 and is skipped there, but it joins 23 in direction 2 and 79 in direction
            // 3. The loop still multiplies the stride after a skip.
            if (n / stride % side + 1 == side) continue;
            const double gravity_cosine = direction == 1 ? 1 : 0;
            model.mesh.connections.push_back({n, n + stride, direction, 5, 5, 100, gravity_cosine});
        }
    }
    return model;
}

/// Brine that flows every which way, with gas in a tenth of the elements.
FlowState stirred_state(const FlowModel& model) {
    FlowState state;
    const std::size_t count = model.mesh.elements.size();
    for (std::size_t n = 0; n < count; ++n) {
        const double wave = std::sin(0.1 * static_cast<double>(n));
        const double temperature = model.options.dimensions.with_heat() ? 50 + wave : 50;
        // The wave moves the pressure by up to 1e5 either way, so neighbours differ in both
        // senses.
        state.primary.push_back({1.5e7 + 1e5 * wave, 0.05, n < count / 10 ? 10.3 : 0, temperature});
    }
    state.medium.porosity.resize(count, 0.2);
    state.medium.permeability.resize(count, {1e-13, 1e-13, 1e-13});
    return state;
}

double microseconds_per_element(std::size_t side, const Dimensions& dimensions) {
    const FlowModel model = cube(side, dimensions);
    WorkingFolder data(std::filesystem::path(QUARZEL_ROOT) / "data");
    TextBuffer unread;
    VersionLog versions(unread);
    flow::FlowSystem flow(model, stirred_state(model), {data, unread, unread, versions});
    // The flow system is built once, outside the timed call. A failed assembly stops the program,
    // so that its time is not taken for a result.
    const double seconds = bench::seconds_per_call(5, [&] {
        if (flow.assemble({1, 2, 0, 1000}).failure) std::abort();
    });
    // The cost of the connections is shared out over the elements. A side of 8 has 3 x 7 x 64 =
    // 1344 of them, or 2.6 for each element, and a side of 20 has 22800, or 2.9.
    return 1e6 * seconds / static_cast<double>(model.mesh.active_count);
}

}  // namespace

int main() {
    bench::report("assembly of an isothermal element among 512",
                  microseconds_per_element(8, {.equations = 3}), 0.4, "us");
    bench::report("assembly of an isothermal element among 8000",
                  microseconds_per_element(20, {.equations = 3}), 0.4, "us");
    bench::report("assembly of an element with heat among 8000",
                  microseconds_per_element(20, {.equations = 4}), 0.8, "us");
}

/*
 * Writes the flow input to flow.out as a series of headed tables. print_echo is the entry point:
 * it calls one helper for each block in a fixed order and parts the blocks with rows of stars. The
 * values come from two places, the input as read and the model and state held by the problem.
 * Nothing is kept between calls, and values meet their headings and descriptors by position alone,
 * so the three must be changed together.
 */
#include "input/output/echo.h"

namespace quarzel::input {
namespace {

// A descriptor rather than literal text: 5 blanks and 117 asterisks, so that a row ends in column
// 122.
constexpr const char* stars = "{5X,117('*')}";

void print_specifications(Printer& out, const FlowInput& input, const Options& options) {
    out.print(
        "\n     PROBLEM SPECIFICATIONS\n\n"
        "     NOITE     KDATA      MCYC      MSEC     MCYPR      MOP                   DIFF0"
        "          TEXP            BE");
    // Five whole numbers fill the repeated I5 group, the MOP digits take one column each under
    // 24I1, and the last three reals stand under DIFF0, TEXP and BE. The print level comes from
    // the input, the rest from the options passed in.
    out.print("{5(4X,I5,1X),6X,24I1,3(5X,E10.4)}\n", options.newton.max_iterations,
              input.print_level, options.time.max_steps, options.time.max_wall_seconds,
              options.print.step_interval, options.mop_as_written, options.flux.gas_diffusivity,
              options.flux.diffusivity_exponent, options.flux.vapour_enhancement);
}

// Takes its options from the input, while print_specifications and print_convergence are handed
// those of the model.
void print_time_control(Printer& out, const FlowInput& input, double start_time) {
    const TimeOptions& time = input.options.time;
    out.line(
        "       TSTART         TIMAX          DELTEN         DELTMX            ELST        GF"
        "             REDLT         SCALE ");
    // A missing end time or longest step is shown as 0, so the listing does not tell it from a 0
    // that was given.
    out.print("{4(5X,E10.4),10X,A5,3(5X,E10.4)}", start_time, time.end.value_or(0), time.first_step,
              time.longest_step.value_or(0), input.watched.step_line_element,
              input.options.flux.gravity, time.reduction_factor, input.length_scale);
    if (time.prescribed_steps.empty()) {
        out.print("\n      A CONSTANT TIME STEP OF DELTEN IS PRESCRIBED\n");
    } else {
        out.print("\n      VARIABLE TIME STEPS ARE PRESCRIBED");
        out.print("{5X,8(5X,E10.4)}", time.prescribed_steps);
    }
}

void print_convergence(Printer& out, const FlowInput& input, const Options& options) {
    const NewtonOptions& newton = options.newton;
    out.line(
        "            RE1            RE2            U              WUP            WNR"
        "            DFAC           FOR");
    // Seven values for seven headings, though the descriptor has room for eight. The pivot
    // threshold, under U, belongs to the input and not to the Newton options.
    out.print("{5X,8(5X,E10.4)}", newton.relative_tolerance, newton.absolute_scale,
              input.pivot_threshold, options.flux.upstream_weight, newton.weight,
              newton.derivative_factor, newton.time_weight);
}

void print_default_state(Printer& out, const PrimaryVariables& defaults) {
    out.print("\n             DEP(1)              DEP(2)              DEP(3)              DEP(4)");
    out.print("{5X,4(5X,E15.8)}", defaults);
}

void print_rocks(Printer& out, const std::vector<Rock>& rocks) {
    out.print("\n     ROCK PROPERTIES\n");
    // The headings are part of the layout, so they come again with each rock. The permeability is
    // passed as one argument and fills the three places of the last line.
    const Layout rows(
        "     DOMAIN     MAT        DENSITY        POROSITY     CONDUCTIVITY     HEAT CAP"
        "       COMPR          EXPAN\n"
        "{5X,I4,6X,A5,6(5X,E10.4)}\n\n"
        "            PERM1          PERM2          PERM3\n"
        "{5X,3(5X,E10.4)}\n");
    for (std::size_t n = 0; n < rocks.size(); ++n) {
        const Rock& rock = rocks[n];
        out.print(rows, n + 1, rock.name, rock.grain_density, rock.porosity, rock.wet_conductivity,
                  rock.specific_heat, rock.compressibility, rock.expansivity, rock.permeability);
    }
}

void print_elements(Printer& out, const Mesh& mesh) {
    out.print("\n     ELEMENTS\n\n             ELEMENT       MATERIAL         VOLUME");
    const Layout row("{14X,A5,8X,I5,10X,E10.4}");
    for (const Element& element : mesh.elements) {
        // The rock index counts from 0, but DOMAIN in the rock table counts from 1: index 0 is
        // shown as 1.
        out.print(row, element.name, element.rock + 1, element.volume);
    }
}

void print_connections(Printer& out, const Mesh& mesh) {
    out.print(
        "\n     CONNECTIONS\n\n"
        "               ELEM1          ELEM2           ISOT    "
        "       DEL1           DEL2           AREA           BETA\n");
    const Layout row("{5X,2(10X,A5),9X,I5,6X,4(5X,E10.4)}");
    for (const Connection& connection : mesh.connections) {
        // A connection holds positions in mesh.elements, not names, so both must be valid
        // positions in this same mesh.
        out.print(row, mesh.elements[connection.first].name, mesh.elements[connection.second].name,
                  connection.direction_code, connection.first_distance, connection.second_distance,
                  connection.area, connection.gravity_cosine);
    }
}

void print_sources(Printer& out, const std::vector<Source>& sources) {
    out.print("\n     GENERATION DATA");
    const Layout row("{10X,A5,10X,A5,4X,4(5X,E10.4)}");
    // Lets the well heading appear once, before the first source on deliverability; the layer
    // count in it is that source's row_count.
    bool well_heading_due = true;
    for (const Source& source : sources) {
        if (source.kind != Source::Kind::deliverability) {
            out.print("        ELEMENT         SOURCE           RATE           ENTHALPY\n");
            out.print(row, source.element_name, source.name, source.rate, source.enthalpy);
            // A row_count of 0 or 1 means a constant rate; from 2 on the rate is called variable.
            out.print("     {A} RATE IS SPECIFIED\n",
                      source.row_count <= 1 ? "CONSTANT" : "VARIABLE");
            continue;
        }
        if (well_heading_due) {
            out.print(
                "     WELL ON DELIVERABILITY   $$$$$$$$   OPEN IN{I3}  LAYERS   $$$$$$$$\n\n"
                "        ELEMENT         SOURCE           PI             PWB            DEL(Z)\n",
                source.row_count);
            well_heading_due = false;
        }
        out.print(row, source.element_name, source.name, source.productivity_index,
                  source.bottomhole_pressure, source.layer_thickness);
    }
}

void print_initial_conditions(Printer& out, const Mesh& mesh, const FlowState& state) {
    out.print(
        "\n     INITIAL CONDITIONS\n\n"
        "             ELEMENT       POROSITY       X1             X2             X3"
        "             X4\n");
    const Layout row("{15X,A5,5(5X,E10.4)}");
    for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
        // Porosity and primary variables are found by the element's position, so both lists need
        // an entry for each element of the mesh, in mesh order.
        out.print(row, mesh.elements[n].name, state.medium.porosity[n], state.primary[n]);
    }
}

}  // namespace

void print_echo(const FlowInput& input, const Problem& problem, RunFiles files) {
    files.versions.note("INDATA", "list the input data");
    Printer& out = files.flow_out;
    const FlowModel& model = problem.model;
    out.print("\f\n     MORVEN2 INPUT DATA\n\n     PROBLEM TITLE: {A80}\n", model.title);
    out.print(stars);
    out.print(stars);
    print_specifications(out, input, model.options);
    print_time_control(out, input, problem.progress.start_time);
    print_convergence(out, input, model.options);
    print_default_state(out, input.initial.defaults.variables);
    out.print(stars);
    print_rocks(out, model.rocks);
    out.print(stars);
    print_elements(out, model.mesh);
    out.print(stars);
    print_connections(out, model.mesh);
    // Without sources the block is left out together with its row of stars, so that two rows do
    // not follow each other here.
    if (!model.sources.empty()) {
        out.print(stars);
        print_sources(out, model.sources);
    }
    out.print(stars);
    print_initial_conditions(out, model.mesh, problem.state);
    out.print(stars);
    out.print("\n     END OF INPUT DATA\n");
    out.print(stars);
    out.print(stars);
}

}  // namespace quarzel::input

// The keyword blocks of flow.inp (INPUT).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "input/side_files/incon_records.h"
#include "model/options.h"
#include "model/rock.h"
#include "records/reader.h"
#include "records/run_files.h"

namespace quarzel::input {

/// How the initial state is put together from flow.inp and INCON.
struct InitialOptions {
    bool by_name = false;   // ISTART; otherwise INCON lists every element, in mesh order
    double start_time = 0;  // TSTART, s
    GivenState defaults;    // DEP
    std::map<std::size_t, GivenState> by_rock;  // INDOMX, of the rocks that have them
};

/// A name of a list, and the record that gives it.
struct ListedName {
    std::string name;
    Location where;
};

/// The names that the input singles out for output, before they are matched.
struct WatchedNames {
    std::string step_line_element = "     ";   // ELST
    bool with_gas_observations = false;        // ELST was "wdata"
    std::vector<ListedName> gas_observations;  // GASOBS_ELEM
    std::vector<ListedName> elements;          // FOFT_ELEM
    std::vector<ListedName> connections;       // COFT_CONN: two element names
    std::vector<ListedName> sources;           // GOFT_SRC: the names of their elements
};

/// What flow.inp says. Its mesh, sources and initial conditions have gone to the side files.
struct FlowInput {
    std::string title;  // TITLE, 80 characters
    Options options;
    std::vector<Rock> rocks;
    InitialOptions initial;
    WatchedNames watched;
    double length_scale = 1;         // SCALE
    std::string mesh_file = "MESH";  // "MINC" once the generator has made that
    bool bypass_simulation = false;  // the input ended with ENDFI

    // For the echo only.
    int print_level = 1;           // KDATA
    double pivot_threshold = 0.1;  // U

    // For messages.
    Location counters_record;                    // the first record of PARAM
    Location times_record;                       // its second
    Location convergence_record;                 // its third
    Location print_times_record;                 // the first of TIMES
    Location dimensions_record;                  // of MULTI
    FieldPlace reduction_factor_field;           // REDLT
    std::map<std::string, LineOrigins> origins;  // of the side files written from this input
};

/// Reads the title and prints it, then reads the blocks up to ENDCY or ENDFI. The side files that
/// its blocks rewrite are replaced at the end, so an error leaves them as they were; only the mesh
/// generator writes at once.
FlowInput read_flow_input(Reader& in, RunFiles files);

}  // namespace quarzel::input

/*
 * Builds a Problem from the deck by loading the mesh, the sources and the initial states in that
 * order, and then checks the whole. The first refusal ends the loading and turns off the later
 * checks and warnings, so these see a fully loaded model.
 */
#include "input/problem.h"

#include "input/modifiers.h"
#include "input/problem_checks.h"
#include "input/side_files/incon_file.h"
#include "input/side_files/mesh_file.h"
#include "input/side_files/source_file.h"
#include "input/watch_lists.h"

namespace quarzel::input {
namespace {

/// An absent side file reads as an empty one.
Reader open_side_file(const std::string& name, const FlowInput& input,
                      const WorkingFolder& folder) {
    // Whether an empty file will do is left to the code that reads it: read_incon_file accepts one
    // under START and refuses it otherwise.
    Reader in = folder.exists(name) ? folder.read(name) : Reader(name, "");
    if (const auto written = input.origins.find(name); written != input.origins.end()) {
        in.trace_to(written->second);
    }
    return in;
}

/// Returns the refusal that ends the loading, if there is one.
std::optional<Error> load_side_files(const FlowInput& input, Problem& problem, RunFiles files) {
    FlowModel& model = problem.model;

    Reader mesh_file = open_side_file(input.mesh_file, input, files.folder);
    const ListOutcome mesh = read_mesh_file(mesh_file, input, model, files);
    // The state is sized before the refusal is looked at, so that a refused problem still has one
    // entry for each element loaded.
    problem.state = blank_state(model.mesh);
    if (mesh.refusal) return mesh.refusal;
    // The file is replaced only after its list has been accepted, and only when the reading hands
    // back a new text.
    if (mesh.indexed_text) files.folder.replace(input.mesh_file, *mesh.indexed_text);
    set_permeability_modifiers(model.rocks, model.mesh, files);

    Reader gener = open_side_file("GENER", input, files.folder);
    const ListOutcome sources = read_source_file(gener, model, files);
    if (sources.refusal) return sources.refusal;
    if (sources.indexed_text) files.folder.replace("GENER", *sources.indexed_text);
    watch_sources(input.watched, model, files);

    Reader incon = open_side_file("INCON", input, files.folder);
    return read_incon_file(incon, input.initial, problem, files);
}

}  // namespace

Problem load_problem(const FlowInput& input, RunFiles files) {
    files.versions.note("RFILE", "load the files MESH or MINC, GENER and INCON");
    files.flow_out.line();
    const double start = input.initial.start_time;
    Problem problem{.model = {.title = input.title, .options = input.options, .rocks = input.rocks},
                    .progress = {.start_time = start, .time = start}};
    problem.refusal = load_side_files(input, problem, files);
    if (!problem.refusal) problem.refusal = find_flaw(input, problem);
    // The test is repeated because find_flaw may just have set a refusal.
    if (!problem.refusal) warn_of_unreached_print_times(input, problem, files.folder.warnings());
    if (!problem.refusal) warn_of_switched_off_diffusion(input, problem, files.folder.warnings());
    return problem;
}

}  // namespace quarzel::input

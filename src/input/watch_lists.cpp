/*
 * Turns the listed names of elements, connections and sources into positions in the model's own
 * vectors, which are appended to model.watched. The mesh and the sources must therefore be
 * complete and in their final order first, since a later insertion or sort would make the
 * positions point elsewhere. A name that matches nothing leads to a message and a warning, and the
 * loop goes on with the next one.
 */
#include "input/watch_lists.h"

#include <algorithm>

#include "input/output/input_warnings.h"
#include "records/record.h"
#include "records/text.h"

namespace quarzel::input {
namespace {

void print_unknown_element(Printer& out, const std::string& name, std::string_view block) {
    out.print(
        " have encountered unknown element *{A5}* in data block \"{A}\" - will ignore unknown "
        "element",
        name, block);
}

constexpr std::string_view no_element = "no element of the mesh";

}  // namespace

void watch_elements(const FlowInput& input, const NameIndex& element_index, FlowModel& model,
                    RunFiles files) {
    const WatchedNames& names = input.watched;
    Warnings& warnings = files.folder.warnings();
    const std::vector<Element>& elements = model.mesh.elements;
    // The result is stored even when nothing is found. A blank name means that no element was
    // asked for, so it passes without a warning.
    model.watched.step_line_element = element_index.find(names.step_line_element);
    if (!model.watched.step_line_element && !is_blank(names.step_line_element)) {
        warn_of_unknown_step_line_element(warnings, input.times_record, names.step_line_element);
    }
    // This depends on the list as given, not on the matches: it stays true when every name in the
    // list turns out to be unknown.
    model.watched.gas_observations_wanted = !names.gas_observations.empty();
    for (const auto& [listed_name, where] : names.gas_observations) {
        const std::string& name = listed_name;
        // In this list alone, the last element of a name is meant.
        const auto last =
            std::find_if(elements.rbegin(), elements.rend(),
                         [&](const Element& element) { return element.name == name; });
        if (last != elements.rend()) {
            // Converts a reverse iterator into an index from the front. With five elements and a
            // match at index 3, rend() - last is 4, and less 1 that gives 3.
            model.watched.gas_observations.push_back(elements.rend() - last - 1);
        } else {
            print_unknown_element(files.flow_out, name, "PARAM");
            warn_of_unwatched_name(warnings, where, "GASOBS.DAT", name, no_element);
        }
    }
    for (const auto& [name, where] : names.elements) {
        if (const auto element = element_index.find(name)) {
            model.watched.elements.push_back(*element);
        } else {
            print_unknown_element(files.flow_out, name, "FOFT");
            warn_of_unwatched_name(warnings, where, "FOFT", name, no_element);
        }
    }
}

void watch_connections(const WatchedNames& names, FlowModel& model, RunFiles files) {
    const Mesh& mesh = model.mesh;
    for (const auto& [listed_name, where] : names.connections) {
        const std::string& name = listed_name;
        // A listed connection holds both element names in one string, the first in its leading
        // name_width characters. A string shorter than that would make the second substr throw
        // std::out_of_range.
        const std::string first = name.substr(0, name_width);
        const std::string second = name.substr(name_width);
        // The order of the two names counts: a connection that the mesh stores as B to A is not
        // found under A to B. Of several that match, the first is taken.
        const auto found = std::ranges::find_if(mesh.connections, [&](const Connection& joint) {
            return mesh.elements[joint.first].name == first &&
                   mesh.elements[joint.second].name == second;
        });
        if (found != mesh.connections.end()) {
            model.watched.connections.push_back(found - mesh.connections.begin());
        } else {
            files.flow_out.print(
                " have encountered unknown connection ({A5})-({A5}) in data block \"COFT\" - will "
                "ignore unknown connection",
                first, second);
            std::string pair = first;
            pair.append("'-'").append(second);
            warn_of_unwatched_name(files.folder.warnings(), where, "COFT", pair,
                                   "no connection of the mesh");
        }
    }
}

void watch_sources(const WatchedNames& names, FlowModel& model, RunFiles files) {
    for (const auto& [name, where] : names.sources) {
        // The search goes by the element that a source sits in, not by the name of the source.
        // Where an element has several sources, only the first is watched.
        const auto found = std::ranges::find(model.sources, name, &Source::element_name);
        if (found != model.sources.end()) {
            model.watched.sources.push_back(found - model.sources.begin());
        } else {
            files.flow_out.print(
                " element *{A5}* in data block \"GOFT\" does not have a valid \"GENER\" item - "
                "ignore this and proceed",
                name);
            warn_of_unwatched_name(files.folder.warnings(), where, "GOFT", name,
                                   "the element of no sink or source");
        }
    }
}

}  // namespace quarzel::input

#include "input/watch_lists.h"

#include <algorithm>

#include "records/record.h"

namespace quarzel::input {
namespace {

void print_unknown_element(Printer& out, const std::string& name, std::string_view block) {
    out.print(
        " have encountered unknown element *{A5}* in data block \"{A}\" - will ignore unknown "
        "element",
        name, block);
}

}  // namespace

void watch_elements(const WatchedNames& names, const NameIndex& element_index, FlowModel& model,
                    Printer& flow_out) {
    const std::vector<Element>& elements = model.mesh.elements;
    model.watched.step_line_element = element_index.find(names.step_line_element);
    model.watched.gas_observations_wanted = !names.gas_observations.empty();
    for (const std::string& name : names.gas_observations) {
        // In this list alone, the last element of a name is meant.
        const auto last =
            std::find_if(elements.rbegin(), elements.rend(),
                         [&](const Element& element) { return element.name == name; });
        if (last != elements.rend()) {
            model.watched.gas_observations.push_back(elements.rend() - last - 1);
        } else {
            print_unknown_element(flow_out, name, "PARAM");
        }
    }
    for (const std::string& name : names.elements) {
        if (const auto element = element_index.find(name)) {
            model.watched.elements.push_back(*element);
        } else {
            print_unknown_element(flow_out, name, "FOFT");
        }
    }
}

void watch_connections(const WatchedNames& names, FlowModel& model, Printer& flow_out) {
    const Mesh& mesh = model.mesh;
    for (const std::string& name : names.connections) {
        const std::string first = name.substr(0, name_width);
        const std::string second = name.substr(name_width);
        const auto found = std::ranges::find_if(mesh.connections, [&](const Connection& joint) {
            return mesh.elements[joint.first].name == first &&
                   mesh.elements[joint.second].name == second;
        });
        if (found != mesh.connections.end()) {
            model.watched.connections.push_back(found - mesh.connections.begin());
        } else {
            flow_out.print(
                " have encountered unknown connection ({A5})-({A5}) in data block \"COFT\" - will "
                "ignore unknown connection",
                first, second);
        }
    }
}

void watch_sources(const WatchedNames& names, FlowModel& model, Printer& flow_out) {
    for (const std::string& name : names.sources) {
        const auto found = std::ranges::find(model.sources, name, &Source::element_name);
        if (found != model.sources.end()) {
            model.watched.sources.push_back(found - model.sources.begin());
        } else {
            flow_out.print(
                " element *{A5}* in data block \"GOFT\" does not have a valid \"GENER\" item - "
                "ignore this and proceed",
                name);
        }
    }
}

}  // namespace quarzel::input

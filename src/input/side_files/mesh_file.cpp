/*
 * Builds the mesh from a list of elements followed by a list of connections, dropping elements of
 * unknown rock and connections with an unknown end. Elements must be complete first, because
 * connections refer to them by their place in the mesh. Those places come from the index block if
 * the file has one, and otherwise from matching names, in which case the outcome carries the
 * file's text with a block added. An exceeded capacity comes back as a refusal, while a rock
 * number out of range or a bad index is thrown.
 */
#include "input/side_files/mesh_file.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "input/name_index.h"
#include "input/output/input_warnings.h"
#include "input/output/loading_report.h"
#include "input/output/refusals.h"
#include "input/record_lists.h"
#include "input/watch_lists.h"
#include "meshing/mesh_records.h"
#include "model/capacities.h"

namespace quarzel::input {
namespace {

// Keeps the names and the line of a connection until the whole list is read and its ends can be
// resolved.
struct NamedConnection {
    meshing::ConnectionRecord record;
    Location where;
};

class MeshReader {
public:
    MeshReader(Reader& in, const FlowInput& input, FlowModel& model, RunFiles files)
        : in_(in),
          input_(input),
          model_(model),
          files_(files),
          out_(files.flow_out),
          warnings_(files.folder.warnings()),
          rock_index_(input.rocks) {}

    ListOutcome read() {
        if (auto refusal = read_elements()) return {.refusal = std::move(refusal)};
        // Built after the last element is added, as the index has to cover the finished list.
        // Watched connections wait in turn until the connections are in the model.
        const NameIndex element_index(model_.mesh.elements);
        watch_elements(input_, element_index, model_, files_);
        ListOutcome outcome = read_connections(element_index);
        if (!outcome.refusal) watch_connections(input_.watched, model_, files_);
        return outcome;
    }

private:
    std::optional<Error> read_elements() {
        in_.next("its first record: there is no mesh (give ELEME and CONNE, or MESHM)");
        Record record = next_of_list(in_, "elements");
        // Kept for the error below, which has no element to point at when the list is empty or
        // each of its elements was dropped.
        const Location first = record.where();
        for (; !has_blank_name(record); record = next_of_list(in_, "elements")) {
            // Counts the elements kept so far, and is tested before the rock is looked up, so a
            // record beyond a full mesh is refused even if its rock is unknown.
            if (model_.mesh.elements.size() == capacity::elements) {
                return refuse_for_capacity(Capacity::elements, record.where(), out_);
            }
            add_element(record);
        }
        // Refused here, before MESH and GENER gain index blocks that would point at nothing.
        if (!model_.mesh.elements.empty()) return std::nullopt;
        return Error(first, "the mesh has no element of a known rock");
    }

    void add_element(const Record& record) {
        const meshing::ElementRecord element = meshing::read_element_record(record);
        const std::optional<std::size_t> rock = rock_of(element, record);
        // Leaving before anything is changed keeps a dropped element out of the active count and
        // the list of first places.
        if (!rock) return;
        Mesh& mesh = model_.mesh;
        // Active elements form an unbroken run at the front, which ends at the first volume that
        // is not positive. Volumes 5, 3, 0, 4 give an active_count of 2; the fourth element is
        // then inactive despite its volume, and the warning names the third, at place 2, as the
        // one that ended the run.
        if (mesh.active_count == mesh.elements.size() && element.volume > 0) {
            ++mesh.active_count;
        } else if (element.volume > 0) {
            warn_of_element_made_inactive(record, element.name, element.volume,
                                          mesh.elements[mesh.active_count].name);
        }
        // A repeated name is reported but still added. try_emplace leaves the stored line alone,
        // so a third element of that name is also compared with the first.
        const auto [first, is_new] = first_places_.try_emplace(element.name, record.where());
        if (!is_new) warn_of_element_given_again(record, element.name, first->second);
        // A length scale of 2 multiplies the volume by 8 and the area by 4.
        const double scale = input_.length_scale;
        mesh.elements.push_back({.name = element.name,
                                 .rock = *rock,
                                 .volume = element.volume * (scale * scale * scale),
                                 .heat_exchange_area = element.heat_exchange_area * (scale * scale),
                                 .permeability_modifier = element.permeability_modifier,
                                 .position = element.position,
                                 .where = record.where()});
    }

    std::optional<std::size_t> rock_of(const meshing::ElementRecord& element,
                                       const Record& record) {
        // A rock number takes precedence over a name. The name is tried before the three-digit
        // case, so a rock that is really called "  100" is found by its name.
        if (const auto number = meshing::read_rock_number(record)) {
            return numbered_rock(*number, element.name, record);
        }
        if (const auto named = rock_index_.find(element.rock)) return named;
        // The one rock number with three digits, as block ELEME writes it.
        if (element.rock == "  100") return numbered_rock(100, element.name, record);
        // The echo option governs the line in flow.out alone; the warning is given either way.
        if (input_.options.print.input_echo) {
            print_unknown_rock(out_, element.rock, element.name);
        }
        warn_of_unknown_rock(record, "element '" + element.name + "' is", element.rock);
        return std::nullopt;
    }

    std::size_t numbered_rock(int number, const std::string& element, const Record& record) {
        const std::vector<Rock>& rocks = input_.rocks;
        // Rock number 0 stands for the first rock, and the result counts from 0: numbers 0 and 1
        // both give place 0, number 3 gives place 2. With no rocks at all, row 1 already exceeds
        // the size and throws, so rocks.front() below is not reached on an empty list.
        const int row = number == 0 ? 1 : number;
        if (row < 0 || static_cast<std::size_t>(row) > rocks.size()) {
            throw record.error("element '" + element + "' is of rock number " +
                               std::to_string(row) + ", but block ROCKS has " +
                               std::to_string(rocks.size()));
        }
        if (number == 0) print_default_rock(out_, element, rocks.front().name);
        return row - 1;
    }

    ListOutcome read_connections(const NameIndex& element_index) {
        in_.next("the connections (CONNE)");
        Record record = next_of_list(in_, "connections");
        for (; !closes_list(record); record = next_of_list(in_, "connections")) {
            if (connections_.size() == capacity::connections) {
                // The connections that did fit are still put into the mesh before the refusal is
                // returned. They are matched by name, since the reader has not come to any index
                // block.
                keep_known_connections(match_names(element_index));
                return {.refusal =
                            refuse_for_capacity(Capacity::connections, record.where(), out_)};
            }
            connections_.push_back({meshing::read_connection_record(record), record.where()});
        }
        ListOutcome outcome;
        ElementIndices ends;
        if (is_trailer_mark(record)) {
            // Two numbers belong to each connection read, so connection n has its ends at 2 * n
            // and 2 * n + 1. match_names fills the same layout.
            ends = read_index_block(in_, 2 * connections_.size(), model_.mesh.elements.size());
            warn_of_unindexed_ends(ends);
        } else {
            print_direction_counts(out_, {count_along(1), count_along(2), count_along(3)});
            ends = match_names(element_index);
            // Has to be called while the blank record is the last thing read, because
            // with_index_block replaces whatever record the reader took last.
            outcome.indexed_text = with_index_block(in_, ends);
        }
        keep_known_connections(ends);
        print_connection_counts(out_, connections_.size(), model_.mesh.connections.size());
        return outcome;
    }

    /// The first and the second element of each connection in turn.
    ElementIndices match_names(const NameIndex& element_index) {
        ElementIndices ends;
        for (std::size_t n = 0; n < connections_.size(); ++n) {
            const meshing::ConnectionRecord& connection = connections_[n].record;
            // Both names are looked up even if the first is unknown. That reports each missing end
            // and keeps two entries per connection, on which the positions in ends depend.
            for (const std::string* name : {&connection.first, &connection.second}) {
                ends.push_back(element_index.find(*name));
                if (ends.back()) continue;
                if (input_.options.print.input_echo) print_unknown_end(out_, *name, n);
                warn_of_unknown_end(warnings_, connections_[n].where, connection.first,
                                    connection.second, *name);
            }
        }
        return ends;
    }

    void warn_of_unindexed_ends(const ElementIndices& ends) {
        for (std::size_t n = 0; n < connections_.size(); ++n) {
            // A connection gets one warning here even if both its ends are missing, whereas
            // match_names warns once for each.
            if (ends[2 * n] && ends[2 * n + 1]) continue;
            const auto& [connection, where] = connections_[n];
            warn_of_unknown_end(warnings_, where, connection.first, connection.second, "");
        }
    }

    void keep_known_connections(const ElementIndices& ends) {
        const double scale = input_.length_scale;
        for (std::size_t n = 0; n < connections_.size(); ++n) {
            const auto& [connection, where] = connections_[n];
            const auto first = ends[2 * n];
            const auto second = ends[2 * n + 1];
            if (!first || !second) continue;
            // Sorting the ends makes the direction irrelevant: 7 to 3 and 3 to 7 share the key (3,
            // 7). The repeated connection is reported and still added, with its own ends in the
            // order given.
            const auto pair = std::minmax(*first, *second);
            const auto [earlier, is_new] = connection_places_.try_emplace(pair, where);
            if (!is_new) {
                warn_of_connection_given_again(warnings_, where, connection.first,
                                               connection.second, earlier->second);
            }
            model_.mesh.connections.push_back(
                {.first = *first,
                 .second = *second,
                 .direction_code = connection.direction_code,
                 .first_distance = connection.first_distance * scale,
                 .second_distance = connection.second_distance * scale,
                 .area = connection.area * (scale * scale),
                 .gravity_cosine = connection.gravity_cosine,
                 .emittance = connection.emittance,
                 .where = where});
        }
    }

    // Counts all connections read, including those that keep_known_connections will drop.
    std::size_t count_along(int direction_code) const {
        return std::ranges::count(connections_, direction_code, [](const NamedConnection& named) {
            return named.record.direction_code;
        });
    }

    Reader& in_;
    const FlowInput& input_;
    FlowModel& model_;
    RunFiles files_;
    Printer& out_;
    Warnings& warnings_;
    const NameIndex rock_index_;
    // As read, before any is dropped; its order is the order of the index block.
    std::vector<NamedConnection> connections_;
    std::unordered_map<std::string, Location> first_places_;  // of the elements, by name
    std::map<std::pair<std::size_t, std::size_t>, Location> connection_places_;  // by their ends
};

}  // namespace

ListOutcome read_mesh_file(Reader& in, const FlowInput& input, FlowModel& model, RunFiles files) {
    return MeshReader(in, input, model, files).read();
}

}  // namespace quarzel::input

// Loads the largest mesh, matching its connections by name and writing its index block.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "input/problem.h"
#include "meshing/mesh_records.h"
#include "model/capacities.h"
#include "timing.h"

namespace quarzel::bench {
namespace {

// Both lists of the mesh build their names here, since connections find their elements by name.
std::string element_name(std::size_t index) {
    return formatted("E{I4}", index);
}

std::string largest_mesh() {
    TextBuffer mesh;
    mesh.line("ELEME");
    for (std::size_t n = 0; n < capacity::elements; ++n) {
        meshing::write_record(mesh, meshing::ElementRecord{element_name(n), "SAND ", 12.5});
    }
    mesh.line(meshing::end_of_list);
    mesh.line("CONNE");
    for (std::size_t n = 0; n < capacity::connections; ++n) {
        const std::size_t first = n % capacity::elements;
        // Each pass over the elements reaches one further ahead, so no pair comes twice and no
        // element joins itself. With 8000 elements, connection 0 joins 0 and 1, connection 7999
        // wraps round to join 7999 and 0, and connection 8000 joins 0 and 2.
        const std::size_t second = (first + 1 + n / capacity::elements) % capacity::elements;
        meshing::write_record(mesh, meshing::ConnectionRecord{
                                        element_name(first), element_name(second), 1, 0.5, 0.5, 2});
    }
    mesh.line(meshing::end_of_list);
    return mesh.text();
}

double seconds_to_load(const std::filesystem::path& path) {
    WorkingFolder folder(path);
    TextBuffer reports;
    VersionLog versions(reports);
    const RunFiles files{folder, reports, reports, versions};
    // The deck has no elements or connections of its own, so they come from the file MESH. Its
    // rock must be the one that the element records name.
    Reader deck("flow.inp", "Largest mesh\nROCKS\nSAND\n\nSTART\nENDCY\n");
    const input::FlowInput input = input::read_flow_input(deck, files);
    const std::string mesh = largest_mesh();
    // Writing the file is part of the measured time, while making its text is not.
    return seconds_per_call(1, [&] {
        folder.replace("MESH", mesh);  // without the index block of the last round
        input::load_problem(input, files);
    });
}

}  // namespace
}  // namespace quarzel::bench

int main() {
    std::string folder = std::filesystem::temp_directory_path() / "quarzel-bench-XXXXXX";
    // mkdtemp replaces the X's inside the string itself, so afterwards it holds the real path.
    if (!mkdtemp(folder.data())) return EXIT_FAILURE;
    const double seconds = quarzel::bench::seconds_to_load(folder);
    std::filesystem::remove_all(folder);
    quarzel::bench::report("Load 8000 elements and 20000 connections by name", seconds, 0.2, "s");
}

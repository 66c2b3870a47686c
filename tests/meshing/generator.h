// Runs a MESHM block in a scratch folder and reads back what it wrote.
#pragma once

#include <string>
#include <vector>

#include "meshing/mesh_maker.h"
#include "meshing/mesh_records.h"
#include "records/text.h"
#include "support/scratch.h"

namespace quarzel::meshing {

using test::HasSubstr;
using test::relatively_near;

/// Half a unit of the last of the four digits that a mesh file keeps, at worst.
inline constexpr double four_digits = 5e-4;

struct MeshFile {
    std::vector<ElementRecord> elements;
    std::vector<ConnectionRecord> connections;
};

struct Generator : test::Scratch {
    /// `records` is the block without its closing blank record.
    void run(const std::string& records) {
        Reader in("flow.inp", records + "\n");
        maker.run_block(in);
        EXPECT_TRUE(in.at_end());
    }

    std::string error_of(const std::string& records) {
        return test::error_of([&] { run(records); });
    }

    MeshFile mesh(const std::string& name = "MESH") {
        Reader in = folder.read(name);
        const auto read_list = [&](auto& list, auto read_record) {
            in.next("a header");
            for (Record record = in.next("more"); !is_blank(record.line());
                 record = in.next("more")) {
                list.push_back(read_record(record));
            }
        };
        MeshFile file;
        read_list(file.elements, read_element_record);
        read_list(file.connections, read_connection_record);
        return file;
    }

    MeshMaker maker{files()};
};

inline const std::string star_line = ' ' + std::string(131, '*') + '\n';

}  // namespace quarzel::meshing

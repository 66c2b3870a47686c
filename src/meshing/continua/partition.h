// The records after MINC: how each element is to be divided into fractures and matrix.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "meshing/continua/proximity.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::meshing {

/// Where the matrix of neighbouring elements is connected: blank, MMVER, MMALL.
enum class MatrixFlow { none, vertical, all_directions };

struct Partition {
    enum class Order { from_fractures, from_core, unknown };  // OUT, IN, any other word

    MatrixBlocks blocks;
    MatrixFlow matrix_flow = MatrixFlow::none;
    std::string matrix_flow_word;     // as written
    std::size_t continuum_count = 0;  // J
    Order order = Order::unknown;
    std::vector<double> given_fractions;  // NVOL of them, in that order
    Location where;
};

Partition read_partition(Reader& in, Printer& out);

/// The volume fraction of every continuum, fractures first, each of them positive. A partition that
/// names no order uses `earlier`, the fractions of the previous MINC of the run.
std::vector<double> volume_fractions(const Partition& partition, std::vector<double> earlier,
                                     Printer& out);

}  // namespace quarzel::meshing

/*
 * Prints the increments of a Cartesian grid and a map of its element names. The map is cut into
 * slices along one axis, and an orientation chosen from the counts says which axis runs over
 * slices, rows and columns. The legend, the headings and the rows all use that one orientation, so
 * they have to receive the same value. The names are worked out again from the indices, and no
 * finished mesh is needed.
 */
#include "meshing/output/cartesian_report.h"

#include <string>
#include <string_view>
#include <vector>

#include "meshing/output/frames.h"

namespace quarzel::meshing {
namespace {

constexpr std::string_view axis_letters = "XYZ";
constexpr std::string_view index_letters = "IJK";

/// The last orientation whose counts rise. A cube, in which none rise, keeps the first.
MapOrientation orientation_for(GridIndex counts) {
    constexpr std::array<MapOrientation, 6> candidates{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    MapOrientation chosen = candidates.front();
    for (const MapOrientation& axes : candidates) {
        const std::size_t slices = counts[axes.slices];
        const std::size_t rows = counts[axes.rows];
        const std::size_t columns = counts[axes.columns];
        // Counts of 10, 5 and 1 along X, Y and Z give slices along Z, rows along Y and columns
        // along X, which means few slices with long rows. The strict comparison fails only when
        // all three counts are equal.
        if (slices <= rows && rows <= columns && slices < columns) chosen = axes;
    }
    return chosen;
}

std::string index_range(std::size_t axis, GridIndex counts) {
    const char index = index_letters[axis];
    // For X with 10 elements this reads "I = 1 TO I = NX =  10".
    return formatted("{A} = 1 TO {A} = N{A} ={I4}", index, index, axis_letters[axis], counts[axis]);
}

}  // namespace

void print_increments(Printer& out, const CartesianGrid& grid) {
    const auto [nx, ny, nz] = grid.counts();
    out.print("\n GENERATE CARTESIAN MESH WITH NX*NY*NZ = {I4} *{I4} *{I4}  =  {I5}  GRID BLOCKS",
              nx, ny, nz, nx * ny * nz);
    print_stars(out);
    out.print(
        "\n   THE X-AXIS IS HORIZONTAL; THE Y-AXIS IS ROTATED BY {E10.4}"
        " DEGREES AGAINST THE HORIZONTAL\n\n   THE GRID INCREMENTS ARE AS FOLLOWS",
        grid.tilt);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::vector<double>& increments = grid.increments[axis];
        out.print("\n\n   DELTA-{A}  ({I4} INCREMENTS)\n", axis_letters[axis], increments.size());
        // The column numbers stand 11 characters apart, like the values below them. With ten
        // values to a line, the 23rd increment is the third on the third line.
        out.print("{13X,9(I1,10X)}10\n", std::array{1, 2, 3, 4, 5, 6, 7, 8, 9});
        out.print("{(10X,10(1X,E10.4))}", increments);
    }
    out.line();
    print_stars(out);
}

void print_cartesian_map(Printer& out, GridIndex counts) {
    const MapOrientation axes = orientation_for(counts);
    print_map_title(out, counts);
    print_map_legend(
        out, {"THE MESH WILL BE PRINTED AS SLICES FOR " + index_range(axes.slices, counts),
              "IN EACH MESH SLICE, ROWS WILL GO FROM  " + index_range(axes.rows, counts),
              "IN EACH ROW, COLUMNS WILL GO FROM      " + index_range(axes.columns, counts)});
    for (std::size_t slice = 0; slice < counts[axes.slices]; ++slice) {
        print_stars(out);
        // Indices count from 0 and are printed from 1.
        out.print("\n SLICE WITH {A} ={I4}\n", index_letters[axes.slices], slice + 1);
        print_column_numbers(out, formatted("   COLUMN {A} =  ", index_letters[axes.columns]));
        out.line(" ROWS");
        print_slice_rows(out, counts, axes, slice);
    }
}

void print_map_title(Printer& out, GridIndex counts) {
    print_banner(out,
                 formatted("CARTESIAN MESH WITH NX*NY*NZ = {I4} *{I4} *{I4}  GRID BLOCKS", counts));
}

// The axes must be three different ones, so that the slice, row and column between them set every
// part of the index. The counts must be those of the whole grid, because the group letter depends
// on them.
void print_slice_rows(Printer& out, GridIndex counts, MapOrientation axes, std::size_t slice) {
    // One string per column, overwritten in full for each row.
    std::vector<std::string> names(counts[axes.columns]);
    GridIndex index{};
    index[axes.slices] = slice;
    for (std::size_t row = 0; row < counts[axes.rows]; ++row) {
        index[axes.rows] = row;
        for (std::size_t column = 0; column < names.size(); ++column) {
            index[axes.columns] = column;
            names[column] = cartesian_name(index, counts);
        }
        print_map_row(out, index_letters[axes.rows], row, names);
    }
}

}  // namespace quarzel::meshing

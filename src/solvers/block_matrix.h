// A sparse matrix of small dense blocks, whose pattern is built once and assembled into directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quarzel::solvers {

/// Two block rows that are coupled both ways: a connection between two elements.
struct Link {
    std::size_t first;
    std::size_t second;
};

/// Where the blocks are: compressed rows, columns ascending. A block's position is its slot.
/// Links between the same two rows share their slots; a link from a row to itself has the diagonal.
struct Pattern {
    using Index = std::uint32_t;
    struct LinkSlots {
        Index first_row;   // row of the first, column of the second
        Index second_row;  // row of the second, column of the first
    };

    Pattern(std::size_t row_count, std::span<const Link> coupled_rows);

    std::size_t rows() const { return diagonal.size(); }

    std::vector<Index> row_start;  // first slot of each row, and the number of slots at the end
    std::vector<Index> diagonal;   // slot, by row
    std::vector<Index> column;     // by slot
    std::vector<LinkSlots> links;
};

/// A view of one block, which is stored column after column.
template <typename Number>
struct BlockView {
    Number* values;
    std::size_t size;

    Number& operator()(std::size_t row, std::size_t column) const {
        return values[column * size + row];
    }
};
using Block = BlockView<double>;
using ConstBlock = BlockView<const double>;

/// One number of a matrix, with its row and column in the whole system.
struct Entry {
    std::size_t row;
    std::size_t column;
    double value;
};

/// Equation k of block row n is row n * block_size + k of the system; so are the unknowns.
/// Blocks may be shared between links, so assemble by `clear` and `+=`. Copies share the pattern.
class BlockMatrix {
public:
    /// A matrix of zeros. The iterative solvers take the block sizes 1, 3 and 4.
    BlockMatrix(std::size_t rows, std::span<const Link> links, std::size_t block_size);

    const Pattern& pattern() const { return *pattern_; }
    std::size_t block_size() const { return block_size_; }
    std::size_t rows() const { return pattern_->rows(); }
    std::size_t order() const { return rows() * block_size_; }  // N

    /// Sets all values to zero.
    void clear();

    Block block(std::size_t slot) { return {&values_[offset(slot)], block_size_}; }
    ConstBlock block(std::size_t slot) const { return {&values_[offset(slot)], block_size_}; }
    Block diagonal(std::size_t row) { return block(pattern_->diagonal[row]); }
    ConstBlock diagonal(std::size_t row) const { return block(pattern_->diagonal[row]); }
    /// How the equations of the link's first row depend on the unknowns of its second.
    Block first_by_second(std::size_t link) { return block(pattern_->links[link].first_row); }
    /// How the equations of the link's second row depend on the unknowns of its first.
    Block second_by_first(std::size_t link) { return block(pattern_->links[link].second_row); }

    /// All blocks, in the order of their slots.
    std::span<const double> values() const { return values_; }

    /// y = A x (DSMV).
    void multiply(std::span<const double> x, std::span<double> y) const;
    /// y = transpose(A) x (DSMTV).
    void multiply_transposed(std::span<const double> x, std::span<double> y) const;

    /// The entries in the order of the printouts: the diagonal blocks row by row, then the two
    /// blocks of each link, interleaved entry by entry. A shared block shows its sum where it first
    /// appears and zeros after that.
    std::vector<Entry> entries() const;
    std::size_t entry_count() const;  // NZ

private:
    std::size_t offset(std::size_t slot) const { return slot * block_size_ * block_size_; }

    std::shared_ptr<const Pattern> pattern_;
    std::size_t block_size_;
    std::vector<double> values_;
};

}  // namespace quarzel::solvers

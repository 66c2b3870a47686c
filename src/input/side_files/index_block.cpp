/*
 * Turns element places into a block of five-column numbers and back, adding 1 on writing so that 0
 * can mean no element. Reading takes the count from the caller, who may first ask
 * stored_index_count how many numbers are there. with_index_block cuts the closing blank record
 * off the text already read and appends the mark and the block.
 */
#include "input/side_files/index_block.h"

#include "input/record_lists.h"
#include "records/text.h"

namespace quarzel::input {
namespace {

constexpr std::size_t indices_per_line = 16;
constexpr int index_width = 5;

std::optional<std::size_t> read_index(Record& record, std::size_t largest) {
    const int number = record.integer(index_width, "element index");
    if (number < 0 || static_cast<std::size_t>(number) > largest) {
        throw record.error("the stored element index " + std::to_string(number) +
                           " is outside 0 to " + std::to_string(largest) +
                           "; put a blank record in place of the index block");
    }
    if (number == 0) return std::nullopt;
    return number - 1;
}

}  // namespace

ElementIndices read_index_block(Reader& in, std::size_t count, std::size_t largest) {
    ElementIndices indices;
    // An empty list may end right at the mark; otherwise one record is taken even for a count of
    // 0.
    if (count == 0 && in.at_end()) return indices;
    do {
        Record record = in.next("the end of the index block");
        for (std::size_t i = 0; i < indices_per_line && indices.size() < count; ++i) {
            indices.push_back(read_index(record, largest));
        }
    } while (indices.size() < count);
    return indices;
}

std::size_t stored_index_count(Reader in) {
    std::size_t count = 0;
    while (!in.at_end()) {
        const std::string line = in.next("the index block").head(indices_per_line * index_width);
        // Rounds up, since the last field may be cut short by the trimming: 12 characters give (12
        // + 4) / 5 = 3 numbers.
        count += (without_trailing_blanks(line).size() + index_width - 1) / index_width;
    }
    return count;
}

void write_index_block(Printer& out, const ElementIndices& indices) {
    std::vector<std::size_t> numbers;
    for (const auto& index : indices) numbers.push_back(index ? *index + 1 : 0);
    out.line(trailer_mark);
    out.print("{16I5}", numbers);
}

std::string with_index_block(const Reader& in, const ElementIndices& indices) {
    std::string_view kept = in.text_read();
    kept.remove_suffix(1);  // the last character belongs to the blank record in any case
    // If no earlier line break exists, rfind gives npos, npos + 1 wraps to 0 and nothing is kept.
    kept = kept.substr(0, kept.rfind('\n') + 1);
    TextBuffer block;
    write_index_block(block, indices);
    return std::string(kept) + block.text();
}

}  // namespace quarzel::input

/*
 * Gathers records that belong to no block and prints them in one box, with the full count but a
 * limited number of lines.
 */
#include "input/deck/comments.h"

namespace quarzel::input {

void Comments::add(const std::string& line) {
    constexpr std::size_t most_listed = 50;
    // The count goes on when lines are no longer kept: after 60 calls it is 60, with 50 lines
    // stored.
    if (++count_ <= most_listed) first_lines_.push_back(line);
}

void Comments::print(Printer& flow_out) const {
    if (count_ == 0) return;
    flow_out.print(
        "\f\n{23X,86('*')}\n{23X}*{84X}*\n"
        "{23X}*{5X}Comments in Input Data (have encountered{I4} records with unknown keywords)"
        "{4X}*\n"
        "{23X}*{30X}(print up to 50 of them){30X}*\n"
        "{23X}*{84X}*\n{23X,86('*')}\n{23X}*{84X}*",
        count_);
    for (const std::string& line : first_lines_) flow_out.print("{23X}*  {A80}  *", line);
    flow_out.print("{23X}*{84X}*\n{23X,86('*')}");
}

}  // namespace quarzel::input

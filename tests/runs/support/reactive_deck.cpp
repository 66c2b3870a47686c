/*
 * Sets single options in solute.inp, runs a deck with chemistry while watching its log, and reads
 * the time series and the saved chemistry, taking numbers up to the first text that is none.
 */
#include "runs/support/reactive_deck.h"

#include <iterator>
#include <sstream>

namespace quarzel::test {
namespace {

/// As many values as can be read from the start of the text.
template <typename Value>
std::vector<Value> leading(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<Value>(stream), {}};
}

}  // namespace

void ReactiveDeck::set(SoluteOption option, int value) {
    constexpr std::size_t width = 5;
    std::string input = text_of("solute.inp");
    const std::size_t record = input.find('\n', input.find('\n') + 1) + 1;
    // The options stand in the third line, in fields of five columns with the number at the right:
    // solver is field 2, so its digit is in column 15. One character is replaced, so the value
    // must have one digit.
    const std::size_t last_column = record + width * static_cast<std::size_t>(option) + width - 1;
    write("solute.inp", input.replace(last_column, 1, std::to_string(value)));
}

void ReactiveDeck::run_cleanly() {
    run();
    EXPECT_THAT(text_of("runlog.out"), Not(::testing::ContainsRegex("Warning|Error|ERROR")));
}

Table ReactiveDeck::series(const std::string& block) const {
    Table table;
    std::istringstream lines(text_of("series.dat"));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("ELEM ")) table.names = leading<std::string>(line.substr(5));
        if (line.starts_with(block)) table.rows.push_back(leading<double>(line.substr(5)));
    }
    return table;
}

std::vector<double> ReactiveDeck::saved_section(const std::string& heading) const {
    const std::string saved = text_of("savechem");
    return leading<double>(saved.substr(saved.find('\n', saved.find(heading))));
}

}  // namespace quarzel::test

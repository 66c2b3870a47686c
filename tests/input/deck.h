// A small deck in parts, and a folder in which to read and load it.
#pragma once

#include <string>

#include "input/problem.h"
#include "support/scratch.h"

namespace quarzel::test {

inline const std::string two_rocks = R"(ROCKS
SAND     0     2650.       0.3    1.e-13    2.e-13    3.e-13        2.      900.
CLAY     0     2500.       0.1    1.e-17    1.e-17    1.e-18       1.5      800.

)";

/// Ten steps, with the echo switched on.
inline const std::string param = R"(PARAM
      10        000000100000000000000000
        0.      1.e6      100.

                1.e7                0.05                  0.                 40.
)";

/// A row of three elements, "A   1" to "A   3".
inline const std::string row_mesh = R"(ELEME
A   1    1    1SAND        10.
A   3          CLAY        20.

CONNE
A   1A   2    1    1    1    1       0.5       0.5        4.

)";

/// Its lines 2 to 18; a block that is added starts in line 19.
inline const std::string usual_blocks = two_rocks + param + row_mesh + "START\n";

class DeckTest : public ::testing::Test {
protected:
    /// Reads the blocks between a title and ENDCY.
    input::FlowInput read(const std::string& blocks) {
        Reader in("flow.inp", "A title\n" + blocks + "ENDCY\n");
        return input::read_flow_input(in, scratch.files());
    }
    input::Problem load(const std::string& blocks) {
        return input::load_problem(read(blocks), scratch.files());
    }

    std::string reading_error(const std::string& blocks) {
        return error_of([&] { read(blocks); });
    }
    std::string loading_error(const std::string& blocks) {
        return error_of([&] { load(blocks); });
    }
    std::string refusal_of(const std::string& blocks) {
        const input::Problem problem = load(blocks);
        return problem.refusal ? problem.refusal->what() : "no refusal";
    }

    const std::string& flow_out() const { return scratch.flow_out.text(); }

    Scratch scratch;
};

inline std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace quarzel::test

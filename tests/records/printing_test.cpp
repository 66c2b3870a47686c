/*
 * Checks number fields in both directions and the layouts that place them in text. One test takes
 * its expected fields from a table file; the others spell out refused input, padding and cutting,
 * and what happens when values run out or outnumber the fields.
 */
#include <array>
#include <sstream>

#include "records/printer.h"
#include "support/scratch.h"

namespace quarzel::test {
namespace {

// fields.tsv holds what GNU Fortran 12 writes and reads, which users' existing files follow.
TEST(Fields, AgreeWithTheReferenceTable) {
    std::istringstream table(project_text("tests/records/fields.tsv"));
    std::string direction, form, value, field;
    std::getline(table, field);
    int rows = 0;
    // The field stands between two delimiters, which keep std::ws from eating its leading blanks;
    // the loop body cuts them off.
    while (table >> direction >> form >> value >> std::ws && std::getline(table, field)) {
        SCOPED_TRACE(direction + ' ' + form + ' ' + value);
        ++rows;
        field = field.substr(1, field.size() - 2);
        const bool is_integer = form.starts_with('I');
        if (direction == "write") {
            const Layout layout('{' + form + '}');
            EXPECT_EQ(is_integer ? formatted(layout, std::stoi(value))
                                 : formatted(layout, std::stod(value)),
                      field);
        } else {
            std::optional<double> expected;
            if (value != "error") expected = std::stod(value);
            EXPECT_EQ(is_integer ? std::optional<double>(parse_integer(field))
                                 : parse_real(field, form.back() - '0'),
                      expected);
        }
    }
    // A table that is missing or breaks off early would otherwise pass with few rows or none.
    EXPECT_GT(rows, 80);
}

TEST(Fields, RefuseWhatIsNotAFiniteNumber) {
    for (const char* field :
         {"nan", "Inf", "1e999", "-", ".", "1.5E", "1.2.3", "1,5", "E5", "--1"}) {
        EXPECT_EQ(parse_real(field, 4), std::nullopt) << field;
    }
    EXPECT_EQ(parse_real("1.e-999", 4), 0.0);
    EXPECT_EQ(parse_integer("99999999999"), std::nullopt);
    EXPECT_EQ(parse_integer("+-1"), std::nullopt);
}

TEST(Layout, PlacesTextAndValues) {
    EXPECT_EQ(formatted("\n N ={I3,2X,A4}|{R4}|{A2}|{A}", 7, "ab", "cd", "efg", 'h'),
              "\n N =  7  ab  |  cd|ef|h");
    // T6 counts from the last line break, so four blanks follow the first asterisk. Blanks that
    // end a line, here from 4X and 2X, are not written.
    EXPECT_EQ(formatted("x\n*{T6}*{3('=-')}{'{'}{4X}\n{2X}"), "x\n*    *=-=-=-{\n");
    EXPECT_EQ(formatted("{2(1PE10.2)}{E10.2}", 15, 15.0, 15.0), "  1.50E+01  1.50E+01  0.15E+02");
}

TEST(Layout, EndsWithItsValuesAndContinuesFromItsLastGroup) {
    // Printing stops at the first field without a value: the text before it appears, the full stop
    // after it does not.
    EXPECT_EQ(formatted("a={I1} b={I1} c={I1}.", 1, 2), "a=1 b=2 c=");
    const std::array values{1, 2, 3, 4, 5};
    EXPECT_EQ(formatted(">{2I2}", values), "> 1 2\n> 3 4\n> 5");
    // Left-over values start a new line and reuse only the inner group with its repeat count, so
    // "row" is not asked for again.
    EXPECT_EQ(formatted("{A,2(1X,I1)}", "row", values), "row 1 2\n 3 4\n 5");
}

}  // namespace
}  // namespace quarzel::test

/*
 * Checks how input is read, from fixed columns and from free-form values, and what is said when it
 * is wrong or doubtful. A Reader hands out lines and counts them, and a Record or FreeRecord takes
 * values from them in order, so each read depends on those before it. Errors name the file and
 * line, and for fixed fields the columns; error_of turns them into text to compare. Doubtful
 * readings go to Warnings instead and do not stop the reading, while a Range passed to a read
 * refuses values outside its intervals.
 */
#include <cmath>

#include "records/free_record.h"
#include "records/printer.h"
#include "records/warnings.h"
#include "support/scratch.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;

TEST(Reader, ReadsTheSameWhateverTheLineEnds) {
    for (const char* text : {"AB    1\n  1.  2.\n  3.\n", "AB    1\r\n  1.  2.\r\n  3."}) {
        Reader in("deck", text);
        Record record = in.next("a record");
        EXPECT_EQ(record.text(3), "AB ");
        // The field is columns 4 to 8, but the line ends at column 7. With \r\n a carriage return
        // left in place would fall in column 8.
        EXPECT_EQ(record.integer(5, "N"), 1);
        // A field wholly beyond the end of the line reads as zero.
        EXPECT_EQ(record.real(e10_4, "X"), 0.0);
        // Two values of four columns fit on a line, so the third comes from the next line.
        EXPECT_THAT(in.reals(3, {2, {4, 1}}, "X"), ElementsAre(1, 2, 3));
        EXPECT_EQ(error_of([&] { in.next("ENDCY"); }), "deck:4: the file ends before ENDCY");
    }
}

TEST(Reader, PointsAtAnUnreadableField) {
    Reader in("flow.inp", "title\n      1.5x\n");
    in.next("the title");
    EXPECT_EQ(error_of([&] { in.next("a record").real(e10_4, "TSTART"); }),
              "flow.inp:2: columns 1-10 (TSTART): \"1.5x\" is not a number");
}

TEST(Record, RefusesATabInOrBeforeAField) {
    const std::string tab =
        " holds a tab, which counts as one column; write blanks in place of tabs";
    // A tab in the skipped columns is reported only when the next field is read, as in the second
    // case, because it shifts that field. The tab of the last case is in column 26, after the last
    // field, and does no harm.
    const std::pair<const char*, std::string> cases[] = {
        {"AB\tDE     1    2.5", "flow.inp:31: columns 1-5: column 3" + tab},
        {"ABCDE\t    1    2.5", "flow.inp:31: columns 11-15 (N): column 6" + tab},
        {"ABCDE         1\t   2.5", "flow.inp:31: columns 16-25 (GX): column 16" + tab},
        {"ABCDE         1       2.5\ta comment", "no error"},
    };
    for (const auto& [line, message] : cases) {
        Record record(line, {"flow.inp", 31});
        EXPECT_THAT(error_of([&] {
                        record.text(5);
                        record.skip(5);
                        record.integer(5, "N");
                        record.real(e10_4, "GX");
                    }),
                    ::testing::StartsWith(message))
            << line;
    }
    EXPECT_THAT(error_of([] {
                    Record("A\t  1", {"flow.inp", 7}).head_name(5);
                }),
                ::testing::StartsWith("flow.inp:7: columns 1-5: column 2" + tab));
    // A remark may hold a tab; it counts as one character when the text is padded to 20.
    EXPECT_EQ(Record("iter.dat  \tremark", {"solute.inp", 8}).remark(20), "iter.dat  \tremark   ");
}

/// What the warnings say of a record read as A5, 5X, I5 and E10.4.
std::string warnings_reading(const std::string& line) {
    TextBuffer said;
    Warnings warnings(said);
    Record record(line, {"flow.inp", 31}, &warnings);
    record.text(5);
    record.skip(5);
    record.integer(5, "N");
    record.real(e10_4, "GX");
    // Warnings are written as the fields are read, so the text is complete without a call to
    // summarise.
    return said.text();
}

TEST(Record, WarnsOfReadingsThatAreLegalButSeldomMeant) {
    struct Case {
        const char* skipped;  // 5 columns
        const char* n;        // 5
        const char* gx;       // 10 and more
        const char* warning;
    };
    // The real field has four implied decimals: 2650 becomes 2650 / 10^4 = 0.265, and 15E3 becomes
    // 0.0015 * 10^3 = 1.5. A plain 0 gives no warning, since the decimals cannot change it. In "-5
    // 0." the point falls in column 26, outside the field, so -50 / 10^4 = -0.005 is read.
    const Case cases[] = {
        {"     ", "   12", "    0.0007", ""},
        {"     ", "    0", "         0", ""},
        {"     ", "   12", "     1.e-4 a comment", ""},
        {"     ", "    1", " -1234.E-2", ""},
        {"     ", "     ", "        1.", ""},
        {"     ", "   12", "7     0.  ",
         "columns 16-25 (GX): blanks inside \"7     0.\" are ignored; read as 70"},
        {"     ", " 1 2 ", "      2.5 ",
         "columns 11-15 (N): blanks inside \"1 2\" are ignored; read as 12"},
        {"     ", "    1", "      2650",
         "columns 16-25 (GX): \"2650\" has no decimal point, so its last 4 digits are the "
         "fraction; read as 0.265"},
        {"     ", "    1", "      15E3",
         "columns 16-25 (GX): \"15E3\" has no decimal point, so its last 4 digits are the "
         "fraction; read as 1.5"},
        {"     ", "    1", "      -5 0.",
         "columns 16-25 (GX): blanks inside \"-5 0\" are ignored, and it has no decimal point, so "
         "its last 4 digits are the fraction; read as -0.005"},
        {"  5  ", "    1", "        1.",
         "columns 6-10: \"5\" stands where nothing is read; ignored"}};
    for (const Case& c : cases) {
        const std::string line = std::string("ABCDE") + c.skipped + c.n + c.gx;
        const std::string expected =
            *c.warning ? "quarzel: flow.inp:31: " + std::string(c.warning) + '\n' : "";
        EXPECT_EQ(warnings_reading(line), expected) << line;
    }
}

TEST(Warnings, ShowAFewOfEachKindAndCountTheRestOnce) {
    TextBuffer said;
    Warnings warnings(said);
    for (int line = 1; line <= 8; ++line) {
        warnings.add("numbers with blanks inside", {"MESH", line}, "blanks");
        warnings.add("numbers with blanks inside", {"MESH", line}, "blanks");  // read again
    }
    warnings.add("elements of an unknown rock", {"MESH", 9}, "rock");
    warnings.summarise();
    EXPECT_EQ(said.text(),
              "quarzel: MESH:1: blanks\nquarzel: MESH:2: blanks\nquarzel: MESH:3: blanks\n"
              "quarzel: MESH:4: blanks\nquarzel: MESH:5: blanks\nquarzel: MESH:9: rock\n"
              "quarzel: 3 more numbers with blanks inside, not shown\n");
    // The total includes the warnings that were not shown: eight lines with blanks and one rock.
    EXPECT_EQ(warnings.count(), 9);
}

TEST(FreeRecord, ReadsQuotesRepeatsAndOmittedValuesOverSeveralLines) {
    Reader in("deck", "'it''s, a/b ' Ca+2,2*1.5\n\n , , 7 2* 3 skipped\n,4/ 5\n");
    FreeRecord first(in, "a record");
    EXPECT_EQ(first.text("title"), "it's, a/b");
    EXPECT_EQ(first.text("name"), "Ca+2");
    // 2*1.5 gives two values. The first comma on the third line only ends the second 1.5, and the
    // next one marks an omitted value, which takes the default -1. After 7, "2*" omits two more.
    for (const double expected : {1.5, 1.5, -1.0, 7.0, -1.0, -1.0, 3.0}) {
        EXPECT_EQ(first.real("value", -1), expected);
    }
    // A new record starts on a fresh line, which drops "skipped". Its leading comma omits a value,
    // and the slash after 4 leaves all later values omitted, so 5 is never read.
    FreeRecord second(in, "a record");
    for (const int expected : {-1, 4, -1, -1}) EXPECT_EQ(second.integer("value", -1), expected);
    EXPECT_TRUE(in.at_end());
}

TEST(FreeRecord, PointsAtAnUnreadableValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"\n1.0\n", "deck:2: N: \"1.0\" is not a whole number"},
        {"'*'\n", "deck:1: N: \"'*'\" is not a whole number"},
        {"'open\n", "deck:1: N: the closing quote is missing"},
        {"0*1\n", "deck:1: \"0\" is not a repeat count"},
        {"  \n", "deck:2: the file ends before N"}};
    for (const auto& [text, message] : cases) {
        Reader in("deck", text);
        EXPECT_EQ(error_of([&] { FreeRecord(in, "a record").integer("N"); }), message);
    }
}

TEST(Range, HoldsItsIntervalsAndNothingThatIsNotFinite) {
    const Range salt = {{.high = 0, .high_included = false, .meaning = "a molality"},
                        {.low = 0, .high = 1, .high_included = false, .meaning = "a mass fraction"},
                        {.low = 10, .high = 11, .meaning = "10 plus the solid saturation"}};
    // Zero is held by the second interval although the first excludes it; one interval is enough.
    for (const double inside : {-2.0, 0.0, 0.5, 10.0, 10.3, 11.0}) EXPECT_TRUE(salt.holds(inside));
    // The first interval has no lower end, yet minus infinity is refused.
    for (const double outside : {1.0, 1.5, 9.99, 11.01, std::nan(""), -HUGE_VAL}) {
        EXPECT_FALSE(salt.holds(outside)) << outside;
    }
    EXPECT_EQ(salt.refusal(1.5),
              "1.5 is out of range: it must be below 0 (a molality), 0 or above and below 1 (a "
              "mass fraction), or from 10 to 11 (10 plus the solid saturation)");
    // A single value reads as itself.
    const Range scale = {{.low = 0, .high = 0, .meaning = "1"}, {.low = 0, .low_included = false}};
    EXPECT_EQ(scale.refusal(-1), "-1 is out of range: it must be 0 (1), or above 0");
    EXPECT_FALSE(Range::above(0).holds(0));
    EXPECT_FALSE(Range::any().holds(HUGE_VAL));
}

TEST(Range, RefusesAtTheFieldOrValueThatHoldsIt) {
    Record record("       -.5      2", {"flow.inp", 9});
    EXPECT_EQ(error_of([&] { record.real(e10_4, "TORTUO", Range::at_least(0)); }),
              "flow.inp:9: columns 1-10 (TORTUO): -0.5 is out of range: it must be 0 or above");
    // The refused field has been passed all the same: this read starts at column 11.
    EXPECT_EQ(record.integer(7, "N", Range::whole(1, 3)), 2);

    Reader in("chemical.inp", "'X' -1.0 ,, 7\n");
    FreeRecord free(in, "a record");
    free.text("name");
    EXPECT_EQ(error_of([&] { free.real("the exchange capacity", Range::at_least(0)); }),
              "chemical.inp:1: the exchange capacity: -1 is out of range: it must be 0 or above");
    // The refused -1.0 is used up too, and the two commas after it leave one value omitted before
    // the 7.
    EXPECT_EQ(free.integer("N", Range::fraction(), 1), 1);  // omitted: not checked
    EXPECT_EQ(error_of([&] { free.integer("N", Range::fraction()); }),
              "chemical.inp:1: N: 7 is out of range: it must be from 0 to 1");
}

}  // namespace
}  // namespace quarzel::test

#include "records/free_record.h"
#include "support/scratch.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;

TEST(Reader, ReadsTheSameWhateverTheLineEnds) {
    for (const char* text : {"AB    1\n  1.  2.\n  3.\n", "AB    1\r\n  1.  2.\r\n  3."}) {
        Reader in("deck", text);
        Record record = in.next("a record");
        EXPECT_EQ(record.text(3), "AB ");
        EXPECT_EQ(record.integer(5, "N"), 1);
        EXPECT_EQ(record.real(e10_4, "X"), 0.0);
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

TEST(FreeRecord, ReadsQuotesRepeatsAndOmittedValuesOverSeveralLines) {
    Reader in("deck", "'it''s, a/b ' Ca+2,2*1.5\n\n , , 7 2* 3 skipped\n,4/ 5\n");
    FreeRecord first(in, "a record");
    EXPECT_EQ(first.text("title"), "it's, a/b");
    EXPECT_EQ(first.text("name"), "Ca+2");
    for (const double expected : {1.5, 1.5, -1.0, 7.0, -1.0, -1.0, 3.0}) {
        EXPECT_EQ(first.real("value", -1), expected);
    }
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

}  // namespace
}  // namespace quarzel::test

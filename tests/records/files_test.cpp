/*
 * Makes reads and writes fail on purpose and checks that the error names the file or stream and
 * that earlier contents survive. Most tests work in a scratch folder on disk; error_of runs a call
 * and hands back the message of its error. Writes are made to fail through /dev/full, the Linux
 * device that reports a full disk, or through a directory that stands where a file should go.
 */
#include <fstream>

#include "support/scratch.h"

namespace quarzel::test {
namespace {

TEST(WorkingFolder, AMissingFileIsAnErrorAndIsNotCreated) {
    Scratch scratch;
    EXPECT_THAT(error_of([&] { scratch.folder.read("flow.inp"); }),
                HasSubstr("flow.inp: cannot read"));
    EXPECT_FALSE(scratch.folder.exists("flow.inp"));
}

TEST(WorkingFolder, AFullDiskIsAnErrorAndLeavesTheOldFileWhole) {
    Scratch scratch;
    scratch.write("SAVE", "old");
    // replace() writes to this hidden name before it touches SAVE, so a link planted there makes
    // the write fail while the old file is still whole.
    std::filesystem::create_symlink("/dev/full", scratch.path / ".SAVE.partial");
    EXPECT_THAT(error_of([&] { scratch.folder.replace("SAVE", "new"); }),
                HasSubstr("SAVE: cannot write"));
    EXPECT_EQ(scratch.text_of("SAVE"), "old");

    std::filesystem::create_symlink("/dev/full", scratch.path / "flow.out");
    // The line itself raises no error, since its text is still buffered; the failure comes out at
    // the flush.
    scratch.folder.open_report("flow.out").line("results");
    EXPECT_THAT(error_of([&] { scratch.folder.flush(); }), HasSubstr("flow.out: cannot write"));
}

TEST(WorkingFolder, HeldReportsAreAllStartedAfreshOrNoneIs) {
    Scratch scratch;
    scratch.write("aqueous.dat", "earlier");
    // A directory cannot be opened for writing, so the last of the three reports fails after the
    // other two could have been started.
    std::filesystem::create_directory(scratch.path / "solid.dat");
    scratch.folder.hold_reports();
    for (const char* name : {"aqueous.dat", "gas.dat", "solid.dat"}) {
        scratch.folder.open_report(name).line("later");
    }
    EXPECT_THAT(error_of([&] { scratch.folder.accept_input(); }),
                HasSubstr("solid.dat: cannot write"));
    EXPECT_EQ(scratch.text_of("aqueous.dat"), "earlier");
    EXPECT_FALSE(scratch.folder.exists("gas.dat"));

    std::filesystem::remove(scratch.path / "solid.dat");
    // The second attempt writes the lines given before the first, so a failed accept_input must
    // keep the held text.
    scratch.folder.accept_input();
    EXPECT_EQ(scratch.text_of("aqueous.dat"), "later\n");
    EXPECT_EQ(scratch.text_of("solid.dat"), "later\n");
}

TEST(Console, ThatCannotBeWrittenIsAnErrorThatNamesIt) {
    std::ofstream full("/dev/full");
    Console console(full, "standard output");
    EXPECT_EQ(error_of([&] { console.line("   --> reading"); }),
              "standard output: cannot write: No space left on device");
}

TEST(WorkingFolder, CountsTheRepeatsOfEveryReportWhenTheConsoleCannotBeWritten) {
    Scratch scratch;
    std::ofstream full("/dev/full");
    Console console(full, "standard output");
    Printer& run_log = scratch.folder.open_report("runlog.out");
    // The cast gives both entries the same pointer type, without which the list would not compile.
    for (Printer* out : {static_cast<Printer*>(&console), &run_log}) {
        for (int time = 0; time < 7; ++time) {
            scratch.folder.repeats_on(*out).admit("Error: Negative concentration", "");
        }
    }
    EXPECT_EQ(error_of([&] { scratch.folder.summarise_repeats(); }),
              "standard output: cannot write: No space left on device");
    // Five of the seven messages are admitted, which leaves 2 to report. The run log must get its
    // summary even though the console has failed.
    EXPECT_EQ(scratch.text_of("runlog.out"),
              "  2 more \"Error: Negative concentration\", not shown\n");
}

TEST(VersionLog, NotesEachUnitOnceInTheOrderOfFirstUse) {
    Scratch scratch;
    for (const char* unit : {"MULTI", "EOS", "MULTI"}) scratch.versions.note(unit, "does a thing");
    EXPECT_THAT(scratch.vers.text(),
                ::testing::MatchesRegex("      MULTI    1.0 [^\n]*      does a thing\n"
                                        "      EOS      1.0 [^\n]*      does a thing\n"));
}

}  // namespace
}  // namespace quarzel::test

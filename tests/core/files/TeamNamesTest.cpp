/*
 * Checks the team lists and the file that feeds them. The AddTo functions keep each list sorted
 * and free of duplicates, LoadTeamNames sorts the file's FT, ST and CT lines into the family, shop
 * and club lists, and TeamNamesAppender adds lines to the file and writes them on Close. Each line
 * is scrambled from key position 1, so lines can be added or damaged without affecting the others.
 * The lists are globals and are reset around the tests.
 */
#include "support/RacerDBSupport.h"

#include "core/files/AtomicFile.h"
#include "core/files/LineCodec.h"
#include "core/files/TeamLists.h"
#include "core/files/TeamNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Lines as the file holds them, each scrambled from key position 1; "!" + text stands for a raw line.
std::string TeamFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) {
        // Raw lines go into the file unscrambled, which lets a test plant text that cannot be
        // decoded.
        if (!l.empty() && l[0] == '!') {
            bytes += l.substr(1) + "\r\n";
            continue;
        }
        int KeyPos = 1;
        bytes += EncodeFileLine(KeyPos, l) + "\r\n";
    }
    return bytes;
}

std::vector<std::string> DecodedLines(const std::filesystem::path& path) {
    DataFileReader file = DataFileReader::FromFile(path);
    std::vector<std::string> lines;
    std::string_view line;
    while (file.NextLine(line)) {
        // Starting again at 1 for each line is itself part of the check: a line scrambled from a
        // running position would come out garbled.
        int KeyPos = 1;
        lines.push_back(DecodeFileLine(KeyPos, line));
    }
    return lines;
}

class TeamNamesTest : public RacerDBTest {
protected:
    void SetUp() override {
        RacerDBTest::SetUp();
        TeamLists = TeamListsType{};
    }
    void TearDown() override {
        TeamLists = TeamListsType{};
        // The failed-write test leaves its fault armed, so it has to be removed here.
        SetAtomicFileFault({});
        RacerDBTest::TearDown();
    }
    void Write(const std::vector<std::string>& lines) { WriteFileAtomic(TeamNamesPath(), TeamFile(lines)); }
};

} // namespace

TEST(TeamListsTest, ListsStaySortedWithoutDuplicates) {
    TeamLists = TeamListsType{};
    for (const char* name : {"Zephyr", "alpine", "Alpine", "", "ALPINE", "Bears", "bears "})
        AddToFamilyTeamCombo(name);
    // Case is ignored when comparing and the first spelling wins, so "alpine" stays and "Alpine"
    // is dropped. Trailing spaces count, which makes "bears " a separate entry. Empty names are
    // refused here and for clubs, while the shop list accepts one empty entry.
    EXPECT_THAT(TeamLists.Family, ElementsAre("alpine", "Bears", "bears ", "Zephyr"));
    for (const char* name : {"  ", "Lodge", "", "lodge", " Peak"})
        AddToShopTeamCombo(name);
    EXPECT_THAT(TeamLists.Shop, ElementsAre("", " Peak", "Lodge"));
    AddToClubTeamCombo("");
    EXPECT_THAT(TeamLists.Club, IsEmpty());
    ClearTeamLists();
    EXPECT_THAT(TeamLists.Family, IsEmpty());
    // Clearing is not the same as a fresh TeamListsType: it leaves the shop list with its empty
    // entry.
    EXPECT_THAT(TeamLists.Shop, ElementsAre(""));
    TeamLists = TeamListsType{};
}

TEST_F(TeamNamesTest, FileFillsTheThreeListsWithoutDuplicates) {
    AddToClubTeamCombo("Already Here");
    Write({XMLDeclaration, "<TamselTeams>", "<FT>Family One</FT>", "<CT>Mountain Club</CT>", "<ST>Resort A</ST>",
           "<CT>mountain club</CT>", "<XX>Other</XX>", "<CT>Already here</CT>"});
    LoadTeamNames();
    EXPECT_THAT(TeamLists.Family, ElementsAre("Family One"));
    EXPECT_THAT(TeamLists.Shop, ElementsAre("", "Resort A"));
    // The spelling "Already Here" survives against the file's "Already here", so a load adds to
    // the lists instead of replacing them. The unknown tag XX and the absent closing tag cause no
    // message.
    EXPECT_THAT(TeamLists.Club, ElementsAre("Already Here", "Mountain Club"));
    EXPECT_THAT(prompter->Messages, IsEmpty());
}

TEST_F(TeamNamesTest, BadLineIsSkippedAndReportedOnce) {
    Write(
        {XMLDeclaration, "<TamselTeams>", "<CT>Before</CT>", "!ZZ-not-hex", "<CT>After</CT>", "!0G", "<FT>Last</FT>"});
    LoadTeamNames();
    EXPECT_THAT(TeamLists.Club, ElementsAre("After", "Before"));
    EXPECT_THAT(TeamLists.Family, ElementsAre("Last"));
    EXPECT_THAT(prompter->Texts(), ElementsAre("Unable to read Team Names file"));
}

TEST_F(TeamNamesTest, OnlyLinesInsideTheRootCount) {
    Write({XMLDeclaration, "<CT>Outside</CT>", "<TamselTeams>", "<CT>Inside</CT>", "</TamselTeams>", "<CT>After</CT>"});
    LoadTeamNames();
    EXPECT_THAT(TeamLists.Club, ElementsAre("Inside"));
}

TEST_F(TeamNamesTest, MissingFileLeavesTheListsAlone) {
    AddToFamilyTeamCombo("Kept");
    LoadTeamNames();
    EXPECT_THAT(TeamLists.Family, ElementsAre("Kept"));
    // Without a file the load does not even add the empty shop entry that it adds when there is
    // one.
    EXPECT_THAT(TeamLists.Shop, IsEmpty());
    EXPECT_THAT(prompter->Messages, IsEmpty());
}

TEST_F(TeamNamesTest, AppenderCreatesTheFileAndEachLineDecodesAlone) {
    TeamNamesAppender teams;
    teams.Append("CT", "Club <One>");
    teams.Append("FT", "Family");
    teams.Close();
    EXPECT_THAT(DecodedLines(TeamNamesPath()),
                ElementsAre(XMLDeclaration, "<TamselTeams>", "<CT>Club </CT>", "<FT>Family</FT>"));
    LoadTeamNames();
    EXPECT_THAT(TeamLists.Club, ElementsAre("Club "));
}

TEST_F(TeamNamesTest, AppenderKeepsTheOldLinesOrStartsAfreshAfterClear) {
    Write({XMLDeclaration, "<TamselTeams>", "<CT>Old</CT>"});
    {
        TeamNamesAppender teams;
        teams.Append("ST", "New");
        teams.Close();
    }
    // The existing declaration and root tag are kept, not written a second time.
    EXPECT_THAT(DecodedLines(TeamNamesPath()),
                ElementsAre(XMLDeclaration, "<TamselTeams>", "<CT>Old</CT>", "<ST>New</ST>"));
    TeamNamesAppender teams;
    teams.Clear();
    teams.Append("CT", "A");
    teams.Append("CT", "B");
    teams.Close();
    EXPECT_THAT(DecodedLines(TeamNamesPath()),
                ElementsAre(XMLDeclaration, "<TamselTeams>", "<CT>A</CT>", "<CT>B</CT>"));
}

TEST_F(TeamNamesTest, FailedWriteLeavesTheOldFileWhole) {
    Write({XMLDeclaration, "<TamselTeams>", "<CT>Old</CT>"});
    std::vector<unsigned char> before = ReadBytes(TeamNamesPath());
    TeamNamesAppender teams;
    teams.Clear();
    teams.Append("CT", "New");
    // Armed only after Clear and Append: had either of them touched the disk, the write would have
    // succeeded and the bytes would differ. The file is replaced in Close alone.
    SetAtomicFileFault({AtomicFault::Rename, 0});
    EXPECT_THROW(teams.Close(), FileWriteError);
    EXPECT_EQ(ReadBytes(TeamNamesPath()), before);
}

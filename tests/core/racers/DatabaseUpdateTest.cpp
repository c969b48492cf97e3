/*
 * Drives ApplyDatabaseUpdates from an encoded update file to its visible results. Block and Join
 * build the element lines, WriteElements puts the declaration and root around them, WriteUpdate
 * encodes and stores them, and Apply runs the update by file name. The outcome is then read from
 * the racer database, Defaults.DBDate, the team lists, the scripted prompter and progress window,
 * and the upgrade name. The database has to be open before Apply. DBDate and TeamLists are
 * globals, so the fixture resets them for each test.
 */
#include "support/RacerDBSupport.h"

#include "core/files/LineCodec.h"
#include "core/files/TeamLists.h"
#include "core/files/TeamNames.h"
#include "core/racers/DatabaseUpdate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// 18 characters, then the date that the update stands for.
std::string UpdateName(const std::string& date = "20151215") {
    // The default gives "VelmoraUpdate-000120151215.vlm". After a successful update the eight
    // characters behind the 18th, here 20151215, are expected in Defaults.DBDate.
    return "VelmoraUpdate-0001" + date + ".vlm";
}

// Start of the text shown when an update fails. The file name follows directly; where the database
// gives a reason, another "\r\r" and that reason come after the name.
const std::string Failed = "Unable to update Database\r\r";

// Adds an update folder, known global values and the file builders to the racer database fixture.
// Tests open the database themselves, because several must put a file in place first.
class DatabaseUpdateTest : public RacerDBTest {
protected:
    void SetUp() override {
        RacerDBTest::SetUp();
        // TeamLists outlives a single test. Without the reset here and in TearDown, team names
        // from one test would show up in the exact list comparisons of another.
        TeamLists = TeamListsType{};
        // A starting date that no update name here carries. A refused update must leave exactly
        // this value, so a DBDate written too early is noticed.
        Defaults.DBDate = "20151001";
        std::filesystem::create_directories(Folder() / UpdateFolderName);
    }
    void TearDown() override {
        TeamLists = TeamListsType{};
        RacerDBTest::TearDown();
    }

    // The lines as the server writes them: one running key position from the first line on. A line that
    // starts with "!" is written raw, as a damaged file would hold it.
    void WriteUpdate(const std::string& name, const std::vector<std::string>& lines) {
        // A raw line bypasses EncodeFileLine and so leaves KeyPos where it was: the line after it
        // is encoded as if the damaged one were not there. An empty line is not raw and is encoded
        // like the others.
        std::string bytes;
        // Starts again at 1 for each file and must be declared outside the loop, since the lines
        // of one update share a single running position.
        int KeyPos = 1;
        for (const std::string& l : lines)
            bytes += (!l.empty() && l[0] == '!' ? l.substr(1) : EncodeFileLine(KeyPos, l)) + "\r\n";
        WriteFileAtomic(Folder() / UpdateFolderName / name, bytes);
    }

    // Declaration, root, the elements, the root's end.
    void WriteElements(const std::string& name, std::vector<std::string> elements, bool closed = true) {
        // The vector is taken by value, so these insertions leave the caller's list alone. The
        // test with many pieces relies on that when it reuses its racers for a second file.
        elements.insert(elements.begin(), {XMLDeclaration, "<VelmoraUpdate>"});
        if (closed) elements.push_back("</VelmoraUpdate>");
        WriteUpdate(name, elements);
    }

    // Takes a bare file name, not a path. The marker in upgrade lets a test tell "not written"
    // from "written as empty".
    bool Apply(const std::string& name = UpdateName()) {
        upgrade = "unchanged";
        return ApplyDatabaseUpdates(name, upgrade);
    }

    // Builds one racer element. An empty first or last name leaves its line out, but an empty ID
    // still gives "<ID></ID>". With both names the block has five lines, a number used below to
    // find a racer's position. A value for close makes the end tag differ from the opening one.
    static std::vector<std::string> Block(const std::string& open, const std::string& id, const std::string& first,
                                          const std::string& last, const std::string& close = "") {
        std::vector<std::string> lines = {"  <" + open + ">", "    <ID>" + id + "</ID>"};
        if (!first.empty()) lines.push_back("    <F>" + first + "</F>");
        if (!last.empty()) lines.push_back("    <L>" + last + "</L>");
        lines.push_back("  </" + (close.empty() ? open : close) + ">");
        return lines;
    }

    // Keeps the order of the parts, which matters where a later element changes an earlier racer.
    // A part may also be a single line, such as a deletion or a raw line.
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // Passed to ApplyDatabaseUpdates, which replaces it when the user accepts an announced
    // upgrade.
    std::string upgrade;
};

} // namespace

// The count of updated racers follows the element and not the database: OLD1 exists, U1 to U4 do
// not, yet all five are reported as updated and the four unknown ones are appended.
TEST_F(DatabaseUpdateTest, NewChangedAndDeletedRacersAreAppliedAndCounted) {
    WriteFile({Racer("OLD1", "Olga", "Old"), Racer("GONE", "Gus", "Gone")});
    OpenDatabase();
    progress->Showing = true;
    WriteElements(UpdateName(), Join({Block("CoNew", "N1", "Ann", "Alpha"),
                                      Block("CoNew", "N2", "Ben", "Beta"),
                                      Block("CoNew", "N3", "Cy", "Gamma"),
                                      Block("CoUpdate", "OLD1", "Olga", "Newer"),
                                      Block("CoUpdate", "U1", "Una", "Upd"),
                                      Block("CoUpdate", "U2", "Uwe", "Upd"),
                                      Block("CoUpdate", "U3", "Ulf", "Upd"),
                                      Block("CoUpdate", "U4", "Uma", "Upd"),
                                      {"  <D>GONE</D>"}}));
    EXPECT_TRUE(Apply());
    EXPECT_THAT(prompter->Messages, IsEmpty());
    // The rebuild has three passes, but just the text of the last one remains in the window's
    // lines.
    EXPECT_THAT(progress->Lines, ElementsAre("3 Competitors added, 5 updated", "Rebuilding DB Indexes, 3 of 3 . . .",
                                             "Downloading Team Names . . ."));
    EXPECT_EQ(Defaults.DBDate.str(), "20151215");
    // Two racers from the file, three new ones and four unknown updates make 9. OLD1 is
    // overwritten in place and GONE keeps its blanked record, so neither changes the count. The ID
    // index leaves the blank one out and has 8.
    EXPECT_EQ(RecordCount(), 9);
    // All four have the last name Upd, so the first names decide: Ulf, Uma, Una, Uwe.
    EXPECT_THAT(IDs(Search("upd")), ElementsAre("U3", "U4", "U1", "U2"));
    EXPECT_THAT(IDs(Search("gamma")), ElementsAre("N3"));
    EXPECT_EQ(ReadDBComp(FindIDIndex("OLD1")).LastName.str(), "Newer");
    EXPECT_EQ(FindIDIndex("GONE"), -1);
    EXPECT_EQ(DBIndexes().IDIndex.size(), 8u);
    EXPECT_EQ(upgrade, "unchanged");
}

// Texts are trimmed before they are cut to their capacity. The ID shows the order: two blanks and
// 40 X give 32 X, while cutting first would leave only 30. The zip code is likewise trimmed and
// then cut to 10 characters.
TEST_F(DatabaseUpdateTest, RacerFieldsFollowTheirRules) {
    OpenDatabase();
    WriteElements(UpdateName(), {"<CoNew>",
                                 "<ID>  " + std::string(40, 'X') + " </ID>",
                                 "<L> " + std::string(25, 'L') + "</L>",
                                 "<F>Fay</F>",
                                 "<I>Quincy</I>",
                                 "<Z> 05401-1234-99 </Z>",
                                 "<B>2001-02-03</B>",
                                 "<S>Female</S>",
                                 "<Nat>CAN</Nat>",
                                 "<Ca>S</Ca>",
                                 "<Tf>" + std::string(45, 'T') + "</Tf>",
                                 "<Ts>Resort</Ts>",
                                 "<Tc>Club</Tc>",
                                 "<PS>1234</PS>",
                                 "<PSs>-5</PSs>",
                                 "<PSSL>abc</PSSL>",
                                 "<PSsSL>0</PSsSL>",
                                 "<Chp>" + std::string(35, '7') + "</Chp>",
                                 "<Chp4>C4</Chp4>",
                                 "<Extra>ignored</Extra>",
                                 "</CoNew>"});
    ASSERT_TRUE(Apply());
    // The pacesetter value "abc" is no number, so PacesetterHC[3] is not set here and must keep
    // the value of a fresh record. The "0" of PSsSL is a real handicap and has to be stored as 0.
    DBCompType expected = Racer(std::string(32, 'X'), "Fay", std::string(20, 'L'));
    expected.Initial = 'Q';
    expected.Zip = "05401-1234";
    // Dates are held as year * 10000 + month * 100 + day, so 2001-02-03 becomes 20010203.
    expected.Birthdate = 20010203;
    expected.Sex = 'F';
    expected.Nation = "CA";
    expected.Discipline = 'S';
    expected.TeamName[1] = std::string(40, 'T');
    expected.TeamName[2] = "Resort";
    expected.TeamName[3] = "Club";
    expected.PacesetterHC[1] = 1234;
    expected.PacesetterHC[2] = -5;
    expected.PacesetterHC[4] = 0;
    expected.ChipIDs[1] = std::string(30, '7');
    expected.ChipIDs[4] = "C4";
    ASSERT_EQ(RecordCount(), 1);
    // Compares the whole record, so an unknown element such as Extra must not disturb any compared
    // field.
    EXPECT_EQ(ReadDBComp(0), expected);
}

// A birth date needs the form with dashes and digits, and a discipline exactly one character.
// Anything else leaves 0 in the field, while the racer is still stored and the update still
// succeeds.
TEST_F(DatabaseUpdateTest, ValuesThatDoNotFitLeaveTheirFieldUnset) {
    OpenDatabase();
    struct {
        const char* line;
        int32_t birthdate;
        char discipline;
    } cases[] = {{"<B>20010203</B>", 0, 0}, {"<B>2001/2/3</B>", 0, 0}, {"<B>20a1-02-03</B>", 0, 0},
                 {"<Ca>AB</Ca>", 0, 0},     {"<Ca></Ca>", 0, 0},       {"<B>1999-12-31</B>", 19991231, 0},
                 {"<Ca>8</Ca>", 0, '8'}};
    int n = 0;
    for (const auto& c : cases) {
        // The cases share one database and one file name. A new ID for each, V1 to V7, keeps a
        // case from reading the record of the one before.
        std::string id = "V" + std::to_string(++n);
        WriteElements(UpdateName(), {"<CoNew>", "<ID>" + id + "</ID>", "<F>F</F>", "<L>L</L>", c.line, "</CoNew>"});
        ASSERT_TRUE(Apply()) << c.line;
        DBCompType r = ReadDBComp(FindIDIndex(id));
        EXPECT_EQ(r.Birthdate, c.birthdate) << c.line;
        EXPECT_EQ(r.Discipline, c.discipline) << c.line;
    }
}

// An empty value is neither an error nor a zero: the handicap stays at -1, which stands for none.
// E2 comes after the empty elements and proves that reading went on past them.
TEST_F(DatabaseUpdateTest, EmptyValuesDoNotAbortTheUpdate) {
    OpenDatabase();
    WriteElements(UpdateName(), Join({{"<CoNew>", "<ID>E1</ID>", "<F>Eve</F>", "<L>Empty</L>", "<I></I>", "<S></S>",
                                       "<PS></PS>", "<B></B>", "</CoNew>"},
                                      Block("CoNew", "E2", "Ed", "Empty")}));
    EXPECT_TRUE(Apply());
    EXPECT_THAT(prompter->Messages, IsEmpty());
    EXPECT_EQ(Defaults.DBDate.str(), "20151215");
    DBCompType e1 = ReadDBComp(FindIDIndex("E1"));
    EXPECT_EQ(e1.Initial, 0);
    EXPECT_EQ(e1.Sex, 'M');
    EXPECT_EQ(e1.PacesetterHC[1], -1);
    EXPECT_GE(FindIDIndex("E2"), 0);
}

// A racer needs an ID and both names, whether it is new or changed. The ID of blanks counts as
// empty after trimming. Dropping a racer is no failure: the update returns true, and the dropped
// ones are missing from both counts.
TEST_F(DatabaseUpdateTest, RacerWithoutBothNamesOrWithoutIDIsDropped) {
    OpenDatabase();
    progress->Showing = true;
    WriteElements(UpdateName(), Join({Block("CoNew", "NOF", "", "Last"), Block("CoUpdate", "NOL", "First", ""),
                                      Block("CoNew", "", "No", "Id"), Block("CoNew", "   ", "Blank", "Id")}));
    EXPECT_TRUE(Apply());
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(progress->Lines.front(), "0 Competitors added, 0 updated");
}

// MIX1 and both upper-case TWICE blocks open with CoNew, which gives 3 added; MIX2 and "twice"
// open with CoUpdate, which gives 2 updated. IDs match without regard to case, so the three TWICE
// blocks share one record and the last one wins.
TEST_F(DatabaseUpdateTest, OpeningTagDecidesAndARacerAddedThenUpdatedIsStoredOnce) {
    OpenDatabase();
    progress->Showing = true;
    WriteElements(UpdateName(),
                  Join({Block("CoNew", "MIX1", "Mia", "Added", "CoUpdate"),
                        Block("CoUpdate", "MIX2", "Max", "Changed", "CoNew"), Block("CoNew", "TWICE", "Tia", "First"),
                        Block("CoUpdate", "twice", "Tia", "Second"), Block("CoNew", "TWICE", "Tia", "Third")}));
    EXPECT_TRUE(Apply());
    EXPECT_EQ(progress->Lines.front(), "3 Competitors added, 2 updated");
    EXPECT_EQ(RecordCount(), 3);
    EXPECT_EQ(DBIndexes().IDIndex.size(), 3u);
    EXPECT_EQ(ReadDBComp(FindIDIndex("TWICE")).LastName.str(), "Third");
}

// Racers are saved as they are completed, not at the end of the file. A1 therefore stays although
// the update fails, and A2 behind the bad line is not reached. The date stays old, so the update
// does not pass for applied.
TEST_F(DatabaseUpdateTest, LineThatDoesNotDecodeStopsTheUpdateWithoutRecordingIt) {
    OpenDatabase();
    WriteElements(UpdateName(),
                  Join({Block("CoNew", "A1", "Al", "Before"), {"!3C4G"}, Block("CoNew", "A2", "Al", "After")}));
    EXPECT_FALSE(Apply());
    EXPECT_THAT(prompter->Texts(), ElementsAre(Failed + UpdateName()));
    EXPECT_EQ(Defaults.DBDate.str(), "20151001");
    EXPECT_THAT(IDs(Search("before")), ElementsAre("A1")); // saved and indexed all the same
    EXPECT_EQ(FindIDIndex("A2"), -1);
}

// The closing root is what proves that a file is complete. C1 ends before the cut and is saved; C2
// has its ID and both names but no end tag, so it is not.
TEST_F(DatabaseUpdateTest, CutOffFileIsNotRecordedAsApplied) {
    OpenDatabase();
    std::vector<std::vector<std::string>> cutOff = {
        Block("CoNew", "C1", "Cy", "Cut"),                     // no closing root
        {"<CoNew>", "<ID>C2</ID>", "<F>Cy</F>", "<L>Cut</L>"}, // inside a racer
        {"<Msg>", "<B>Half a message</B>"},                    // inside a message
    };
    for (const auto& elements : cutOff) {
        prompter->Clear();
        WriteElements(UpdateName(), elements, false);
        EXPECT_FALSE(Apply());
        // The failure is the one text shown, so half a message must not appear beside it.
        EXPECT_THAT(prompter->Texts(), ElementsAre(Failed + UpdateName()));
        EXPECT_EQ(Defaults.DBDate.str(), "20151001");
    }
    EXPECT_GE(FindIDIndex("C1"), 0);
    EXPECT_EQ(FindIDIndex("C2"), -1);
}

// The name carries a later date, but DBDate may take it over only after the file has been read.
TEST_F(DatabaseUpdateTest, MissingFileFails) {
    OpenDatabase();
    EXPECT_FALSE(Apply("VelmoraUpdate-000120151216.vlm"));
    EXPECT_THAT(prompter->Texts(), ElementsAre(Failed + "VelmoraUpdate-000120151216.vlm"));
    EXPECT_EQ(Defaults.DBDate.str(), "20151001");
}

// The same valid update lies in the data folder and in the update folder. A name that got out to
// the upper copy would therefore be applied and raise the record count, instead of failing merely
// because nothing is there.
TEST_F(DatabaseUpdateTest, FileNameNeverReachesOutsideTheUpdateFolder) {
    OpenDatabase();
    std::string lines;
    int KeyPos = 1;
    // Encoded by hand because WriteElements writes to the update folder alone, and the same bytes
    // are needed in both places.
    for (const char* l : {XMLDeclaration, "<VelmoraUpdate>", "<CoNew>", "<ID>EVIL</ID>", "<F>E</F>", "<L>Vil</L>",
                          "</CoNew>", "</VelmoraUpdate>"})
        lines += EncodeFileLine(KeyPos, l) + "\r\n";
    WriteFileAtomic(Folder() / "evil.vlm", lines);
    WriteFileAtomic(Folder() / UpdateFolderName / "evil.vlm", lines);
    // An absolute name matters because std::filesystem's "/" operator drops the left side when the
    // right side is absolute. The empty name would stand for the folder itself.
    for (const char* name :
         {"../evil.vlm", "..", "sub/../../evil.vlm", "..\\evil.vlm", "", "/etc/passwd", "C:evil.vlm", "evil.vlm\n"}) {
        prompter->Clear();
        EXPECT_FALSE(Apply(name)) << name;
        EXPECT_THAT(prompter->Texts(), ElementsAre(Failed + name));
    }
    EXPECT_EQ(RecordCount(), 0);
    // The plain name succeeds with the same bytes, so the refusals above were not caused by the
    // contents.
    EXPECT_TRUE(Apply("evil.vlm"));
    EXPECT_EQ(RecordCount(), 1);
}

// A full database still takes a change to a known ID, since that writes in place. The new racer
// needs an append and fails the update, but the change made before it stays.
TEST_F(DatabaseUpdateTest, UpdatePastTheCapacityIsRefusedAndNotRecorded) {
    WriteFile({Racer("A", "Al", "Able")});
    // Growing the file fills it with zero bytes, which count as records up to the limit. The cast
    // comes first so that the product is computed in uintmax_t.
    std::filesystem::resize_file(DBPath(), static_cast<uintmax_t>(MaxDBRecords) * DBRecordSize);
    OpenDatabase();
    WriteElements(UpdateName(), Join({Block("CoUpdate", "A", "Al", "Changed"), Block("CoNew", "NEW", "No", "Room")}));
    EXPECT_FALSE(Apply());
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_THAT(prompter->Texts()[0], HasSubstr(Failed + UpdateName() + "\r\r"));
    EXPECT_THAT(prompter->Texts()[0], HasSubstr("full"));
    EXPECT_EQ(Defaults.DBDate.str(), "20151001");
    EXPECT_EQ(RecordCount(), MaxDBRecords);
    EXPECT_EQ(ReadDBComp(0).LastName.str(), "Changed");
}

TEST_F(DatabaseUpdateTest, FailedDatabaseWriteIsReportedAndNotRecorded) {
    // /dev/full can be opened, but writes to it fail for lack of space. The link must exist before
    // OpenDatabase, which creates the file when there is none.
    std::filesystem::create_symlink("/dev/full", DBPath());
    OpenDatabase();
    WriteElements(UpdateName(), Block("CoNew", "W1", "Will", "Write"));
    EXPECT_FALSE(Apply());
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_THAT(prompter->Texts()[0], HasSubstr("No space left on device"));
    EXPECT_EQ(Defaults.DBDate.str(), "20151001");
}

// This name has 14 characters, fewer than the 18 that come before the date. The update still
// succeeds, and DBDate becomes empty instead of keeping its old value.
TEST_F(DatabaseUpdateTest, ShortFileNameGivesAnEmptyDatabaseDate) {
    OpenDatabase();
    WriteElements("update0000.vlm", {});
    EXPECT_TRUE(Apply("update0000.vlm"));
    EXPECT_EQ(Defaults.DBDate.str(), "");
}

// Several B lines are joined by "\r". A text ends at the next "<", so "<b>bold</b>" is lost, and
// "&amp;" is shown undecoded. A message without a kind, or with an unknown one, is information.
// The confirmation names no file and is left out, so four messages give three prompts.
TEST_F(DatabaseUpdateTest, MessagesAreShownInTheirKindAsTheServerWroteThem) {
    OpenDatabase();
    WriteElements(UpdateName(), {"<Msg>", "<B>Line one & <b>bold</b></B>", "<B>Tom &amp; Jerry</B>", "</Msg>", "<Msg>",
                                 "<Type>Warning</Type>", "<B>Careful</B>", "</Msg>", "<Msg>", "<Type>Nonsense</Type>",
                                 "<B>Still information</B>", "</Msg>", "<Msg>", "<Type>Confirmation</Type>",
                                 "<B>Never shown</B>", "</Msg>"});
    EXPECT_TRUE(Apply());
    ASSERT_EQ(prompter->Messages.size(), 3u);
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Information);
    EXPECT_EQ(prompter->Messages[0].Text, "Line one & \rTom &amp; Jerry");
    EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(prompter->Messages[1].Kind, MsgKind::Warning);
    EXPECT_EQ(prompter->Messages[1].Text, "Careful");
    EXPECT_EQ(prompter->Messages[2].Kind, MsgKind::Information);
    EXPECT_EQ(upgrade, "unchanged");
}

// With an upgrade file announced, both messages are merged into one question with OK and Cancel.
// The answer decides only whether upgrade receives the trimmed file name; the update returns true
// either way. The second round also shows that the same file can be applied again.
TEST_F(DatabaseUpdateTest, AnnouncedUpgradeIsOfferedOnceAtTheEnd) {
    OpenDatabase();
    for (MsgAnswer answer : {MsgAnswer::OK, MsgAnswer::Cancel}) {
        prompter->Clear();
        prompter->Answer(answer);
        WriteElements(UpdateName(), {"<Msg>", "<Type>Confirmation</Type>", "<B>Version 1.02 is out</B>",
                                     "<File>ver102Setup.exe </File>", "</Msg>", "<Msg>", "<B>Also this</B>", "</Msg>"});
        EXPECT_TRUE(Apply());
        ASSERT_EQ(prompter->Messages.size(), 1u);
        EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Confirm);
        EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OKCancel);
        EXPECT_EQ(prompter->Messages[0].Text, "Version 1.02 is out\rAlso this");
        EXPECT_EQ(upgrade, answer == MsgAnswer::OK ? "ver102Setup.exe" : "unchanged");
    }
}

// 102 was accepted in the test above, while 101 and 100 are not new enough. The other names lack
// the "ver" at the start, contain a path, or have a letter within the number. The message itself
// is still shown, as a plain one with OK.
TEST_F(DatabaseUpdateTest, OnlyANewerPlainUpgradeFileCounts) {
    OpenDatabase();
    for (const char* file : {"ver101Setup.exe", "ver100.exe", "setup102.exe", "ver102/../../evil.exe", "ver1x2.exe"}) {
        prompter->Clear();
        WriteElements(UpdateName(), {"<Msg>", "<B>Text</B>", std::string("<File>") + file + "</File>", "</Msg>"});
        EXPECT_TRUE(Apply());
        ASSERT_EQ(prompter->Messages.size(), 1u) << file;
        EXPECT_EQ(prompter->Messages[0].Buttons, MsgButtons::OK) << file;
        EXPECT_EQ(upgrade, "unchanged") << file;
    }
}

// ClearTeams acts at its place in the file: it removes the names held before the update and also
// "First", which the same update had just added. Names after it are kept.
TEST_F(DatabaseUpdateTest, TeamNamesGoToTheFileAndTheListsAndClearTeamsEmptiesBoth) {
    OpenDatabase();
    AddToClubTeamCombo("Old Club");
    AddToFamilyTeamCombo("Old Family");
    WriteElements(UpdateName(), {"<CT>First</CT>", "<ClearTeams></ClearTeams>", "<CT>Alpha</CT>", "<CT>Beta</CT>"});
    EXPECT_TRUE(Apply());
    DataFileReader file = DataFileReader::FromFile(TeamNamesPath());
    std::vector<std::string> lines;
    std::string_view line;
    while (file.NextLine(line)) {
        // Each line of the team file is decoded from position 1, unlike an update file, where the
        // position runs on across the lines.
        int KeyPos = 1;
        lines.push_back(DecodeFileLine(KeyPos, line));
    }
    EXPECT_THAT(lines, ElementsAre(XMLDeclaration, "<TamselTeams>", "<CT>Alpha</CT>", "<CT>Beta</CT>"));
    EXPECT_THAT(TeamLists.Club, ElementsAre("Alpha", "Beta"));
    EXPECT_THAT(TeamLists.Family, IsEmpty());

    // "beta" differs from the stored "Beta" only in case and must not give a second entry.
    WriteElements(UpdateName("20151216"), {"<FT>Fam</FT>", "<ST>Shop</ST>", "<CT>beta</CT>"});
    EXPECT_TRUE(Apply(UpdateName("20151216")));
    // Emptied so that the names checked next can come only from the file read by LoadTeamNames.
    TeamLists = TeamListsType{};
    LoadTeamNames();
    EXPECT_THAT(TeamLists.Club, ElementsAre("Alpha", "Beta"));
    EXPECT_THAT(TeamLists.Family, ElementsAre("Fam"));
    EXPECT_THAT(TeamLists.Shop, ElementsAre("", "Shop"));
}

// An update is read a piece at a time: racers on both sides of every piece's end are applied, and a bad line
// far into the file stops the update there as it would in a small one.
TEST_F(DatabaseUpdateTest, AnUpdateOfManyPiecesIsAppliedWholeOrStopsAtItsBadLine) {
    OpenDatabase();
    std::vector<std::string> racers;
    for (int i = 0; i < 3000; ++i) {
        auto block = Block("CoNew", "R" + std::to_string(i), "First" + std::to_string(i), "Last");
        racers.insert(racers.end(), block.begin(), block.end());
    }
    WriteElements(UpdateName(), racers);
    // 4u << 16 is 262144 bytes. The check keeps the test meaningful: a file that shrank below this
    // might no longer span many pieces.
    ASSERT_GT(std::filesystem::file_size(Folder() / UpdateFolderName / UpdateName()), 4u << 16);
    EXPECT_TRUE(Apply());
    EXPECT_EQ(RecordCount(), 3000);
    for (int i : {0, 1234, 2999})
        EXPECT_EQ(ReadDBComp(FindIDIndex("R" + std::to_string(i))).FirstName.str(), "First" + std::to_string(i));

    // Starts again from an empty database. Otherwise the 3000 racers of the first update would
    // hide how far the second one got.
    CloseDatabase();
    std::filesystem::remove(DBPath());
    OpenDatabase();
    // Position 12500 lies behind the end tag of R2499 and before the opening tag of R2500, so
    // exactly 2500 racers are complete when the bad line is met.
    racers.insert(racers.begin() + 5 * 2500, "!3C4G"); // five lines a racer
    WriteElements(UpdateName("20151216"), racers);
    EXPECT_FALSE(Apply(UpdateName("20151216")));
    EXPECT_THAT(prompter->Texts(), ElementsAre(Failed + UpdateName("20151216")));
    // The date of the first update, which succeeded, remains.
    EXPECT_EQ(Defaults.DBDate.str(), "20151215");
    EXPECT_EQ(RecordCount(), 2500);
    EXPECT_GE(FindIDIndex("R2499"), 0);
    EXPECT_EQ(FindIDIndex("R2500"), -1);
}

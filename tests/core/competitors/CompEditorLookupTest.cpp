// The editor's local look-up against a racer database of 500,000 generated racers.

#include "../../../bench/RacerGenerator.h"
#include "core/competitors/CompEditorModel.h"
#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace {

// Runs the editor model without a window against one large racer file. The file, the open database
// and the generated racers are shared by the whole suite and must not be changed by a test; the
// race and the editor are set up anew for each test.
class CompEditorLookupTest : public ::testing::Test {
protected:
    // Done once for the suite, as generating and writing this many racers for each test would be
    // slow. The racers also stay in memory, so tests can compare what the editor shows with what
    // was written.
    static void SetUpTestSuite() {
        std::random_device rd;
        // Process id and random number keep test runs going on at the same time out of each
        // other's folder.
        folder_ =
            new std::filesystem::path(std::filesystem::temp_directory_path() /
                                      ("velmora-lookup-" + std::to_string(::getpid()) + "-" + std::to_string(rd())));
        std::filesystem::create_directories(*folder_);
        racers_ = new std::vector<DBCompType>(GenerateRacers(MaxDBRecords));
        WriteRacerFile((*folder_ / DBFileName).string(), *racers_);
        savedDataPath_ = DataPath;
        // The path has to point at the new folder before the database is opened; the old one is
        // put back at the end for other suites in this process.
        DataPath = folder_->string() + "/";
        OpenDatabase();
    }
    static void TearDownTestSuite() {
        // The database is closed before its folder is removed. A failed removal is ignored, so it
        // cannot fail the suite.
        CloseDatabase();
        DataPath = savedDataPath_;
        std::error_code ignored;
        std::filesystem::remove_all(*folder_, ignored);
        delete folder_;
        delete racers_;
    }
    void SetUp() override {
        NewRace(Race);
        Race.HeaderPage.RaceDate = 20160115;
        editor.Clear();
        // This text is static and would otherwise carry over from the test before.
        CompEditorModel::LastSearchText.clear();
        editor.Shown();
        editor.TimerCount = 3;
    }

    // Types the text into the field key by key, as the window passes the keys on.
    void TypeKeys(EditField f, const std::string& text) {
        // Text is added to what the field already holds. A swallowed key leaves the field alone
        // but still gets its KeyUp, and the character added is the one KeyPress returned, which
        // may differ from the key typed.
        editor.Enter(f);
        for (char c : text) {
            const EditorKeyResult r = editor.KeyPress(f, c);
            if (!r.Swallowed) editor.Edited(f, editor.Field(f) + r.Char);
            editor.KeyUp(f, EditKey::Char, c);
        }
    }
    int RowOf(const std::string& id) const {
        // Starts at 1 because row 0 is the entry for none of these; -1 means the racer is not
        // listed.
        for (std::size_t r = 1; r < editor.ListRows.size(); ++r)
            if (editor.ListRows[r][0] == id) return static_cast<int>(r);
        return -1;
    }
    // A racer whose name and first name find at most 30 racers.
    static const DBCompType& RareRacer() {
        // Returns the first racer that fits, as a reference into the shared list. At least 2 hits
        // make the list a real choice, and at most 30 keep it short. The search text has the form
        // the editor uses: last name, blank, first name.
        for (const DBCompType& r : *racers_) {
            int count = 0;
            DBListType list;
            SearchDatabase(DBUpperCase(r.LastName.str() + " " + r.FirstName.str()), count, list);
            if (count >= 2 && count <= 30 && r.LastName.size() >= 8) return r;
        }
        throw std::runtime_error("no racer with a rare name");
    }

    static inline std::filesystem::path* folder_ = nullptr;
    static inline std::vector<DBCompType>* racers_ = nullptr;
    static inline std::string savedDataPath_;
    ScopedPrompter prompter;
    CompEditorModel editor{Race};
};

TEST_F(CompEditorLookupTest, NameSearchSendsATrailingBlank) {
    TypeKeys(EditField::LastName, "sm");
    // The blank stands between last name and first name, and is sent even while the first name is
    // empty.
    EXPECT_EQ(CompEditorModel::LastSearchText, "Sm ");
    EXPECT_TRUE(editor.LookupPanelVisible);
    EXPECT_TRUE(editor.WWWSearchPanelVisible);
    TypeKeys(EditField::FirstName, "j");
    EXPECT_EQ(CompEditorModel::LastSearchText, "Sm J");
}

TEST_F(CompEditorLookupTest, TypingANameListsTheRacerAndEnterTakesHim) {
    const DBCompType racer = RareRacer();
    TypeKeys(EditField::LastName, racer.LastName.str());
    TypeKeys(EditField::FirstName, racer.FirstName.str());
    ASSERT_TRUE(editor.MovementsPanelVisible);
    const int row = RowOf(racer.ID.str());
    ASSERT_GT(row, 0);
    EXPECT_EQ(editor.ListRows[0][1], "  - none of these -");
    // The list starts on row 0, so reaching row 2, for example, takes two presses of Down.
    for (int r = 0; r < row; ++r)
        editor.KeyUp(EditField::FirstName, EditKey::Down);
    EXPECT_TRUE(editor.KeyUp(EditField::FirstName, EditKey::Enter));
    EXPECT_EQ(editor.IDLabel, "ID: " + racer.ID.str());
    EXPECT_EQ(editor.DateAsInt, racer.Birthdate);
    EXPECT_EQ(editor.Field(EditField::Birthdate), BirthDateText(racer.Birthdate));
    EXPECT_EQ(editor.Field(EditField::Zip), racer.Zip.str());
    EXPECT_EQ(editor.FocusWanted, EditField::Discount);
    // The date taken is stored as the database has it, also when the field is passed through.
    editor.Enter(EditField::Birthdate);
    editor.Exit(EditField::Birthdate);
    editor.Field(EditField::Bib) = "77";
    CompType stored;
    ASSERT_TRUE(editor.CompFromEditForm(stored));
    EXPECT_EQ(stored.Birthdate, racer.Birthdate);
    // The competitor keeps the first 8 characters of the racer's ID.
    EXPECT_EQ(stored.ID.str(), racer.ID.str().substr(0, 8));
}

TEST_F(CompEditorLookupTest, NoneOfTheseMovesOnAndChangesNothing) {
    const DBCompType racer = RareRacer();
    TypeKeys(EditField::LastName, racer.LastName.str());
    TypeKeys(EditField::FirstName, racer.FirstName.str());
    ASSERT_TRUE(editor.MovementsPanelVisible);
    // Enter without a Down before it takes row 0, so no racer is taken and the focus moves to the
    // next name field instead of Discount.
    editor.KeyUp(EditField::FirstName, EditKey::Enter);
    EXPECT_EQ(editor.IDLabel, "");
    EXPECT_EQ(editor.FocusWanted, EditField::Initial);
}

TEST_F(CompEditorLookupTest, ABibThatIsARacerIDTakesHimOnEnter) {
    const DBCompType& racer = (*racers_)[4321];
    editor.FocusWanted.reset();
    TypeKeys(EditField::Bib, racer.ID.str());
    // With nothing found the list has no row 1; comparing an empty text then fails the test
    // instead of reading past the end.
    ASSERT_EQ(editor.ListRows.size() > 1 ? editor.ListRows[1][0] : "", racer.ID.str());
    editor.LookupPanelVisible = true; // a bib of digits keeps the panel hidden; the list decides on Enter
    editor.KeyUp(EditField::Bib, EditKey::Enter);
    EXPECT_EQ(editor.Field(EditField::Bib), racer.ID.str());
    EXPECT_EQ(editor.Field(EditField::LastName), racer.LastName.str());
}

TEST_F(CompEditorLookupTest, DigitBibsKeepThePanelHiddenAndIDsOpenIt) {
    TypeKeys(EditField::Bib, "123");
    EXPECT_FALSE(editor.LookupPanelVisible);
    // TypeKeys appends, so without this the field would hold 123AB.
    editor.Field(EditField::Bib).clear();
    TypeKeys(EditField::Bib, "AB");
    EXPECT_TRUE(editor.LookupPanelVisible);
}

TEST_F(CompEditorLookupTest, AKnownChipFillsTheEditorWithItsRacer) {
    // Takes the first racer with a chip in slot 1, the slot the editor is compared with below.
    const DBCompType* owner = nullptr;
    for (const DBCompType& r : *racers_)
        if (!r.ChipIDs[1].empty()) {
            owner = &r;
            break;
        }
    ASSERT_NE(owner, nullptr);
    editor.Field(EditField::Chip) = owner->ChipIDs[1];
    editor.ProcessChipData();
    EXPECT_EQ(editor.Field(EditField::LastName), owner->LastName.str());
    EXPECT_EQ(editor.DateAsInt, owner->Birthdate);
    EXPECT_EQ(editor.ChipIDs[1], owner->ChipIDs[1].str());
    // The bib was empty, so it is filled from the racer's ID, cut to 8 characters.
    EXPECT_EQ(editor.Field(EditField::Bib), owner->ID.str().substr(0, 8));
    EXPECT_EQ(editor.Field(EditField::Country), "USA");
}

TEST_F(CompEditorLookupTest, AChipReadAtTheTimingScreenStaysWithTheRacerTaken) {
    editor.PresetChipID = "5550001";
    // SetUp has already shown the editor without a chip; showing it again makes it pick up the
    // preset one.
    editor.Shown();
    EXPECT_EQ(editor.ChipIDs[1], "5550001");
    const DBCompType racer = RareRacer();
    TypeKeys(EditField::LastName, racer.LastName.str());
    TypeKeys(EditField::FirstName, racer.FirstName.str());
    ASSERT_TRUE(editor.MovementsPanelVisible);
    // Picks the row directly and applies it, without the Down and Enter keys.
    editor.ListRow = RowOf(racer.ID.str());
    editor.ApplyDBMatch();
    // The chip just read must win over whatever chips the database has for this racer, and the
    // preset is used up so that it cannot reach the next competitor.
    EXPECT_EQ(editor.ChipIDs[1], "5550001");
    EXPECT_EQ(editor.PresetChipID, "");
}

} // namespace

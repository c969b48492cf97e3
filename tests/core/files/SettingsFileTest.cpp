/*
 * Checks how the settings file is written, read back and guarded against damage. SaveDefaults
 * gathers the global records (Defaults, SkiArea, RemoteSystems, SerialPortForLog, SentRaces,
 * SeriesNameList) into the file, and LoadDefaults fills them again, opens the serial ports, reads
 * the team names and, when no file exists, goes through the first-run windows. Tests reset the
 * globals between a save and a load, so what they find afterwards came from the file. Ports,
 * windows and messages are scripted doubles that record what was asked of them.
 */
#include "core/files/SettingsFile.h"
#include "core/files/SeriesNames.h"
#include "support/FixedPortMap.h"
#include "support/RecordingSettingsTargets.h"
#include "support/ScriptedFirstRun.h"

#include "core/files/AtomicFile.h"
#include "core/files/LogSerialPort.h"
#include "core/files/RaceFile.h"
#include "core/files/RemoteStations.h"
#include "core/files/SetDataPath.h"
#include "core/files/SkiArea.h"
#include "core/files/TeamLists.h"
#include "core/files/TeamNames.h"
#include "core/race/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "core/seams/FirstRun.h"
#include "core/seams/SerialPortMap.h"
#include "support/ScriptedPrompter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string ReadError = "Unable to Read Defaults File";

// The logical lines of a data file with one running key position.
std::vector<std::string> DecodeFile(const std::filesystem::path& path) {
    DataFileReader reader = DataFileReader::FromFile(path);
    std::vector<std::string> lines;
    std::string_view physical;
    // The position is set once, outside the loop, because a line's scrambling depends on where the
    // previous line ended. Decoding a line from the middle of the file on its own would need the
    // position reached there.
    int keyPos = 1;
    while (reader.NextLine(physical))
        lines.push_back(DecodeFileLine(keyPos, physical));
    return lines;
}

void WriteLogicalFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    DataFileWriter writer;
    // The counterpart of DecodeFile: one position runs through the whole file, so the lines must
    // be written in file order.
    int keyPos = 1;
    for (const auto& l : lines)
        WriteXMLLine(writer, keyPos, l);
    writer.SaveTo(path);
}

// The start-up state of the records the settings file fills.
void ResetSettingsRecords() {
    DefaultDefaults(Defaults);
    SkiArea = SkiAreaType{};
    for (int n = 1; n <= 3; ++n)
        InitRemoteSlot(RemoteSystems[n], n);
    SerialPortForLog = 0;
    ClearSentRaces();
    SeriesNameList.SeriesNames.clear();
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SaveDefaults and LoadDefaults find their file through DataPath, so it must name the same
        // folder that File() looks in.
        DataPath = NativeFolder(folder.Path().string());
        ResetSettingsRecords();
    }
    void TearDown() override {
        ClearTeamLists();
        // Disarms a fault even when a test stopped early at a failed ASSERT, so that it cannot hit
        // the file writes of the next test.
        SetAtomicFileFault({});
        ResetSettingsRecords();
        DataPath.clear();
    }

    std::filesystem::path File() const { return folder / SettingsFileName; }

    // A file of the given root elements, between the declaration and the root's tags.
    void WriteSettingsFile(const std::vector<std::string>& elements) {
        std::vector<std::string> lines = {XMLDeclaration, "<TamselDefaults>"};
        lines.insert(lines.end(), elements.begin(), elements.end());
        lines.push_back("</TamselDefaults>");
        WriteLogicalFile(File(), lines);
    }

    TempFolder folder;
    ScopedPrompter prompter;
    // Ports 1 and 3 exist in these tests. Another number in a settings file, such as 5 or 9,
    // therefore counts as a missing port.
    ScopedPortMap ports{{1, 3}};
    // Must stay declared before firstRunInstall, which takes a reference to it: members are built
    // in this order and destroyed in reverse.
    ScriptedFirstRun firstRun;
    ScopedInstall<FirstRunWindows> firstRunInstall{firstRun};
    ScopedSettingsTargets targets;

    // A team-names file whose one club shows in the lists once the settings were read.
    void WriteTeamNames() {
        DataFileWriter writer;
        for (std::string line :
             {std::string(XMLDeclaration), std::string("<TamselTeams>"), std::string("<CT>Ridge Club</CT>")}) {
            // Unlike the settings file, the team-names file scrambles each line from position 1,
            // so the position starts again inside the loop.
            int keyPos = 1;
            WriteXMLLine(writer, keyPos, line);
        }
        writer.SaveTo(folder / TeamNamesFileName);
    }
    bool TeamNamesRead() const { return TeamLists.Club == std::vector<std::string>{"Ridge Club"}; }
};

// Every field of the file away from its factory value, in the forms the file carries.
SettingsType PopulatedSettings() {
    SettingsType s;
    DefaultsType& d = s.Defaults;
    DefaultDefaults(d);
    for (int i = 1; i <= 6; ++i)
        d.RecentRace[i] = "VLM 0371 01_0" + std::to_string(i) + "_2016 Race " + std::to_string(i) + ".race";
    // The name includes the single byte C9, outside ASCII, so the round trip also shows that such
    // bytes survive the scrambling.
    for (int n = 1; n <= MaxPacesetters; ++n)
        d.Pacesetter[n] = {"N" + std::to_string(1000 + n), "Pacer \xC9" + std::to_string(n), 500 + n};
    d.Course1Name = "Green";
    d.Course2Name = "Yellow";
    TimingDataType& t = d.TimingData;
    t.Port = 3;
    t.OldPort = 4;
    t.Index = -7;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 16; ++j)
            t.Mapping[i][j] = static_cast<int8_t>((i * 16 + j) % 5);
    t.SBPort = 5;
    t.OldSBPort = 6;
    t.SBIndex = 12;
    t.SBWC = true;
    t.MTNO = true;
    t.MTSS = 31;
    t.MTBW = -2;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 4; ++j)
            t.Delay[i][j] = 1000 * i + j;
    // The largest value that fits 16 unsigned bits; the bad-element test below uses 70000 for the
    // other side of the limit.
    t.SBBaud = 65535;
    t.SBDT = 12;
    t.TAG980output = 1;
    t.TAG980intensity = 9;
    t.SerialLAN = 1;
    t.LANTimerIndex = 2;
    t.LANTimerIP = "192.168.1.40";
    t.LANTimerPort = 7000;
    t.USBTimerIndex = 1;
    t.ChipPort = 7;
    d.DBDate = "20151215";
    d.NumInFamilyFriendsTeam = 4;
    d.AtLeastNumInFamilyFriendsTeam = 2;
    d.AtLeastSexInFamilyFriendsTeam = 'M';
    d.NumInResortTeam = 9;
    d.AtLeastNumInResortTeam = 3;
    d.AtLeastSexInResortTeam = 'M';
    d.ImportOptions = {2, 1, 1, {"Bib", "Last Name", "First Name"}};
    // Differs both from the factory 0 and from the 2 that a load supplies when the element is
    // absent.
    d.HandicapAccuracy = 1;
    d.DefaultPrice = 2500;
    d.TamselLogo = "bowl.jpg";
    s.SkiArea = {"North Bowl", 812, "3"};
    s.Remote[1] = {"Lodge desk", 1};
    s.Remote[2] = {"Rental shop", 3};
    s.SerialPortForLog = 3;
    s.SentRaces.Rows = {{"   sent", "direct", "1/2/16 3:04 pm", "VLM 8123 01_02_2016 A.race"},
                        {"  not yet", "", "", "VLM 8123 01_03_2016 B.race"},
                        {"don't send", "  -", "  -", "VLM 8123 01_04_2016 C.race"}};
    s.SeriesNames = {"Tuesday League", "Beer League"};
    return s;
}

TEST_F(SettingsFileTest, TheFileHoldsTheElementsInOrderWithTheirIndentation) {
    SkiArea = {"North Bowl", 812, "2"};
    Race.HeaderPage.RaceDescription = "Sat  GS  2";
    Race.HeaderPage.RaceDate = 20160105;
    // The name is built from the records set above: 812 and system "2" give 8122, 20160105 becomes
    // 01_05_2016, and each space in the description turns into an underscore, so double spaces
    // give double underscores. The CurrentRace element below must carry the same name.
    ASSERT_EQ(RaceFileName(Race), "VLM 8122 01_05_2016 Sat__GS__2.race");
    Defaults.RecentRace[1] = "new.race";
    Defaults.RecentRace[2] = "old.race";
    Defaults.Pacesetter[2] = {"12345", "Ann Pacer", 1234};
    SaveDefaults();

    // The order and the indentation are part of the check. Recent races go out oldest first, so
    // slot 2 comes before slot 1, and empty slots are left out. A pacesetter is written with its
    // slot number as ID, and stations 1 and 2 appear but station 3 does not.
    std::vector<std::string> expected = {
        "<?xml version='1.0' ?>",
        "<TamselDefaults>",
        "  <SkiAreaName>North Bowl</SkiAreaName>",
        "  <SkiAreaNumber>812</SkiAreaNumber>",
        "  <SystemNumber>2</SystemNumber>",
        "  <CurrentRace>VLM 8122 01_05_2016 Sat__GS__2.race</CurrentRace>",
        "  <DBDate>00000000</DBDate>",
        "  <RecentRace>old.race</RecentRace>",
        "  <RecentRace>new.race</RecentRace>",
        "  <Pacesetter>",
        "    <ID>2</ID>",
        "    <NID>12345</NID>",
        "    <Name>Ann Pacer</Name>",
        "    <Handicap>1234</Handicap>",
        "  </Pacesetter>",
        "  <Course1Name>Red</Course1Name>",
        "  <Course2Name>Blue</Course2Name>",
        "  <Remote>",
        "    <ID>1</ID>",
        "    <Name>Remote #1</Name>",
        "    <Port>0</Port>",
        "  </Remote>",
        "  <Remote>",
        "    <ID>2</ID>",
        "    <Name>Remote #2</Name>",
        "    <Port>0</Port>",
        "  </Remote>",
        "  <SerialPortForLog>0</SerialPortForLog>",
        "  <NumInFamilyFriendsTeam>6</NumInFamilyFriendsTeam>",
        "  <AtLeastNumInFamilyFriendsTeam>0</AtLeastNumInFamilyFriendsTeam>",
        "  <AtLeastSexInFamilyFriendsTeam>F</AtLeastSexInFamilyFriendsTeam>",
        "  <NumInResortTeam>15</NumInResortTeam>",
        "  <AtLeastNumInResortTeam>0</AtLeastNumInResortTeam>",
        "  <AtLeastSexInResortTeam>F</AtLeastSexInResortTeam>",
        "  <HandicapAccuracy>0</HandicapAccuracy>",
        "  <TamselLogo></TamselLogo>",
        "  <TimingData>",
        "    <Port>0</Port>",
        "    <OldPort>0</OldPort>",
        "    <Index>0</Index>",
        "    <Mapping>",
    };
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 16; ++j) {
            // The tag is the row digit followed by the column without padding: row 1, column 16
            // gives "116" and row 2, column 1 gives "21".
            std::string tag = std::to_string(i) + std::to_string(j);
            expected.push_back("      <" + tag + ">0</" + tag + ">");
        }
    // The delays show the factory values: 2500 everywhere except inputs 3 and 4 of row 1, which
    // are 0. Inputs 1 to 4 are written here, although the reader accepts numbers up to 8.
    const std::vector<std::string> middle = {
        "    </Mapping>",
        "    <SBPort>0</SBPort>",
        "    <OldSBPort>0</OldSBPort>",
        "    <SBIndex>0</SBIndex>",
        "    <SBWC>F</SBWC>",
        "    <MTNO>F</MTNO>",
        "    <MTSS>0</MTSS>",
        "    <MTBW>0</MTBW>",
        "    <Delay>",
        "      <11>2500</11>",
        "      <12>2500</12>",
        "      <13>0</13>",
        "      <14>0</14>",
        "      <21>2500</21>",
        "      <22>2500</22>",
        "      <23>2500</23>",
        "      <24>2500</24>",
        "    </Delay>",
        "    <SBBaud>0</SBBaud>",
        "    <SBDT>10</SBDT>",
        "    <ChipPort>0</ChipPort>",
        "  </TimingData>",
        "  <ImportOptions>",
        "    <Delimiter>0</Delimiter>",
        "    <LinesToIgnore>0</LinesToIgnore>",
        "    <Overwrite>0</Overwrite>",
        "  </ImportOptions>",
        "</TamselDefaults>",
    };
    expected.insert(expected.end(), middle.begin(), middle.end());
    EXPECT_EQ(DecodeFile(File()), expected);
    EXPECT_TRUE(prompter->Messages.empty());
    // Race is not among the records the fixture resets, so the header is put back here.
    Race.HeaderPage = RaceHeaderPageType{};
}

TEST_F(SettingsFileTest, TheOptionalElementsAndBlocksAppearWhenTheyHoldSomething) {
    // Puts the record into the globals, since SaveDefaults takes its values from there and has no
    // argument.
    ApplySettings(PopulatedSettings());
    SaveDefaults();
    auto lines = DecodeFile(File());
    // Compares whole lines, leading spaces included, so an element at the wrong depth counts as
    // absent.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const char* present[] = {
        "  <DefaultPrice>2500</DefaultPrice>",
        "    <TAG980output>1</TAG980output>",
        "    <TAG980intensity>9</TAG980intensity>",
        "    <SerialLAN>1</SerialLAN>",
        "    <LANTimerIndex>2</LANTimerIndex>",
        "    <LANTimerIP>192.168.1.40</LANTimerIP>",
        "    <LANTimerPort>7000</LANTimerPort>",
        "    <USBTimerIndex>1</USBTimerIndex>",
        "  <FilesSent>",
        "    <Row>3</Row>",
        "    <Status>don't send</Status>",
        "    <Method>  -</Method>",
        "  </FilesSent>",
        "    <ColumnUse>Last Name</ColumnUse>",
        "  <SeriesNameItem>Beer League</SeriesNameItem>",
        "    <ID>30</ID>",
    };
    for (const char* line : present)
        EXPECT_TRUE(has(line)) << line;
    // The sent-races block comes between the timing and the import blocks.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("  </TimingData>"), at("  <FilesSent>"));
    EXPECT_LT(at("  </FilesSent>"), at("  <ImportOptions>"));
    EXPECT_LT(at("  </ImportOptions>"), at("  <SeriesNameItem>Tuesday League</SeriesNameItem>"));
}

TEST_F(SettingsFileTest, FactorySettingsAndAFullyPopulatedRecordReadBackAsWritten) {
    SettingsType factory;
    DefaultDefaults(factory.Defaults);
    for (const SettingsType& written : {factory, PopulatedSettings()}) {
        DataFileWriter writer;
        WriteSettings(writer, written);
        // The round trip stays in memory: the reader works on the writer's bytes, without
        // DataPath, message or port opening getting involved.
        DataFileReader reader(writer.Bytes());
        SettingsType read;
        // The reader only changes what it finds in the file, so the target starts from factory
        // values, just as the globals do after a reset.
        DefaultDefaults(read.Defaults);
        EXPECT_TRUE(ReadSettings(reader, read));
        SettingsType expected = written;
        expected.CurrentRace.clear(); // written for reference only
        // A ski area without a number is read back as wholly unset, so a name alone is not
        // expected to return.
        if (expected.SkiArea.Number == 0) expected.SkiArea = SkiAreaType{};
        EXPECT_EQ(read, expected);
    }
}

TEST_F(SettingsFileTest, SaveAndLoadBringBackEveryRecordTheFileCarries) {
    SettingsType populated = PopulatedSettings();
    ApplySettings(populated);
    SaveDefaults();

    // Wipes the globals after the save; without this the comparison below would pass even if the
    // load read nothing.
    ResetSettingsRecords();
    WriteTeamNames();
    // A load also empties the race handed to it. The 4 is there so that the 0 checked below has to
    // come from the load.
    Race.NumComps = 4;
    ASSERT_TRUE(LoadDefaults(Race));
    SettingsType read = CurrentSettings();
    EXPECT_EQ(read.CurrentRace, RaceFileName(Race)); // the race in memory, never read back
    read.CurrentRace.clear();
    populated.CurrentRace.clear();
    EXPECT_EQ(read, populated);
    EXPECT_TRUE(prompter->Messages.empty());
    // Pins the order of opening too: the stations by number, then the log. Station 3 has no entry
    // because it is not kept in the file.
    EXPECT_EQ(targets->Opened, (std::vector<std::string>{"remote 1 on 1", "remote 2 on 3", "log on 3"}));
    ASSERT_EQ(targets->Devices.size(), 1u);
    EXPECT_EQ(targets->Devices[0], populated.Defaults.TimingData);
    EXPECT_TRUE(TeamNamesRead());
    EXPECT_EQ(Race.NumComps, 0);
    EXPECT_EQ(firstRun.WelcomeShown, 0);
}

TEST_F(SettingsFileTest, ValuesAreTakenAsTheFileRulesSay) {
    struct Case {
        std::vector<std::string> Elements;
        std::function<bool()> Holds;
        const char* What;
    };
    // Values that break one of these rules are dropped or cut without a message, unlike the
    // out-of-range elements of the later test. The first case shows that 2 comes from the load
    // itself: the reset leaves the accuracy at 0, yet with no such element it ends as 2. The
    // ski-area cases show that name and number may come in either order, but that the name counts
    // only together with a number other than 0.
    const Case cases[] = {
        {{}, [] { return Defaults.HandicapAccuracy == 2; }, "no accuracy gives 2"},
        {{"  <HandicapAccuracy>5</HandicapAccuracy>"}, [] { return Defaults.HandicapAccuracy == 2; }, "5 keeps 2"},
        {{"  <HandicapAccuracy>0</HandicapAccuracy>"}, [] { return Defaults.HandicapAccuracy == 0; }, "0 is taken"},
        {{"  <DBDate>20150930</DBDate>"}, [] { return Defaults.DBDate.str() == "00000000"; }, "old database date"},
        {{"  <DBDate>20151001</DBDate>"}, [] { return Defaults.DBDate.str() == "20151001"; }, "first valid date"},
        {{"  <DBDate>201512249</DBDate>"}, [] { return Defaults.DBDate.str() == "20151224"; }, "date cut to 8"},
        {{"  <Course1Name>Purple</Course1Name>", "  <Course2Name>Green</Course2Name>"},
         [] { return Defaults.Course1Name == "Red" && Defaults.Course2Name == "Green"; },
         "unknown colour"},
        {{"  <Course2Name>blue</Course2Name>"}, [] { return Defaults.Course2Name == "Blue"; }, "case counts"},
        {{"  <NumInFamilyFriendsTeam>0</NumInFamilyFriendsTeam>"},
         [] { return Defaults.NumInFamilyFriendsTeam == 6; },
         "team size 0 keeps 6"},
        {{"  <AtLeastSexInResortTeam>X</AtLeastSexInResortTeam>"},
         [] { return Defaults.AtLeastSexInResortTeam == 'F'; },
         "sex other than F or M"},
        {{"  <SkiAreaName>Peak</SkiAreaName>", "  <SkiAreaNumber>0</SkiAreaNumber>"},
         [] { return SkiArea.Number == 0 && SkiArea.Name.empty(); },
         "ski area 0 leaves it unset"},
        {{"  <SkiAreaName>Peak</SkiAreaName>"},
         [] { return SkiArea.Number == 0 && SkiArea.Name.empty(); },
         "no ski-area number leaves it unset"},
        {{"  <SkiAreaNumber>37</SkiAreaNumber>", "  <SkiAreaName>Alpine Test Area</SkiAreaName>"},
         [] { return SkiArea.Number == 37 && SkiArea.Name == "Alpine Test Area"; },
         "identity taken at the end"},
        {{"  <SystemNumber>4</SystemNumber>"}, [] { return SystemNumber() == 4; }, "system number"},
        {{"  <Remote>", "    <ID>3</ID>", "    <Name>Network</Name>", "    <Port>3</Port>", "  </Remote>"},
         [] { return RemoteSystems[3].Name.str() == "Remote #3" && RemoteSystems[2].Port == 0; },
         "the network station is not kept"},
        {{"  <Remote>", "    <ID>2</ID>", "    <Name>A name of more than twenty</Name>", "  </Remote>"},
         [] {
             // The 20 characters kept include the space after "than". Station 1 is checked as
             // well, to show that the name went to the station given by its ID.
             return RemoteSystems[2].Name.str() == "A name of more than " && RemoteSystems[1].Name.str() == "Remote #1";
         },
         "station name cut to 20"},
        {{"  <TimingData>", "    <Mapping>", "      <116>3</116>", "    </Mapping>", "    <Delay>",
          "      <28>900</28>", "    </Delay>", "  </TimingData>"},
         [] { return Defaults.TimingData.Mapping[1][16] == 3 && Defaults.TimingData.Delay[2][8] == 900; },
         "three-character mapping tags, delay inputs up to 8"},
        {{"  <ImportOptions>", "    <ColumnUse>  Bib  </ColumnUse>", "  </ImportOptions>"},
         [] { return Defaults.ImportOptions.ColumnUse == std::vector<std::string>{"Bib"}; },
         "column use trimmed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The cases share one fixture, so both the records and the messages must be cleared, or a
        // case could pass on values left by the one before.
        ResetSettingsRecords();
        prompter->Clear();
        WriteSettingsFile(c.Elements);
        ASSERT_TRUE(LoadDefaults(Race));
        EXPECT_TRUE(c.Holds());
        // The streamed text is evaluated only when the expectation fails, that is, when there is
        // at least one message, so front() is not called on an empty list.
        EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
    }
}

TEST_F(SettingsFileTest, RecentRacesWrittenOldestFirstComeBackInTheirOrder) {
    for (int i = 1; i <= 6; ++i)
        Defaults.RecentRace[i] = "race" + std::to_string(i) + ".race";
    // A copy, taken before the reset. The file holds race6 first and race1 last, and the load has
    // to turn that round to bring race1 back to slot 1.
    const auto before = Defaults.RecentRace;
    SaveDefaults();
    ResetSettingsRecords();
    LoadDefaults(Race);
    EXPECT_EQ(Defaults.RecentRace, before);
}

TEST_F(SettingsFileTest, AnEmptySentListWritesNoBlock) {
    // Neither race has been sent, so the block is left out even though the second row names a
    // file.
    SentRaces.Rows = {{"  not yet", "", "", ""}, {"  not yet", "", "", "b.race"}};
    SaveDefaults();
    for (const auto& line : DecodeFile(File()))
        EXPECT_EQ(line.find("FilesSent"), std::string::npos) << line;
}

TEST_F(SettingsFileTest, AMissingPortIsReportedOnceAndSetToNoneWhileTheOtherStationOpens) {
    WriteSettingsFile({"  <Remote>", "    <ID>1</ID>", "    <Port>5</Port>", "  </Remote>", "  <Remote>",
                       "    <ID>2</ID>", "    <Port>3</Port>", "  </Remote>",
                       "  <SerialPortForLog>9</SerialPortForLog>"});
    ASSERT_TRUE(LoadDefaults(Race));
    // One message per missing port, and the load still succeeds. Ports 5 and 9 are not in the
    // fixture's map, so both settings drop to 0 and no opening is tried for them, while station 2
    // opens port 3 as usual.
    EXPECT_EQ(prompter->Texts(),
              (std::vector<std::string>{
                  "Serial Port 5\r\rSerial port for Remote Registration not found. It will be set to 'none'.",
                  "Serial Port 9\r\rPort for Serial Log Output not found. It will be set to 'none'."}));
    EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Warning);
    EXPECT_EQ(RemoteSystems[1].Port, 0);
    EXPECT_EQ(RemoteSystems[2].Port, 3);
    EXPECT_EQ(SerialPortForLog, 0);
    EXPECT_EQ(targets->Opened, std::vector<std::string>{"remote 2 on 3"});
}

TEST_F(SettingsFileTest, ALogPortThatExistsButDoesNotOpenIsReportedAndSetToNone) {
    WriteSettingsFile({"  <SerialPortForLog>3</SerialPortForLog>"});
    targets->LogPortOpens = false; // another program holds it
    ASSERT_TRUE(LoadDefaults(Race));
    // The attempt is recorded although it fails: port 3 is in the map, so the load goes on to open
    // it. The user gets the same message as for a port that does not exist.
    EXPECT_EQ(targets->Opened, std::vector<std::string>{"log on 3"});
    EXPECT_EQ(
        prompter->Texts(),
        std::vector<std::string>{"Serial Port 3\r\rPort for Serial Log Output not found. It will be set to 'none'."});
    EXPECT_EQ(SerialPortForLog, 0);
}

TEST_F(SettingsFileTest, ExitOnTheWelcomeWindowWritesNothingAndAsksAgainNextTime) {
    firstRun.Welcome = FirstRunWindows::WelcomeAnswer::Exit;
    WriteTeamNames();
    // False tells the caller that the user chose to leave. The team names stay unread on this
    // path, although their file is there, and since no settings file was written the second load
    // meets the same welcome window.
    EXPECT_FALSE(LoadDefaults(Race));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(firstRun.SkiAreaShown, 0);
    EXPECT_TRUE(TeamLists.Club.empty());
    EXPECT_FALSE(LoadDefaults(Race));
    EXPECT_EQ(firstRun.WelcomeShown, 2);
}

TEST_F(SettingsFileTest, TheFirstStartAsksForTheSkiAreaAndWritesTheFile) {
    firstRun.Chosen = {"North Bowl", 812, "2"};
    WriteTeamNames();
    ASSERT_TRUE(LoadDefaults(Race));
    EXPECT_EQ(firstRun.SkiAreaShown, 1);
    ASSERT_TRUE(std::filesystem::exists(File()));
    // Index 2 is the third line, the first one after the declaration and the root tag.
    EXPECT_EQ(DecodeFile(File())[2], "  <SkiAreaName>North Bowl</SkiAreaName>");
    EXPECT_EQ(SkiArea, firstRun.Chosen);
    EXPECT_EQ(Defaults.HandicapAccuracy, 2);
    EXPECT_TRUE(TeamNamesRead());
    EXPECT_TRUE(prompter->Messages.empty());
    // The file now exists, so this load must not show the welcome window again; the count stays at
    // 1.
    LoadDefaults(Race);
    EXPECT_EQ(firstRun.WelcomeShown, 1);
}

TEST_F(SettingsFileTest, BadElementsAreSkippedReportedOnceAndTheRestIsRead) {
    struct Case {
        std::vector<std::string> Bad;
        std::function<bool()> NotApplied;
        const char* What;
    };
    // Each bad index lies just past a limit or could be mistaken for a valid one. Tag "117" is
    // column 17 of 16 and "31" is row 3 of 2; delay "19" is input 9 of 8, and "111" must not end
    // up in row 1, input 1. Several of the cases hold more than one bad value and still give a
    // single message.
    const Case cases[] = {
        {{"  <Pacesetter>", "    <ID>31</ID>", "    <Name>Lost</Name>", "  </Pacesetter>"},
         [] { return Defaults.Pacesetter[1].Name.empty(); },
         "pacesetter 31"},
        {{"  <Remote>", "    <ID>4</ID>", "    <Name>Lost</Name>", "  </Remote>"},
         [] { return RemoteSystems[1].Name.str() == "Remote #1"; },
         "station 4"},
        {{"  <TimingData>", "    <Mapping>", "      <117>2</117>", "      <31>2</31>", "    </Mapping>",
          "  </TimingData>"},
         [] { return Defaults.TimingData.Mapping[1][1] == 0; },
         "mapping tags out of range"},
        {{"  <TimingData>", "    <Delay>", "      <19>5</19>", "      <111>5</111>", "    </Delay>", "  </TimingData>"},
         [] { return Defaults.TimingData.Delay[1][1] == 2500; },
         "delay tags out of range"},
        {{"  <TimingData>", "    <Port>200</Port>", "    <Index>128</Index>", "    <SBBaud>70000</SBBaud>",
          "    <SBDT>-1</SBDT>", "  </TimingData>"},
         [] {
             const auto& t = Defaults.TimingData;
             // 200 and 128 lie beyond 127, the top of a signed byte, and 70000 beyond 65535;
             // reduced to 16 bits it would show up as 4464. The fields keep their factory values,
             // hence 10 for SBDT.
             return t.Port == 0 && t.Index == 0 && t.SBBaud == 0 && t.SBDT == 10;
         },
         "byte and 16-bit values out of range"},
        {{"  <FilesSent>", "    <Row>5</Row>", "    <File>lost.race</File>", "  </FilesSent>"},
         [] { return SentRaces.RowCount() == 2 && SentRaces.Row(1).File.empty(); },
         "sent row beyond the list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ResetSettingsRecords();
        prompter->Clear();
        // A kept copy from the case before would make the next one take another name. Removing a
        // file that does not exist is no error, so the first pass works too.
        std::filesystem::remove(folder / (std::string(SettingsFileName) + UnreadableSettingsSuffix));
        // A good element on each side of the bad ones shows that reading goes on after them and
        // that earlier values are not undone.
        std::vector<std::string> elements = {"  <Course1Name>Green</Course1Name>"};
        elements.insert(elements.end(), c.Bad.begin(), c.Bad.end());
        elements.push_back("  <SeriesNameItem>After</SeriesNameItem>");
        WriteSettingsFile(elements);
        ASSERT_TRUE(LoadDefaults(Race));
        EXPECT_TRUE(c.NotApplied());
        EXPECT_EQ(Defaults.Course1Name, "Green");
        EXPECT_EQ(SeriesNameList.SeriesNames, std::vector<std::string>{"After"});
        EXPECT_EQ(prompter->Texts(), std::vector<std::string>{ReadError});
        EXPECT_EQ(prompter->Messages[0].Kind, MsgKind::Error);
    }
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptBesideItBeforeASaveReplacesIt) {
    WriteSettingsFile({"  <Course1Name>Green</Course1Name>", "  <Course2Name>Yellow</Course2Name>",
                       "  <SkiAreaName>North Bowl</SkiAreaName>", "  <SkiAreaNumber>812</SkiAreaNumber>",
                       "  <SeriesNameItem>Tuesday</SeriesNameItem>"});
    std::string bytes = ReadWholeFile(File());
    // Line 4 (Course2Name) and line 7 (SkiAreaNumber) get a character that is not hex.
    std::size_t at = 0;
    for (int line = 1; line <= 3; ++line)
        at = bytes.find("\r\n", at) + 2;
    bytes[at + 10] = 'x';
    for (int line = 4; line <= 5; ++line)
        at = bytes.find("\r\n", at) + 2;
    bytes[at + 2] = '-';
    WriteWholeFile(File(), bytes);

    ASSERT_TRUE(LoadDefaults(Race));
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{ReadError});
    EXPECT_EQ(Defaults.Course1Name, "Green");
    EXPECT_EQ(Defaults.Course2Name, "Blue");
    EXPECT_EQ(SkiArea.Number, 0); // its number was on a damaged line
    // This line follows both damaged ones and still decodes, so a bad line must leave the running
    // key position where an intact one would.
    EXPECT_EQ(SeriesNameList.SeriesNames, std::vector<std::string>{"Tuesday"});

    const auto kept = folder / (std::string(SettingsFileName) + UnreadableSettingsSuffix);
    // The copy is already there after the load, before a save can replace the damaged file, and it
    // matches that file byte for byte.
    EXPECT_EQ(ReadWholeFile(kept), bytes);
    SaveDefaults();
    EXPECT_EQ(ReadWholeFile(kept), bytes);
    EXPECT_NE(ReadWholeFile(File()), bytes);

    // A second damaged file does not replace the first one kept.
    WriteWholeFile(File(), "zz\r\n");
    prompter->Clear();
    LoadDefaults(Race);
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{ReadError});
    EXPECT_EQ(ReadWholeFile(kept), bytes);
    // With the first name taken, the next copy gets ".2" added, so both damaged files remain
    // available.
    EXPECT_EQ(ReadWholeFile(folder / (std::string(SettingsFileName) + UnreadableSettingsSuffix + ".2")), "zz\r\n");
}

TEST_F(SettingsFileTest, AFileThatEndsBeforeItsRootClosesKeepsWhatItHeld) {
    // The file stops inside the timing block, with neither that block nor the root closed. This is
    // reported as a read error, but the values read so far stay, including the ski area, which is
    // otherwise taken over at the end.
    WriteLogicalFile(File(), {XMLDeclaration, "<TamselDefaults>", "  <SkiAreaName>Peak</SkiAreaName>",
                              "  <SkiAreaNumber>5</SkiAreaNumber>", "  <TimingData>", "    <Port>2</Port>"});
    WriteTeamNames();
    ASSERT_TRUE(LoadDefaults(Race));
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{ReadError});
    EXPECT_EQ(SkiArea.Name, "Peak");
    EXPECT_EQ(SkiArea.Number, 5);
    EXPECT_EQ(Defaults.TimingData.Port, 2);
    EXPECT_TRUE(TeamNamesRead()); // read whether or not the settings did
}

TEST_F(SettingsFileTest, AFailedSaveIsReportedAndLeavesTheOldFileWhole) {
    SaveDefaults();
    const std::string old = ReadWholeFile(File());
    Defaults.Course1Name = "Green";
    // The fault is armed only after a good save, so there is an old file to compare with, and it
    // is removed again before the checks.
    SetAtomicFileFault({AtomicFault::Write, 100});
    SaveDefaults();
    SetAtomicFileFault({});
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Unable to Save Defaults File"});
    EXPECT_EQ(ReadWholeFile(File()), old);

    prompter->Clear();
    // The second failure needs no injected fault: the folder does not exist and SaveDefaults does
    // not create it. The user gets the same message.
    DataPath = NativeFolder((folder / "missing").string());
    SaveDefaults();
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Unable to Save Defaults File"});
}

} // namespace

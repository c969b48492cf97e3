/*
 * Pins the names of files exchanged with the results server and the choice of one update from a
 * listing. InstallationCode builds the code that the marker names carry and that ChooseUpdate
 * looks for, and the length of that code decides what UpdateDatePosition returns. The cases work
 * on fixed strings alone, without a race or a folder.
 */
#include "core/exchange/ResultsServerNames.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultsServerNamesTest, MarkerAndUploadNames) {
    // The area is padded to three digits and the system follows: 007 and 2. A four-digit area
    // makes the code five characters long, as 1234 and 5 show below.
    const std::string code = InstallationCode(7, 2);
    EXPECT_EQ(code, "0072");
    EXPECT_EQ(ConnectMarkerName(code), "connect0072.txt");
    EXPECT_EQ(DBMarkerName(code, "20160105"), "db007220160105.txt");
    EXPECT_EQ(RaceUploadName("VLM 0072 01_05_2016 Cup.race"), "VLM_0072_01_05_2016_Cup.race");
    EXPECT_EQ(RaceMarkerName("VLM_0072_01_05_2016_Cup.race"), "VLM_0072_01_05_2016_Cup.done");
    EXPECT_EQ(RaceMarkerName("x.race"), "x.done");
    EXPECT_EQ(InstallationCode(1234, 5), "12345");
}

TEST(ResultsServerNamesTest, TheNewestUpdateIsChosenByItsNumberNotByListingOrder) {
    const std::vector<std::string> listing = {"update00720000001220160110.zip",
                                              "update00720000000920160201.zip",
                                              "update0073000000502016011.zip",
                                              "update00730000009920160301.zip",
                                              "update0000.zip",
                                              "readme.txt",
                                              "update00720000001120160115.zip"};
    // Eight digits of number and eight of date follow the code, so 00000012 wins over 00000009
    // although the latter has the later date.
    EXPECT_EQ(ChooseUpdate(listing, "0072", false), "update00720000001220160110.zip");
    EXPECT_EQ(ChooseUpdate(listing, "0073", false), "update00730000009920160301.zip");
    EXPECT_EQ(ChooseUpdate(listing, "0074", false), "");
    // The last argument admits update0000.zip when no name fits the code, but only if the listing
    // holds it.
    EXPECT_EQ(ChooseUpdate(listing, "0074", true), "update0000.zip");
    EXPECT_EQ(ChooseUpdate({"readme.txt"}, "0072", true), "");
    // Equal numbers: the later date, then the one listed last.
    EXPECT_EQ(ChooseUpdate({"update00720000000520160102.zip", "update00720000000520160101.zip"}, "0072", false),
              "update00720000000520160102.zip");
}

TEST(ResultsServerNamesTest, SkiAreasOfFourDigitsNeverTakeAnotherAreasUpdates) {
    // Area 123 system 4 and area 1234 system 5 share the characters "update1234".
    const std::string small = "update12345000000120160105.zip";  // area 123, system 4, number 50000001
    const std::string large = "update123450000000120160105.zip"; // area 1234, system 5, number 1
    // Read with code 1234, the large name leaves nine digits where the date takes eight; read with
    // 12345, the small one leaves seven.
    EXPECT_EQ(ChooseUpdate({large}, InstallationCode(123, 4), false), "");
    EXPECT_EQ(ChooseUpdate({small}, InstallationCode(1234, 5), false), "");
    EXPECT_EQ(ChooseUpdate({small, large}, InstallationCode(123, 4), false), small);
    EXPECT_EQ(ChooseUpdate({small, large}, InstallationCode(1234, 5), false), large);
    // The date stands eight characters after the number in both.
    EXPECT_EQ(large.substr(static_cast<std::size_t>(UpdateDatePosition(InstallationCode(1234, 5))), 8), "20160105");
    EXPECT_EQ(small.substr(static_cast<std::size_t>(UpdateDatePosition(InstallationCode(123, 4))), 8), "20160105");
    EXPECT_EQ(UpdateDatePosition(InstallationCode(7, 2)), 18);
}

TEST(ResultsServerNamesTest, NamesThatAreNoPlainFileNamesAreNeverChosen) {
    EXPECT_EQ(ChooseUpdate({"update0072/../../x0105.zip", "update0072..000120160105.zip"}, "0072", false), "");
}

TEST(ResultsServerNamesTest, SentDateText) {
    struct Case {
        int32_t Date, Ms;
        const char* Text;
    };
    // Ms counts from midnight. The last case is one millisecond short of noon: seconds are cut
    // off, not rounded, so it stays 11:59 am.
    const Case cases[] = {
        {20160105, (15 * 60 + 7) * 60000, "1/5/16 3:07 pm"},
        {20151231, 5 * 60000, "12/31/15 12:05 am"},
        {20160101, 12 * 3600000, "1/1/16 12:00 pm"},
        {20091109, (11 * 60 + 59) * 60000 + 59999, "11/9/09 11:59 am"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SentDateText(c.Date, c.Ms), c.Text);
}

} // namespace

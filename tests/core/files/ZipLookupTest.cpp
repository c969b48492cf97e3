/*
 * Looks up zip codes in a binary file of fixed-size records and checks the layout of a single
 * record. LookupZip finds the file through the global ZipPath and fills city and state by
 * reference, returning whether it found the zip. The fixture points ZipPath at the fixture folder
 * and clears it afterwards. Tests that need a damaged or absent file redirect it to a temporary
 * folder.
 */
#include "core/files/ZipLookup.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class ZipLookupTest : public ::testing::Test {
protected:
    // ZipPath names the folder, not the file; the file in it is ZipCodes.dat.
    void SetUp() override { ZipPath = VELMORA_FIXTURES; }
    void TearDown() override { ZipPath.clear(); }

    bool Lookup(const std::string& zip) {
        // Both outputs are preset before each call, so a result left from an earlier look-up
        // cannot pass for a new one, and a miss can be seen to write nothing.
        city = "old city";
        state = "OS";
        return LookupZip(zip, city, state);
    }
    std::string city, state;
};

TEST_F(ZipLookupTest, FindsEveryRecordOfTheFile) {
    const struct {
        const char* Zip;
        const char* City;
        const char* State;
    } cases[] = {
        {"00501", "Harbor Point", "ZZ"}, // first record
        {"01234", "Alder Falls", "QX"},
        {"05401", "Lake Tamsel", "QV"}, // read as 5401
        {"05402", "Lake Tamsel East", "QV"},
        {"30301", "Red Clay Junction", "QG"},
        {"55555", "Mont Cr\xE9te", "QM"},
        {"80435", "High Pass Village Centre Nrt", "QC"}, // a city filling its 28 characters
        {"99950", "Far North", "QA"},                    // last record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Zip);
        EXPECT_TRUE(Lookup(c.Zip));
        EXPECT_EQ(city, c.City);
        EXPECT_EQ(state, c.State);
    }
}

// "-5401" and "5401 " have the right length of five, and a lenient number conversion would turn
// the second into the existing 05401. Length and digits therefore both matter.
TEST_F(ZipLookupTest, NotFoundLeavesCityAndStateAsTheyWere) {
    const char* zips[] = {"05403",      "00000", "99999", "00001", "0540", "054011",
                          "05401-1234", "ABCDE", "",      "-5401", "5401 "};
    for (const char* zip : zips) {
        SCOPED_TRACE(zip);
        EXPECT_FALSE(Lookup(zip));
        EXPECT_EQ(city, "old city");
        EXPECT_EQ(state, "OS");
    }
}

TEST_F(ZipLookupTest, AMissingOrEmptyFileFindsNothing) {
    TempFolder folder;
    ZipPath = folder.Path().string();
    EXPECT_FALSE(Lookup("05401"));
    WriteWholeFile(folder / "ZipCodes.dat", "");
    EXPECT_FALSE(Lookup("05401"));
    // A file cut inside its last record reads the whole records only.
    WriteWholeFile(folder / "ZipCodes.dat", EncodeZipRecord({5401, "VT", "Town"}) + "\x01\x02");
    EXPECT_TRUE(Lookup("05401"));
    EXPECT_EQ(city, "Town");
}

TEST(ZipRecords, TheRecordLayout) {
    std::string bytes = EncodeZipRecord({5401, "QVX", "Lake Tamsel"});
    ASSERT_EQ(bytes.size(), ZipRecordSize);
    // 5401 is 0x1519, stored low byte first as 19 15 00 00. The length byte 2 follows, with "QVX"
    // cut to "QV". The explicit length 7 is needed because the literal contains zero bytes, which
    // would otherwise end the string.
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x19\x15\x00\x00\x02QV", 7));
    EXPECT_EQ(bytes.substr(7, 12), "\x0BLake Tamsel");
    // A damaged length byte is held to its field.
    bytes[4] = '\x7F';
    // The two length bytes now ask for 127 characters of state and 255 of city; decoding yields
    // the field sizes 2 and 28.
    bytes[7] = '\xFF';
    ZipRecType rec = DecodeZipRecord(bytes.data());
    EXPECT_EQ(rec.Zip, 5401);
    EXPECT_EQ(rec.State.size(), 2u);
    EXPECT_EQ(rec.City.size(), 28u);
}

} // namespace

/*
 * Checks the format of the data files: a line is combined by exclusive or with a repeating key of
 * 20 characters, written as hex and ended with CR LF. The key position is held by the caller and
 * runs on from line to line, so a reader must start where the writer started and go through the
 * lines in the same order. Most tests write lines, read them back and compare tag, value and
 * number. Others fix exact bytes, the length limits, recovery after a bad line, reading in pieces
 * and loading the key from the registry.
 */
#include "core/files/LineCodec.h"
#include "support/MemoryRegistry.h"
#include "support/TempFolder.h"

#include "core/seams/RegistryStore.h"

#include <gtest/gtest.h>

namespace {

std::string Decode(int& keyPos, const std::string& hex) {
    return DecodeFileLine(keyPos, hex);
}

struct ReadResult {
    std::string Tag;
    std::string Value;
    int32_t Int = 0;
};

// Writes the logical lines as one file and reads them back through the reader, as a file routine would.
std::vector<ReadResult> RoundTrip(const std::vector<std::string>& lines) {
    DataFileWriter writer;
    int keyPos = 1;
    for (const auto& l : lines)
        WriteXMLLine(writer, keyPos, l);
    DataFileReader reader(writer.Bytes());
    // Back to the position the writing began with; from any other place in the key the lines would
    // decode to nonsense.
    keyPos = 1;
    std::vector<ReadResult> out;
    while (!reader.Eof()) {
        ReadResult r;
        ReadXMLLine(reader, keyPos, r.Tag, r.Value, r.Int);
        // A line that gives no tag is kept too, so the results match the written lines one for
        // one.
        out.push_back(r);
    }
    return out;
}

TEST(Codec, ScramblingTwiceGivesTheTextBack) {
    int keyPos = 0;
    std::string once = ScrambleString(keyPos, "abc");
    // Position 0 is taken as 1, so three characters lead to 1 + 3 = 4.
    EXPECT_EQ(keyPos, 4);
    EXPECT_NE(once, "abc");
    keyPos = 0;
    EXPECT_EQ(ScrambleString(keyPos, once), "abc");
    EXPECT_EQ(keyPos, 4);
}

TEST(Codec, GoldenLinesOfTheDefaultKey) {
    // Computed apart from this code, from the key and the rules of the format.
    struct Case {
        int KeyPos;
        const char* Line;
        const char* Hex;
        int KeyPosAfter;
    };
    // The first four cases are consecutive lines of one file: each starts at the position where
    // the one before ended, as 1 + 22 characters = 23.
    const Case cases[] = {
        {1, "<?xml version='1.0' ?>", "6D080E4E204D44441921502F1A67570508675F186E09", 23},
        {23, "<TamselDefaults>", "4A772D00414407165C26152F1C405569", 39},
        {39, "  <SkiAreaName>North Bowl</SkiAreaName>",
         "58186D641D4A0D1F5740253354254A141F46523F587A3E401A1F633E59482A205C213A3B1D5118", 78},
        {78, "</TamselDefaults>", "6B576C305A0546202957470A2755340764", 95},
        {0, "<Bib>12</Bib>", "6D751F41725C001D441050224A", 14},
        {7, "\xE9\x00\xFF<", "DB21946E", 11}, // every byte value is carried, a NUL too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hex);
        // The case at position 7 contains a NUL, at which the usual length count would stop after
        // one character, so its length of 4 is given outright.
        std::string line(c.Line, c.KeyPos == 7 ? 4 : std::char_traits<char>::length(c.Line));
        int keyPos = c.KeyPos;
        EXPECT_EQ(EncodeFileLine(keyPos, line), c.Hex);
        EXPECT_EQ(keyPos, c.KeyPosAfter);
        // Decoding must begin at the same position as encoding and end at the same one.
        keyPos = c.KeyPos;
        EXPECT_EQ(Decode(keyPos, c.Hex), line);
        EXPECT_EQ(keyPos, c.KeyPosAfter);
    }
}

TEST(Codec, KeyPositionRunsOnAcrossLines) {
    int keyPos = 1;
    EncodeFileLine(keyPos, std::string(25, 'a'));
    EXPECT_EQ(keyPos, 26);
    // The first character of the next line is scrambled with key character 6.
    char expected[3];
    // The position has reached 26 and the key has 20 characters, so the sixth is due, which has
    // index 5.
    std::snprintf(expected, sizeof expected, "%02X", 'x' ^ DataFileKey()[5]);
    EXPECT_EQ(EncodeFileLine(keyPos, "x"), expected);
}

TEST(Codec, AWholeFileIsHexAndCrLfOnly) {
    DataFileWriter writer;
    int keyPos = 1;
    WriteXMLLine(writer, keyPos, XMLDeclaration);
    WriteXMLLine(writer, keyPos, "<TamselDefaults>");
    EXPECT_EQ(writer.Bytes(), "6D080E4E204D44441921502F1A67570508675F186E09\r\n4A772D00414407165C26152F1C405569\r\n");
}

TEST(Codec, ElementLinesReadBackAsTheFormatSays) {
    struct Case {
        std::string Line;
        std::string Tag;
        std::string Value;
        int32_t Int;
    };
    // A value ends at the next '<', so "Smith<2" reads as "Smith", while a '>' inside it is kept.
    // A value that is no number gives 0. A value of 998 characters is read whole; with 999 the tag
    // is still given but the value is empty. Line breaks in a value do no harm, as they are hex in
    // the file.
    const std::vector<Case> cases = {
        {"<Bib>12</Bib>", "Bib", "12", 12},
        {"<Comp>", "Comp", "", 0},
        {"</Comp>", "/Comp", "", 0},
        {"  <Name>A > B</Name>", "Name", "A > B", 0},
        {"  <Name>Smith<2</Name>", "Name", "Smith", 0},
        {"<Q>who?</Q>", "Q", "who?", 0},
        {"<?xml version='1.0' ?>", "", "", 0},
        {"   ", "", "", 0},
        {"<Neg>-42</Neg>", "Neg", "-42", -42},
        {"<Text>two\r\nlines</Text>", "Text", "two\r\nlines", 0},
        {"\t<Ctl>x</Ctl>\x01", "Ctl", "x", 0},
        {"<V>" + std::string(998, 'v') + "</V>", "V", std::string(998, 'v'), 0},
        {"<V>" + std::string(999, 'v') + "</V>", "V", "", 0},
    };
    std::vector<std::string> lines;
    for (const auto& c : cases)
        lines.push_back(c.Line);
    auto results = RoundTrip(lines);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Line.substr(0, 30));
        EXPECT_EQ(results[i].Tag, cases[i].Tag);
        EXPECT_EQ(results[i].Value, cases[i].Value);
        EXPECT_EQ(results[i].Int, cases[i].Int);
    }
}

TEST(Codec, AnEmptyPhysicalLineReadsAsNothingAndKeepsTheKeyPosition) {
    DataFileReader reader("\r\n");
    // The variables start with other contents to show that the call empties them and does not
    // leave old values behind.
    int keyPos = 7;
    std::string tag = "x", value = "y";
    int32_t n = 5;
    ReadXMLLine(reader, keyPos, tag, value, n);
    EXPECT_EQ(tag, "");
    EXPECT_EQ(value, "");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(keyPos, 7);
    EXPECT_TRUE(reader.Eof());
}

TEST(Codec, ABadLineIsReportedAndTheNextLineStillDecodes) {
    DataFileWriter writer;
    int keyPos = 1;
    WriteXMLLine(writer, keyPos, "<A>first</A>");
    WriteXMLLine(writer, keyPos, "<B>damaged</B>");
    WriteXMLLine(writer, keyPos, "<C>third</C>");
    std::string bytes = writer.Bytes();
    std::size_t second = bytes.find("\r\n") + 2;
    bytes[second + 4] = 'G'; // one character of line 2 is no longer hex

    DataFileReader reader(bytes);
    keyPos = 1;
    std::string tag, value;
    int32_t n = 0;
    ReadXMLLine(reader, keyPos, tag, value, n);
    EXPECT_EQ(tag, "A");
    // The error must still move the key position over the 14 characters of the damaged line, from
    // 13 to 27. Otherwise the third line would be decoded with the wrong part of the key.
    EXPECT_THROW(ReadXMLLine(reader, keyPos, tag, value, n), DataFileError);
    ReadXMLLine(reader, keyPos, tag, value, n);
    EXPECT_EQ(tag, "C");
    EXPECT_EQ(value, "third");
}

TEST(Codec, AnOverlongPhysicalLineIsCutButKeepsTheFollowingLinesInStep) {
    // Written by hand, as another program might: 6,000 characters on one line.
    int keyPos = 1;
    // EncodeFileLine is used directly because WriteXMLLine would cut the line. It has 3 + 5994 + 4
    // = 6001 characters, which takes the position from 1 to 6002.
    std::string hex = EncodeFileLine(keyPos, "<L>" + std::string(5994, 'z') + "</L>");
    hex += "\r\n" + EncodeFileLine(keyPos, "<Next>1</Next>") + "\r\n";
    DataFileReader again(hex);
    keyPos = 1;
    std::string_view physical;
    ASSERT_TRUE(again.NextLine(physical));
    EXPECT_EQ(DecodeFileLine(keyPos, physical).size(), MaxDecodedChars);
    EXPECT_EQ(keyPos, 6002); // all 6,001 characters counted
    std::string tag, value;
    int32_t n = 0;
    ReadXMLLine(again, keyPos, tag, value, n);
    EXPECT_EQ(tag, "Next");
    EXPECT_EQ(n, 1);
}

TEST(Codec, TheWriterCapsAValueAtWhatTheReaderGivesBack) {
    // Without the cap, the 1500 characters would be read back as an empty value, as an overlong
    // value is. The element that follows shows that the key position still agrees after a cut.
    const std::string values[] = {"Smith<2", std::string(1500, 'w'), std::string(997, 'a') + "<b", "<", ""};
    for (const auto& v : values) {
        SCOPED_TRACE(v.substr(0, 20));
        auto results = RoundTrip({ElementLine(2, "Name", v), "<After>7</After>"});
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[0].Tag, "Name");
        EXPECT_EQ(results[0].Value, std::string(FileValue(v)));
        EXPECT_EQ(results[1].Tag, "After");
        EXPECT_EQ(results[1].Int, 7);
    }
    EXPECT_EQ(FileValue(std::string(1500, 'w')).size(), MaxValueChars);
    EXPECT_EQ(FileValue("Smith<2"), "Smith");
}

TEST(Codec, TheWriterCutsALineAtTheLimitOfTheFormat) {
    DataFileWriter writer;
    int keyPos = 1;
    WriteXMLLine(writer, keyPos, std::string(6000, 'q'));
    // 5000 of the 6000 characters are written and the position moves by just those, because a
    // reader will count no others.
    EXPECT_EQ(keyPos, 5001);
    // Two hex digits for a character, and the CR LF.
    EXPECT_EQ(writer.Bytes().size(), 2 * MaxLineChars + 2);
}

// Element lines are encoded from their pieces; they must be the bytes of the whole line encoded, at every key
// position, for values the format cuts and for a line past the limit of the format.
TEST(Codec, AnElementIsWrittenAsItsWholeLineWouldBe) {
    struct Case {
        int Indent;
        std::string Tag, Value;
    } cases[] = {
        {0, "Bib", "12"},          {2, "Name", "Smith<2"},           {4, "L", std::string(1500, 'w')}, {-3, "X", ""},
        {2, "Tf", "\r\n\x01\xff"}, {2, std::string(2100, 'T'), "v"}, // longer than a line can be: cut like any line
    };
    for (const Case& c : cases)
        for (int start : {0, 1, 7, 20, 21, 39}) {
            SCOPED_TRACE(c.Tag.substr(0, 8) + " from " + std::to_string(start));
            DataFileWriter pieces, whole;
            int keyPieces = start, keyWhole = start;
            WriteXMLElement(pieces, keyPieces, c.Indent, c.Tag, c.Value);
            WriteXMLLine(whole, keyWhole, ElementLine(c.Indent, c.Tag, c.Value));
            EXPECT_EQ(pieces.Bytes(), whole.Bytes());
            EXPECT_EQ(keyPieces, keyWhole);
        }
}

// Read a piece at a time, a file gives the lines the whole file in memory gives, wherever the pieces end:
// inside a line, between CR and LF, inside a line longer than a piece, at a last line without a break.
TEST(Codec, AFileReadPieceByPieceGivesTheLinesOfTheWholeFile) {
    // The CR is byte 65536 and the LF comes right after it, so a piece of 64 KiB would end between
    // the two.
    std::string crossing(65535, 'A');
    crossing += "\r\nB\r\n";
    std::string many;
    for (int i = 0; many.size() < 300000; ++i)
        many += std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    const std::string files[] = {
        "", "\r\n", "A", "A\r\nB", "A\nB\r\n\r\n", "\r", crossing, std::string(200000, 'C') + "\r\nD", many};
    TempFolder folder;
    for (const std::string& bytes : files) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        WriteFileAtomic(folder / "f", bytes);
        DataFileReader whole(bytes);
        DataFileStream stream(folder / "f");
        std::string_view a, b;
        for (;;) {
            // Both readers are advanced together and compared before and after each step. ASSERT
            // ends the test at the first difference, since everything after it would differ as
            // well.
            ASSERT_EQ(stream.Eof(), whole.Eof());
            bool more = whole.NextLine(a);
            ASSERT_EQ(stream.NextLine(b), more);
            if (!more) break;
            ASSERT_EQ(b, a);
            EXPECT_EQ(stream.LineNumber(), whole.LineNumber());
        }
    }
    EXPECT_THROW(DataFileStream(folder / "missing"), DataFileError);
}

TEST(Codec, EveryByteValueOfAValueSurvives) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        if (c != '<') all.push_back(static_cast<char>(c));
    auto results = RoundTrip({ElementLine(4, "All", all)});
    EXPECT_EQ(results[0].Value, all);
}

TEST(Codec, LowerCaseHexIsRead) {
    int keyPos = 0;
    EXPECT_EQ(DecodeFileLine(keyPos, "6d751f41725c001d441050224a"), "<Bib>12</Bib>");
}

TEST(CodecKey, TheKeyComesFromTheRegistryWhenItHoldsOne) {
    MemoryRegistryStore store;
    // A registry without a key is no error: the call succeeds and the default key is used.
    EXPECT_TRUE(LoadDataFileKey(store));
    EXPECT_EQ(DataFileKey(), DefaultDataFileKey);

    store.Values[DataFileKeyValueName] = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_TRUE(LoadDataFileKey(store));
    EXPECT_EQ(DataFileKey(), "ABCDEFGHIJKLMNOPQRST");
    int keyPos = 1;
    // The first key character is 'A', and a character combined with itself gives 0.
    EXPECT_EQ(EncodeFileLine(keyPos, "A"), "00");

    // Too short, ending in a blank, one character too long, and with a byte outside ASCII. The
    // first of them meets the key loaded above, so it also shows that a refused value brings back
    // the default and does not keep the previous key.
    const char* unusable[] = {"short", "ABCDEFGHIJKLMNOPQRS ", "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRS\xE9"};
    for (const char* bad : unusable) {
        store.Values[DataFileKeyValueName] = bad;
        EXPECT_FALSE(LoadDataFileKey(store)) << bad;
        EXPECT_EQ(DataFileKey(), DefaultDataFileKey);
    }
    store.Unreadable = true;
    EXPECT_FALSE(LoadDataFileKey(store));
    EXPECT_EQ(DataFileKey(), DefaultDataFileKey);
    store.Unreadable = false;
    store.Values.clear();
    // The key is shared by the whole program, so the default is loaded again for tests that expect
    // it.
    LoadDataFileKey(store);
}

} // namespace

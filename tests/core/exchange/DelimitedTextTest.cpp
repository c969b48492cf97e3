/*
 * Pins down how values are quoted for comma- and tab-separated text, how such text splits into
 * records and fields, and which byte encodings are accepted. The first tests hand literal strings
 * to DelimitedValue, SplitDelimitedText and Windows1252Text and compare exact results. The last
 * two use Python's csv module as an independent partner, once reading what the code writes and
 * once writing what the code reads. Both rest on HardRows, and the Python text in them repeats
 * those rows by hand, so the three must change together.
 */
#include "core/exchange/DelimitedText.h"

#include "support/PythonCsv.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Only the first record is returned, so the lines passed in must not hold an unquoted line break.
// No records at all gives an empty vector instead of an access past the end.
std::vector<std::string> Fields(const std::string& line, char separator = CommaSeparator) {
    const auto records = SplitDelimitedText(line, separator, 50);
    return records.empty() ? std::vector<std::string>{} : records[0].Fields;
}

TEST(DelimitedTextTest, AValueIsQuotedWhenItMustBeAndItsQuotesAreDoubled) {
    // The quoted flag can only add quotes. A value with the separator in use, a double quote or a
    // line break gets them even when the flag is false, which is why "Smith, Jr." is bare between
    // tabs but not between commas.
    const struct {
        const char* value;
        char separator;
        bool quoted;
        const char* written;
    } cases[] = {
        {"Smith", ',', false, "Smith"},
        {"Smith", ',', true, "\"Smith\""},
        {"", ',', true, "\"\""},
        {"", ',', false, ""},
        {"Smith, Jr.", ',', false, "\"Smith, Jr.\""},
        {"Smith, Jr.", '\t', false, "Smith, Jr."},
        {"a\tb", '\t', false, "\"a\tb\""},
        {"5'10\" tall", ',', false, "\"5'10\"\" tall\""},
        {"5'10\" tall", ',', true, "\"5'10\"\" tall\""},
        {"two\r\nlines", ',', false, "\"two\r\nlines\""},
        {"lf\nonly", '\t', false, "\"lf\nonly\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelimitedValue(c.value, c.separator, c.quoted), c.written) << c.value;
}

TEST(DelimitedTextTest, LinesSplitAsSpreadsheetsWriteThem) {
    // An empty piece after the last separator is no field, so "a,b," has two fields, not three.
    EXPECT_THAT(Fields("a,b,"), ElementsAre("a", "b"));
    EXPECT_THAT(Fields("a,,b"), ElementsAre("a", "", "b"));
    // The blank field in the middle keeps its two spaces, while the unquoted blank one at the end
    // is dropped.
    EXPECT_THAT(Fields("a,  ,  "), ElementsAre("a", "  "));
    EXPECT_THAT(Fields(" a , b"), ElementsAre(" a ", " b"));
    EXPECT_THAT(Fields("\"Smith, Jr.\",Bob"), ElementsAre("Smith, Jr.", "Bob"));
    EXPECT_THAT(Fields("\"say \"\"hi\"\"\",x"), ElementsAre("say \"hi\"", "x"));
    // Quotes make an empty last value count as a field, unlike the bare one in the first case.
    EXPECT_THAT(Fields("a,\"\""), ElementsAre("a", ""));
    // A quote that doesn't open the field is an ordinary character and doesn't hide the comma
    // after it.
    EXPECT_THAT(Fields("5'10\",x"), ElementsAre("5'10\"", "x"));
    // The whole run of blank fields at the end goes, not just the last. The next case shows that
    // empty fields before a filled one stay, since later columns would shift otherwise.
    EXPECT_THAT(Fields("a\t\t\t", TabSeparator), ElementsAre("a"));
    EXPECT_THAT(Fields("\tb\t\tc\t", TabSeparator), ElementsAre("", "b", "", "c"));
    EXPECT_THAT(Fields("\"x,y\"\tz", TabSeparator), ElementsAre("x,y", "z"));
    EXPECT_THAT(Fields("   "), ElementsAre());
    // An unclosed quote takes the rest of the text, never more.
    EXPECT_THAT(Fields("a,\"open"), ElementsAre("a", "open"));
}

TEST(DelimitedTextTest, AQuotedLineBreakStaysInItsFieldAndLinesAreCounted) {
    const auto records = SplitDelimitedText("1,\"two\r\nlines\"\r\n2,b\n\n3,\"x\ny\nz\"\r4,d", ',', 50);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].Line, 1);
    EXPECT_THAT(records[0].Fields, ElementsAre("1", "two\r\nlines"));
    EXPECT_EQ(records[1].Line, 3);
    EXPECT_THAT(records[1].Fields, ElementsAre("2", "b"));
    EXPECT_EQ(records[2].Line, 4);
    EXPECT_TRUE(records[2].Fields.empty());
    EXPECT_EQ(records[3].Line, 5);
    EXPECT_THAT(records[3].Fields, ElementsAre("3", "x\ny\nz"));
    EXPECT_EQ(records[4].Line, 8);
    EXPECT_THAT(records[4].Fields, ElementsAre("4", "d"));
}

TEST(DelimitedTextTest, FieldsPastTheLimitAreDropped) {
    // The line holds 60 numbers. Fields 51 to 60 are dropped, but the splitter must still run to
    // the line's end, or "next" would not begin a record of its own.
    std::string line;
    for (int i = 1; i <= 60; ++i)
        line += std::to_string(i) + ",";
    const auto records = SplitDelimitedText(line + "\r\nnext", ',', 50);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Fields.size(), 50u);
    EXPECT_EQ(records[0].Fields.back(), "50");
    EXPECT_THAT(records[1].Fields, ElementsAre("next"));
}

TEST(DelimitedTextTest, TheEncodingIsRecognised) {
    // The bytes are std::string and not char pointers because the UTF-16 case has zero bytes
    // inside, which is also why its length of 6 is given.
    const struct {
        std::string bytes;
        bool read;
        std::string text;
        const char* problem;
    } cases[] = {
        {"M\xFCller,Ann\r\n", true, "M\xFCller,Ann\r\n", ""},     // Windows-1252
        {"\xEF\xBB\xBFSmith,Ann\r\n", true, "Smith,Ann\r\n", ""}, // UTF-8 mark on plain ASCII
        {"M\xC3\xBCller,Ann\r\n", false, "", "UTF-8"},            // UTF-8 without a mark
        {"\xEF\xBB\xBFM\xC3\xBCller\r\n", false, "", "UTF-8"},    // UTF-8 with its mark
        {"\xEF\xBB\xBFM\xFCller\r\n", false, "", "not UTF-8"},    // a mark on other text
        {std::string("\xFF\xFES\0m\0", 6), false, "", "UTF-16"},  // UTF-16
        {"\xC3\xBC\xFC", true, "\xC3\xBC\xFC", ""},               // not valid UTF-8: Windows-1252
    };
    for (const auto& c : cases) {
        // Windows1252Text works on its argument in place, as the removed mark in the second case
        // shows, so each case hands over a copy.
        std::string bytes = c.bytes;
        std::string problem;
        EXPECT_EQ(Windows1252Text(bytes, problem), c.read) << c.bytes;
        // For refused text only the message is checked; what the bytes hold afterwards is left
        // open.
        if (c.read)
            EXPECT_EQ(bytes, c.text);
        else
            EXPECT_THAT(problem, HasSubstr(c.problem));
    }
}

// Values that a careless writer or reader gets wrong.
const std::vector<std::vector<std::string>> HardRows = {
    {"Smith, Jr.", "say \"hi\"", "two\r\nlines", ""},
    {"\"quoted\"", ",", "\"", " padded "},
    {"tab\there", "end,", "=1+2", "last"},
};

TEST(DelimitedTextTest, PythonsCsvReaderReadsWhatIsWritten) {
    TempFolder folder;
    std::string text;
    for (const auto& row : HardRows) {
        // Even columns force quotes and odd ones leave it to the value, so one file mixes both
        // styles. The empty last value of the first row has index 3 and is written bare.
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i ? "," : "") + DelimitedValue(row[i], CommaSeparator, i % 2 == 0);
        text += "\r\n";
    }
    WriteWholeFile(folder / "written.csv", text);
    int status = 0;
    // newline='' stops Python from translating the CR LF inside a quoted field. Printing as JSON
    // escapes breaks and quotes, so the whole table can be compared as one line.
    const std::string printed = RunPython("import csv, json\n"
                                          "with open('" +
                                              (folder / "written.csv").string() +
                                              "', newline='', encoding='cp1252') as f:\n"
                                              "    print(json.dumps(list(csv.reader(f))))\n",
                                          folder / "read.py", status);
    ASSERT_EQ(status, 0) << printed;
    EXPECT_EQ(printed, "[[\"Smith, Jr.\", \"say \\\"hi\\\"\", \"two\\r\\nlines\", \"\"], "
                       "[\"\\\"quoted\\\"\", \",\", \"\\\"\", \" padded \"], "
                       "[\"tab\\there\", \"end,\", \"=1+2\", \"last\"]]\n");
}

TEST(DelimitedTextTest, WhatPythonsCsvWriterWritesIsReadBack) {
    TempFolder folder;
    // The excel dialect separates with commas and excel-tab with tabs. QUOTE_MINIMAL leaves "
    // padded " bare, so the splitter has to keep blanks around an unquoted value.
    for (const char* dialect : {"excel", "excel-tab"}) {
        int status = 0;
        const std::string printed =
            RunPython(std::string("import csv\n"
                                  "rows = [['Smith, Jr.', 'say \"hi\"', 'two\\r\\nlines', ''],\n"
                                  "        ['\"quoted\"', ',', '\"', ' padded '],\n"
                                  "        ['tab\\there', 'end,', '=1+2', 'last']]\n"
                                  "with open('") +
                          (folder / "python.csv").string() + "', 'w', newline='', encoding='cp1252') as f:\n" +
                          "    csv.writer(f, dialect='" + dialect + "', quoting=csv.QUOTE_MINIMAL).writerows(rows)\n",
                      folder / "write.py", status);
        ASSERT_EQ(status, 0) << printed;
        // The dialect is compared as a std::string because two char pointers would compare
        // addresses, not letters.
        const auto records = SplitDelimitedText(ReadWholeFile(folder / "python.csv"),
                                                dialect == std::string("excel") ? CommaSeparator : TabSeparator, 50);
        ASSERT_EQ(records.size(), HardRows.size()) << dialect;
        for (std::size_t r = 0; r < HardRows.size(); ++r) {
            std::vector<std::string> expected = HardRows[r];
            // A blank field at the end of a line is no field.
            if (expected.back().empty()) expected.pop_back();
            EXPECT_EQ(records[r].Fields, expected) << dialect << " row " << r;
        }
    }
}

} // namespace

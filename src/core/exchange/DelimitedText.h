#pragma once
// Comma- and tab-separated text as spreadsheets write and read it: a field that holds the separator, a quote
// or a line break is put between quotes with its quotes doubled, and such a field is read back whole, line
// breaks included. The files are Windows-1252 bytes; a UTF-8 or UTF-16 file is recognised, never read as if
// it were Windows-1252.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr char CommaSeparator = ',';
constexpr char TabSeparator = '\t';

// The value as a field of a line: between quotes when Quoted, or when it holds the separator, a quote, CR or
// LF, with every quote inside doubled.
std::string DelimitedValue(std::string_view value, char separator, bool quoted);

// One record of a file: its fields and the line it starts on (1-based).
struct DelimitedRecord {
    int Line = 0;
    std::vector<std::string> Fields;
};

// The records of the text, at most MaxFields fields each (further fields are dropped). Lines end with CR LF,
// LF or CR. Blanks around a field are kept; a blank field at the end of a record is no field (with TAB as the
// separator every trailing empty field), so "a,b," has two fields, and a blank line has none.
std::vector<DelimitedRecord> SplitDelimitedText(std::string_view text, char separator, std::size_t maxFields);

// The file's bytes as Windows-1252 text. A UTF-8 byte-order mark is removed when what follows is plain ASCII,
// which reads the same either way. False, with the reason for the operator, for a UTF-16 file or a UTF-8 file
// that holds other characters than ASCII.
bool Windows1252Text(std::string& bytes, std::string& problem);

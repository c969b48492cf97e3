/*
 * Splits separated text into records, writes single values with the quoting it reads, and refuses
 * text in a Unicode encoding. SplitDelimitedText makes one pass: ReadField moves the shared
 * position over one field, and the loop steps over the separators and line ends. Whether a field
 * was quoted is remembered only until the blank ends of the line are dropped; the records hold
 * plain text.
 */
#include "core/exchange/DelimitedText.h"

namespace {

bool NeedsQuotes(std::string_view value, char separator) {
    return value.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
}

// Blanks and control characters: what a line may carry after its last field.
bool BlankOrControl(char c) {
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
    // count as control characters.
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7F';
}

bool AllBlank(std::string_view s) {
    for (char c : s)
        if (!BlankOrControl(c)) return false;
    return true;
}

struct FieldText {
    std::string Text;
    bool Quoted = false;
};

// Reads one field from Pos; Pos ends on the separator, the line break or the end after it.
FieldText ReadField(std::string_view text, std::size_t& pos, char separator) {
    FieldText field;
    const std::size_t start = pos;
    // A field is quoted when its first character (after blanks, as spreadsheets write it) is a quote.
    std::size_t first = pos;
    while (first < text.size() && text[first] == ' ')
        ++first;
    if (first < text.size() && text[first] == '"') {
        field.Quoted = true;
        pos = first + 1;
        for (;;) {
            if (pos >= text.size()) return field; // an unclosed quote takes the rest of the file
            // Inside quotes, separators and line breaks are ordinary text, and two quotes in a row
            // stand for one: "a""b" in the file gives a"b.
            const char c = text[pos++];
            if (c != '"') {
                field.Text += c;
            } else if (pos < text.size() && text[pos] == '"') {
                field.Text += '"';
                ++pos;
            } else {
                break;
            }
        }
        // Anything between the closing quote and the separator belongs to the field.
        while (pos < text.size() && text[pos] != separator && text[pos] != '\r' && text[pos] != '\n')
            field.Text += text[pos++];
        return field;
    }
    pos = start;
    // An unquoted field keeps its leading blanks, and a quote further in is an ordinary character.
    while (pos < text.size() && text[pos] != separator && text[pos] != '\r' && text[pos] != '\n')
        ++pos;
    field.Text.assign(text.substr(start, pos - start));
    return field;
}

void DropTrailingBlankFields(std::vector<FieldText>& fields, char separator) {
    // With a comma at most one blank field goes: "a,b,," keeps a, b and one empty field. With TAB
    // all blank fields at the end go. A quoted field stays even when empty. A blank line ends up
    // with no fields at all, but still makes a record.
    while (!fields.empty() && !fields.back().Quoted && AllBlank(fields.back().Text)) {
        fields.pop_back();
        // A TAB is itself blank: the field before it ends the line as well.
        if (separator != TabSeparator) break;
    }
}

bool ContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Whether the bytes are UTF-8 with at least one character outside ASCII.
bool Utf8BeyondAscii(std::string_view s) {
    bool beyond = false;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t length = 1;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Bytes C0, C1 and F5 to FF, and a continuation byte on its own, cannot start a UTF-8
        // character. The bytes C3 A9 pass as one character; a single E9 before an ordinary letter
        // does not.
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!ContinuationByte(static_cast<unsigned char>(s[i + k]))) return false;
        beyond = true;
        i += length;
    }
    // Plain ASCII gives false, since it reads the same in either encoding.
    return beyond;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string DelimitedValue(std::string_view value, char separator, bool quoted) {
    if (!quoted && !NeedsQuotes(value, separator)) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        // Inner quotes are doubled, as ReadField expects: 5" gate is written as "5"" gate".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::vector<DelimitedRecord> SplitDelimitedText(std::string_view text, char separator, std::size_t maxFields) {
    std::vector<DelimitedRecord> records;
    std::size_t pos = 0;
    int line = 1;
    while (pos < text.size()) {
        DelimitedRecord record;
        record.Line = line;
        std::vector<FieldText> fields;
        for (;;) {
            const std::size_t from = pos;
            FieldText field = ReadField(text, pos, separator);
            // Breaks inside a quoted field are counted too, so the next record gets its true line
            // in the file. CR LF is counted once, at the LF.
            for (std::size_t i = from; i < pos; ++i)
                if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
            // Fields beyond the limit are still read, so that the position reaches the end of the
            // record, but they are not stored.
            if (fields.size() < maxFields) fields.push_back(std::move(field));
            if (pos < text.size() && text[pos] == separator) {
                // A separator at the very end of the text is followed by one more, empty field,
                // because the inner loop runs again before the length is tested.
                ++pos;
                continue;
            }
            break;
        }
        // The line break that ends the record.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        ++line;
        DropTrailingBlankFields(fields, separator);
        for (FieldText& field : fields)
            record.Fields.push_back(std::move(field.Text));
        records.push_back(std::move(record));
    }
    return records;
}

bool Windows1252Text(std::string& bytes, std::string& problem) {
    problem.clear();
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        problem = "The file is in Unicode (UTF-16). Save it from the spreadsheet as \"CSV (Comma delimited)\" or "
                  "\"Text (Tab delimited)\" and import it again.";
        return false;
    }
    const bool mark = StartsWith(bytes, "\xEF\xBB\xBF");
    std::string_view rest = std::string_view(bytes).substr(mark ? 3 : 0);
    if (Utf8BeyondAscii(rest)) {
        problem = "The file is in UTF-8 (Unicode), and this program reads files in the Windows-1252 (ANSI) code "
                  "page. Save it from the spreadsheet as \"CSV (Comma delimited)\" or \"Text (Tab delimited)\" "
                  "and import it again.";
        return false;
    }
    // A UTF-8 mark before plain ASCII is harmless and is cut off; before other bytes, which have
    // just failed as UTF-8, the file is refused.
    if (mark) {
        bool ascii = true;
        for (char c : rest)
            if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        if (!ascii) {
            problem = "The file begins with a UTF-8 mark but is not UTF-8 text.";
            return false;
        }
        // rest is a view into bytes and must not be used after this.
        bytes.erase(0, 3);
    }
    return true;
}

/*
 * Builds the address of a web racer search and turns the service's plain-text answer into racer
 * records; sending the request is left to the caller. ParseWebLookupReply splits the body into
 * lines, reads the count from the first, and has FillRecord split and convert the lines that
 * follow. Its result starts as Failed and is changed only once an answer has been understood, so
 * an early return reports a failure. WebLookupSite is the shared setting behind both the address
 * and the error text.
 */
#include "core/competitors/CompEditorLookup.h"

#include "core/competitors/CompEditorModel.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <vector>

WebLookupSiteType WebLookupSite;

namespace {

// Bounds the work on an overlong answer: lines past this number are dropped, as are fields past
// the limit below.
constexpr int MaxReplyLines = 50;
constexpr int MaxReplyFields = 50;

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The blanks are replaced before encoding; afterwards they would already have become %20. The '_'
// is unreserved and passes through unchanged.
std::string QueryValue(const std::string& value) {
    std::string v = value;
    std::replace(v.begin(), v.end(), ' ', '_');
    return PercentEncode(v);
}

// The remaining text loses its leading blanks before each piece is cut off, as the service's replies expect.
std::vector<std::string> SplitTrimmed(const std::string& text, char separator, int maxPieces) {
    std::vector<std::string> pieces;
    std::string rest = text;
    while (static_cast<int>(pieces.size()) < maxPieces) {
        rest = TrimSpace(rest);
        if (rest.empty()) break;
        const std::size_t at = rest.find(separator);
        // When no separator is left, at is npos and substr takes the whole rest as the last piece.
        pieces.push_back(rest.substr(0, at));
        if (at == std::string::npos) break;
        rest = rest.substr(at + 1);
    }
    return pieces;
}

// Every field loses its control bytes and its blanks at both ends.
std::vector<std::string> SplitFields(const std::string& line) {
    // Empty fields are kept, since the meaning of a field depends on its position: "A||B" gives A,
    // an empty text and B.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (static_cast<int>(fields.size()) < MaxReplyFields) {
        const std::size_t at = line.find('|', start);
        fields.push_back(
            TrimBlanks(WithoutControls(line.substr(start, at == std::string::npos ? std::string::npos : at - start))));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

// n counts from 1 and must not be 0. A field the line does not reach reads as empty, so short
// records need no special handling.
std::string Field(const std::vector<std::string>& fields, std::size_t n) {
    return n <= fields.size() ? fields[n - 1] : std::string();
}

// Only a field of exactly one character counts; an empty or longer one gives the fallback.
char Letter(const std::string& field, char Otherwise) {
    return field.size() == 1 ? UpCase(field[0]) : Otherwise;
}

// "yyyy-mm-dd", kept only when the operator could have typed it: a day of the month, a race age of 0 to 99.
int32_t ReplyBirthDate(const std::string& text, int32_t RaceDate) {
    if (text.size() != 10) return 0;
    // Positions 4 and 7 must be dashes and the rest digits: "1987-03-09" passes and becomes
    // 19870309.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 4 || i == 7 ? text[i] != '-' : text[i] < '0' || text[i] > '9') return 0;
    const int32_t date =
        StrToIntSafe(text.substr(0, 4)) * 10000 + StrToIntSafe(text.substr(5, 2)) * 100 + StrToIntSafe(text.substr(8));
    return TypedBirthDateAccepts(date, RaceDate) ? date : 0;
}

// A field cut to what the record holds loses the blanks the cut left at its end.
template <std::size_t N> void Put(FixedText<N>& to, const std::string& text) {
    to = text;
    to = TrimBlanks(to.str());
}

// Reads fields by fixed position; the second is not used. The sixth, the sex, is required and is
// tested before rec is written, so a refused line leaves the record alone and taking the first
// character below is valid.
bool FillRecord(const std::string& line, DBCompType& rec, int32_t RaceDate) {
    const std::vector<std::string> f = SplitFields(line);
    if (Field(f, 6).empty()) return false;
    Put(rec.ID, UpperCase(Field(f, 1)));
    Put(rec.FirstName, CapitalizeWords(Field(f, 3)));
    rec.Initial = Letter(Field(f, 4), '\0');
    Put(rec.LastName, CapitalizeWords(Field(f, 5)));
    rec.Sex = UpCase(Field(f, 6)[0]);
    Put(rec.Zip, Field(f, 7));
    Put(rec.Nation, Field(f, 8));
    rec.Birthdate = ReplyBirthDate(Field(f, 9), RaceDate);
    rec.Discipline = Letter(Field(f, 10), 'A');
    // Teams 1 to 3 come from fields 11 to 13, and the chips below from fields 14 to 17.
    for (int t = 1; t <= 3; ++t)
        Put(rec.TeamName[t], Field(f, static_cast<std::size_t>(10 + t)));
    for (int c = 1; c <= 4; ++c)
        Put(rec.ChipIDs[c], Field(f, static_cast<std::size_t>(13 + c)));
    return true;
}

} // namespace

std::string PercentEncode(const std::string& Value) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned, so the upper half is at most 15 and stays within Hex. As
    // signed values, bytes from 128 up would give a negative index. '&' (hex 26) becomes %26.
    for (unsigned char c : Value) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

// A last name makes the bib irrelevant: "Blue Hill" and "Ann" give ?last=Blue_Hill&first=Ann. An
// empty first name is still sent as an empty parameter.
std::string WebLookupUrl(const std::string& LastName, const std::string& FirstName, const std::string& Bib,
                         const std::string& Resort) {
    std::string url = "https://" + WebLookupSite.Host + "/softwareDBlookup.jsp";
    const std::string last = TrimBlanks(LastName);
    if (!last.empty())
        url += "?last=" + QueryValue(last) + "&first=" + QueryValue(TrimBlanks(FirstName));
    else
        url += "?id=" + QueryValue(TrimBlanks(Bib));
    return url + "&resort=" + QueryValue(Resort);
}

WebLookupReply ParseWebLookupReply(const std::string& Body, int32_t RaceDate) {
    WebLookupReply reply;
    std::vector<std::string> lines = SplitTrimmed(Body, '\n', MaxReplyLines);
    // The split is made at LF, so a CR before it is still at the end of the line and would
    // otherwise count as text of the last field.
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lines.empty()) return reply;
    const int count = StrToIntSafe(TrimSpace(lines[0]));
    reply.Count = count;
    // A single line is either a bare count or a sentence from the service, which is passed on as
    // it came.
    if (lines.size() <= 1) {
        if (count >= 1) {
            reply.Kind = WebReplyKind::CountOnly;
        } else {
            reply.Kind = WebReplyKind::Message;
            reply.Message = lines[0];
        }
        return reply;
    }
    // Several lines without a positive count in front, such as a web page, are no answer of the
    // service and stay Failed.
    if (count < 1) return reply;
    // More records than the list holds: the reply is not taken at all.
    if (count > DBListSize && static_cast<int>(lines.size()) > DBListSize + 1) return reply;
    int records = 0;
    for (int i = 1; i <= count && i < static_cast<int>(lines.size()); ++i, ++records)
        if (!FillRecord(lines[static_cast<std::size_t>(i)], reply.List[i], RaceDate)) return reply;
    // Only the records the reply holds are offered, whatever count it gave.
    if (count <= DBListSize) reply.Count = records;
    reply.Kind = WebReplyKind::Matches;
    return reply;
}

std::string WebLookupErrorText() {
    const std::string& site = WebLookupSite.SiteName;
    return "Error Contacting " + site +
           "!\r\rThis is probably due to one of the following:\r\r- This computer is not online\r\r- This "
           "software is blocked from accessing the internet (firewall etc.)\r\r- " +
           site + " is temporarily unavailable or too busy";
}

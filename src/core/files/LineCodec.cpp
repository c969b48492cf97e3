#include "core/files/LineCodec.h"

#include "core/race/TextAndTime.h"
#include "core/seams/RegistryStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

const std::string DefaultDataFileKey = "Q7v#Lm2!kR9@tZp4&Wx8";

namespace {

std::string Key = DefaultDataFileKey;

constexpr char HexDigits[] = "0123456789ABCDEF";

// The value of each hex digit, -1 for every other character: a file of tens of thousands of lines is read
// through here.
constexpr std::array<int8_t, 256> HexValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - 'a' + 10);
    return values;
}();

int HexValue(char c) {
    return HexValues[static_cast<unsigned char>(c)];
}

bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// KeyPos 0 counts as 1 and a value above 20 folds back by steps of 20. A negative one (only a damaged caller
// could pass it) is treated as 1 rather than indexing outside the key.
int FoldKeyPos(int keyPos) {
    if (keyPos < 1) return 1;
    return (keyPos - 1) % DataFileKeyLength + 1;
}

// KeyPos runs on by the number of characters (0 counting as 1); only its folded value picks a key character.
// A count that would overflow it is folded, which picks the same key characters.
void AdvanceKeyPos(int& KeyPos, std::size_t count) {
    int64_t next = static_cast<int64_t>(KeyPos < 1 ? 1 : KeyPos) + static_cast<int64_t>(count);
    if (next > 1000000000) next = (next - 1) % DataFileKeyLength + 1;
    KeyPos = static_cast<int>(next);
}

// Scrambles and spells out line at the end of out. Files are written through here line by line, so nothing is
// allocated per line: a full race file has tens of thousands of them.
// For each key position and character, the two hex digits of the scrambled character, as they lie in memory.
using EncodeTable = std::array<std::array<uint16_t, 256>, DataFileKeyLength>;
EncodeTable encodings;
bool encodingsStale = true; // the key changed since the table was built

const EncodeTable& Encodings() {
    if (encodingsStale) {
        for (std::size_t pos = 0; pos < DataFileKeyLength; ++pos)
            for (unsigned c = 0; c < 256; ++c) {
                auto u = static_cast<unsigned char>(c ^ static_cast<unsigned char>(Key[pos]));
                const char digits[2] = {HexDigits[u >> 4], HexDigits[u & 15]};
                std::memcpy(&encodings[pos][c], digits, 2);
            }
        encodingsStale = false;
    }
    return encodings;
}

// Writes the hex of scrambled characters from a position of the key on, piece by piece, into room already made.
class HexLine {
public:
    HexLine(char* hex, int keyPos) : hex_(hex), pos_(static_cast<std::size_t>(FoldKeyPos(keyPos) - 1)) {}

    void Put(std::string_view text) {
        // In runs that end where the key starts again, so that the loop inside has no test of the key position.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t run = std::min(text.size() - i, DataFileKeyLength - pos_);
            const auto* row = &table_[pos_];
            for (std::size_t k = 0; k < run; ++k, hex_ += 2)
                std::memcpy(hex_, &row[k][static_cast<unsigned char>(text[i + k])], 2);
            i += run;
            pos_ = (pos_ + run) % DataFileKeyLength;
        }
    }
    void Put(char c) {
        std::memcpy(hex_, &table_[pos_][static_cast<unsigned char>(c)], 2);
        hex_ += 2;
        pos_ = pos_ + 1 == DataFileKeyLength ? 0 : pos_ + 1;
    }
    // Encodes text up to its first "<"; gives the number of characters encoded.
    std::size_t PutBeforeLessThan(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<') return i;
            Put(text[i]);
        }
        return text.size();
    }
    void Repeat(char c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            Put(c);
    }

private:
    const EncodeTable& table_ = Encodings();
    char* hex_;
    std::size_t pos_;
};

void AppendEncoded(std::string& out, int& KeyPos, std::string_view line) {
    std::size_t at = out.size();
    out.resize(at + 2 * line.size());
    HexLine(out.data() + at, KeyPos).Put(line);
    AdvanceKeyPos(KeyPos, line.size());
}

void AppendElement(std::string& out, int indent, std::string_view tag, std::string_view value) {
    out.append(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
    out += '<';
    out += tag;
    out += '>';
    out += FileValue(value);
    out += "</";
    out += tag;
    out += '>';
}

} // namespace

const std::string& DataFileKey() {
    return Key;
}

bool SetDataFileKey(std::string_view key) {
    if (key.size() != DataFileKeyLength) return false;
    for (char c : key)
        if (c <= ' ' || c > '~') return false;
    Key = std::string(key);
    encodingsStale = true;
    return true;
}

bool LoadDataFileKey(RegistryStore& store) {
    Key = DefaultDataFileKey;
    encodingsStale = true;
    std::string value;
    if (!store.ReadString(DataFileKeyValueName, value)) return false;
    return value.empty() || SetDataFileKey(value);
}

std::string ScrambleString(int& KeyPos, std::string_view s) {
    std::string out(s.size(), '\0');
    int pos = FoldKeyPos(KeyPos);
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = static_cast<char>(s[i] ^ Key[static_cast<std::size_t>(pos - 1)]);
        pos = pos == DataFileKeyLength ? 1 : pos + 1;
    }
    AdvanceKeyPos(KeyPos, s.size());
    return out;
}

std::string EncodeFileLine(int& KeyPos, std::string_view line) {
    std::string hex;
    AppendEncoded(hex, KeyPos, line);
    return hex;
}

void DecodeFileLineInto(int& KeyPos, std::string_view hexLine, std::string& out) {
    const std::size_t count = (hexLine.size() + 1) / 2;
    const std::size_t kept = count < MaxDecodedChars ? count : MaxDecodedChars;
    const std::size_t pairs = hexLine.size() / 2;
    out.resize(kept);
    std::size_t pos = static_cast<std::size_t>(FoldKeyPos(KeyPos) - 1);
    for (std::size_t i = 0; i < count; ++i) {
        // A single digit left over at the end is a number of its own.
        const int hi = i < pairs ? HexValue(hexLine[2 * i]) : 0;
        const int lo = HexValue(hexLine[i < pairs ? 2 * i + 1 : 2 * i]);
        if (hi < 0 || lo < 0) {
            AdvanceKeyPos(KeyPos, count);
            throw DataFileError("'" + std::string(hexLine.substr(0, 40)) + "' is not a valid hex line");
        }
        if (i >= kept) continue;
        out[i] = static_cast<char>((hi * 16 + lo) ^ static_cast<unsigned char>(Key[pos]));
        pos = pos + 1 == DataFileKeyLength ? 0 : pos + 1;
    }
    AdvanceKeyPos(KeyPos, kept);
    AdvanceKeyPos(KeyPos, count - kept);
}

std::string DecodeFileLine(int& KeyPos, std::string_view hexLine) {
    std::string out;
    DecodeFileLineInto(KeyPos, hexLine, out);
    return out;
}

std::string_view FileValue(std::string_view value) {
    value = value.substr(0, value.find('<'));
    return value.substr(0, MaxValueChars);
}

std::string ElementLine(int indent, std::string_view tag, std::string_view value) {
    std::string line;
    AppendElement(line, indent, tag, value);
    return line;
}

void DataFileWriter::WriteLine(int& KeyPos, std::string_view line) {
    AppendEncoded(bytes_, KeyPos, line.substr(0, MaxLineChars));
    bytes_ += "\r\n";
    Stream();
}

void DataFileWriter::WriteElement(int& KeyPos, int indent, std::string_view tag, std::string_view value) {
    // Most lines of a file are elements: they are encoded straight from their pieces, without the line itself.
    // The value ends at its first "<" (FileValue), found while it is encoded.
    value = value.substr(0, MaxValueChars);
    const std::size_t blanks = indent > 0 ? static_cast<std::size_t>(indent) : 0;
    const std::size_t longest = blanks + 2 * tag.size() + value.size() + 5;
    if (longest <= MaxLineChars) {
        std::size_t at = bytes_.size();
        bytes_.resize(at + 2 * longest + 2);
        HexLine hex(bytes_.data() + at, KeyPos);
        hex.Repeat(' ', blanks);
        hex.Put('<');
        hex.Put(tag);
        hex.Put('>');
        const std::size_t length = longest - value.size() + hex.PutBeforeLessThan(value);
        hex.Put('<');
        hex.Put('/');
        hex.Put(tag);
        hex.Put('>');
        bytes_.resize(at + 2 * length + 2);
        std::memcpy(bytes_.data() + bytes_.size() - 2, "\r\n", 2);
        AdvanceKeyPos(KeyPos, length);
        Stream();
        return;
    }
    scratch_.clear();
    AppendElement(scratch_, indent, tag, value);
    WriteLine(KeyPos, scratch_);
}

void DataFileWriter::SaveTo(const std::filesystem::path& path) const {
    WriteDataFile(path, bytes_);
}

void WriteDataFile(const std::filesystem::path& path, std::string_view bytes) {
    DataFileUpdate(path).Commit(bytes);
}

DataFileReader DataFileReader::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        int error = errno;
        throw DataFileError("Cannot open " + path.string() + ": " + std::generic_category().message(error));
    }
    // Read in one piece: a race file is megabytes.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    } else if (size < 0) {
        // A stream without a length is read to its end.
        in.clear();
        std::ostringstream all;
        all << in.rdbuf();
        bytes = std::move(all).str();
    }
    if (in.bad()) throw DataFileError("Cannot read " + path.string());
    return DataFileReader(std::move(bytes));
}

namespace {

constexpr std::size_t StreamPieceSize = 1 << 16;

} // namespace

DataFileStream::DataFileStream(const std::filesystem::path& path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) {
        int error = errno;
        throw DataFileError("Cannot open " + path.string() + ": " + std::generic_category().message(error));
    }
}

bool DataFileStream::Fill() {
    if (!in_.is_open() || in_.eof()) return false;
    // What is left of the line being read moves to the front; the piece goes behind it.
    buffer_.erase(0, pos_);
    pos_ = 0;
    std::size_t kept = buffer_.size();
    buffer_.resize(kept + StreamPieceSize);
    in_.read(buffer_.data() + kept, static_cast<std::streamsize>(StreamPieceSize));
    buffer_.resize(kept + static_cast<std::size_t>(in_.gcount()));
    if (in_.bad()) throw DataFileError("Cannot read " + path_.string());
    return buffer_.size() > kept;
}

bool DataFileStream::Eof() {
    return pos_ >= buffer_.size() && !Fill();
}

bool DataFileStream::NextLine(std::string_view& line) {
    if (Eof()) return false;
    std::size_t end = buffer_.find('\n', pos_);
    while (end == std::string::npos) {
        std::size_t searched = buffer_.size() - pos_;
        if (!Fill()) break;
        end = buffer_.find('\n', pos_ + searched);
    }
    std::size_t next = end == std::string::npos ? buffer_.size() : end + 1;
    if (end == std::string::npos) end = buffer_.size();
    if (end > pos_ && buffer_[end - 1] == '\r') --end;
    line = std::string_view(buffer_).substr(pos_, end - pos_);
    pos_ = next;
    ++line_;
    return true;
}

bool DataFileReader::NextLine(std::string_view& line) {
    if (Eof()) return false;
    std::size_t end = bytes_.find('\n', pos_);
    std::size_t next = end == std::string::npos ? bytes_.size() : end + 1;
    if (end == std::string::npos) end = bytes_.size();
    if (end > pos_ && bytes_[end - 1] == '\r') --end;
    line = std::string_view(bytes_).substr(pos_, end - pos_);
    pos_ = next;
    ++line_;
    return true;
}

void WriteXMLLine(DataFileWriter& file, int& KeyPos, std::string_view line) {
    file.WriteLine(KeyPos, line);
}

void WriteXMLElement(DataFileWriter& file, int& KeyPos, int indent, std::string_view tag, std::string_view value) {
    file.WriteElement(KeyPos, indent, tag, value);
}

void WriteXMLElement(DataFileWriter& file, int& KeyPos, int indent, std::string_view tag, int64_t value) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    WriteXMLElement(file, KeyPos, indent, tag, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void SplitXMLLine(std::string_view line, std::string& tag, std::string& value, int32_t& intValue) {
    tag.clear();
    value.clear();
    intValue = 0;
    std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line.substr(first, 2) == "<?") return;
    if (line.find('<') == std::string_view::npos) return;
    while (!line.empty() && IsTrimmed(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsTrimmed(line.back()))
        line.remove_suffix(1);
    std::size_t gt = line.find('>');
    if (gt != std::string_view::npos && gt > 1) tag.assign(line.substr(1, gt - 1));
    // Without a ">" the rest is the whole line, as the position of a missing ">" counts as 0.
    std::string_view rest = line.substr(gt == std::string_view::npos ? 0 : gt + 1, MaxValueChars + 1);
    std::size_t lt = rest.find('<');
    if (lt == std::string_view::npos) return;
    value.assign(rest.substr(0, lt));
    intValue = StrToIntSafe(value);
}

namespace {

template <typename LineSource>
void ReadXMLLineFrom(LineSource& file, int& KeyPos, std::string& tag, std::string& value, int32_t& intValue) {
    tag.clear();
    value.clear();
    intValue = 0;
    std::string_view physical;
    if (!file.NextLine(physical)) return;
    std::string& decoded = file.DecodedLine();
    DecodeFileLineInto(KeyPos, physical, decoded);
    SplitXMLLine(decoded, tag, value, intValue);
}

} // namespace

void ReadXMLLine(DataFileReader& file, int& KeyPos, std::string& tag, std::string& value, int32_t& intValue) {
    ReadXMLLineFrom(file, KeyPos, tag, value, intValue);
}

void ReadXMLLine(DataFileStream& file, int& KeyPos, std::string& tag, std::string& value, int32_t& intValue) {
    ReadXMLLineFrom(file, KeyPos, tag, value, intValue);
}

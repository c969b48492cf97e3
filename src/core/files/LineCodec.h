#pragma once
// The storage form shared by the race file, the settings file, the team-names file and the database update
// file: one element of an XML-like tree per line, scrambled with a 20-character key and spelled out in upper-case
// hex, each physical line ending in CR LF.
//
// KeyPos is the position (1..20) of the key character that scrambles the next character; the caller owns it
// and passes it to every call. A reader stays in step with the writer only while KeyPos advances over every
// character of every physical line, so every routine here advances it over the whole line, also where it
// returns less or reports an error.

#include "core/files/AtomicFile.h"
#include "core/files/DataFileUpdate.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

class RegistryStore;

constexpr int DataFileKeyLength = 20;

// What the format carries: a logical line of at most 5,000 characters, of which the reader returns at most
// 5,001 (10,001 hex digits), and a value of at most 998 characters.
constexpr std::size_t MaxLineChars = 5000;
constexpr std::size_t MaxDecodedChars = 5001;
constexpr std::size_t MaxValueChars = 998;

inline constexpr const char* XMLDeclaration = "<?xml version='1.0' ?>";

// The key shared by every installation and the results server. It is a setting: the registry value
// "Data File Key" replaces this default when it holds 20 printable characters.
extern const std::string DefaultDataFileKey;
inline constexpr const char* DataFileKeyValueName = "Data File Key";

const std::string& DataFileKey();
// False (and the key unchanged) unless key is 20 printable ASCII characters other than the blank.
bool SetDataFileKey(std::string_view key);
// Reads the registry value; a missing or unusable value leaves the default in force. False when the value was
// present but unusable or the store could not be read.
bool LoadDataFileKey(RegistryStore& store);

// A physical line holds something other than hex digits, or the file could not be read.
class DataFileError : public std::runtime_error {
public:
    explicit DataFileError(const std::string& what) : std::runtime_error(what) {}
};

// The symmetric scrambler: applying it twice from the same KeyPos gives s back. Advances KeyPos by s's length.
std::string ScrambleString(int& KeyPos, std::string_view s);
// Scrambles and spells out in hex, two digits per character.
std::string EncodeFileLine(int& KeyPos, std::string_view line);
// Hex back to characters, then unscrambled; at most MaxDecodedChars are returned, but KeyPos advances over
// every character of the line. A pair that is not hex throws DataFileError after KeyPos has advanced.
std::string DecodeFileLine(int& KeyPos, std::string_view hexLine);
// DecodeFileLine into Out, whose room is kept from line to line.
void DecodeFileLineInto(int& KeyPos, std::string_view hexLine, std::string& Out);

// The value as the reader gives it back: cut at its first "<" and to MaxValueChars. Every element the writers
// put out goes through this, so a file never holds a line that reads back as something else.
std::string_view FileValue(std::string_view value);
// Blanks, "<Tag>", the value through FileValue and "</Tag>".
std::string ElementLine(int indent, std::string_view tag, std::string_view value);

// The data file being written: lines collect in memory and reach the disk in one atomic replace.
class DataFileWriter {
public:
    // Encodes line (cut to MaxLineChars) and appends it with CR LF.
    void WriteLine(int& KeyPos, std::string_view line);
    // Writes ElementLine(indent, tag, value).
    void WriteElement(int& KeyPos, int indent, std::string_view tag, std::string_view value);
    const std::string& Bytes() const { return bytes_; }
    // Empty again, keeping the room taken, for the next file of about this size; no longer streamed.
    void Clear() {
        bytes_.clear();
        StreamTo(nullptr);
    }
    // The bytes written; the writer is empty afterwards.
    std::string TakeBytes() { return std::move(bytes_); }
    // From now on every StreamPiece bytes written are handed to update as they are made; nullptr stops it.
    void StreamTo(DataFileUpdate* update) {
        update_ = update;
        streamed_ = bytes_.size();
    }
    static constexpr std::size_t StreamPiece = 1 << 18;
    // WriteDataFile: the file on disk is either the old one or the whole new one.
    void SaveTo(const std::filesystem::path& path) const;

private:
    void Stream() {
        if (update_ && bytes_.size() - streamed_ >= StreamPiece) {
            update_->Made(bytes_);
            streamed_ = bytes_.size();
        }
    }

    std::string bytes_;
    std::string scratch_; // the element line being written
    DataFileUpdate* update_ = nullptr;
    std::size_t streamed_ = 0;
};

// The data file being read, whole in memory. Lines end at LF, an optional CR before it is dropped.
class DataFileReader {
public:
    explicit DataFileReader(std::string bytes) : bytes_(std::move(bytes)) {}
    // Throws DataFileError with the system's reason when the file cannot be read.
    static DataFileReader FromFile(const std::filesystem::path& path);
    bool Eof() const { return pos_ >= bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }
    // Empty again, keeping the room taken, for the next file of about this size.
    void Clear() { bytes_.clear(); }
    // The bytes written; the writer is empty afterwards.
    std::string TakeBytes() { return std::move(bytes_); }
    // The next physical line without its line break; false at the end.
    bool NextLine(std::string_view& line);
    // Physical lines taken so far.
    int LineNumber() const { return line_; }
    // Room for the line being decoded, kept from line to line.
    std::string& DecodedLine() { return decoded_; }

private:
    std::string bytes_;
    std::string decoded_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

// A data file read piece by piece from the disk, for files too large to hold whole: a complete database update
// is hundreds of megabytes. Lines end as DataFileReader's do; memory stays at one piece and the longest line.
class DataFileStream {
public:
    // Throws DataFileError with the system's reason when the file cannot be opened.
    explicit DataFileStream(const std::filesystem::path& path);
    // Throws DataFileError when the file cannot be read on.
    bool Eof();
    // The next physical line without its line break, valid until the next call; false at the end. Throws
    // DataFileError when the file cannot be read on.
    bool NextLine(std::string_view& line);
    int LineNumber() const { return line_; }
    // Room for the line being decoded, kept from line to line.
    std::string& DecodedLine() { return decoded_; }

private:
    // Reads the next piece after what is left unread; false when the file has no more.
    bool Fill();

    std::filesystem::path path_;
    std::ifstream in_;
    std::string buffer_;
    std::string decoded_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

// Replaces the file atomically with bytes, unless it holds them already: the autosave writes the same files
// every minute, and an unchanged file need not reach the disk again. Throws FileWriteError.
void WriteDataFile(const std::filesystem::path& path, std::string_view bytes);

void WriteXMLLine(DataFileWriter& file, int& KeyPos, std::string_view line);
// Writes ElementLine(indent, tag, value).
void WriteXMLElement(DataFileWriter& file, int& KeyPos, int indent, std::string_view tag, std::string_view value);
void WriteXMLElement(DataFileWriter& file, int& KeyPos, int indent, std::string_view tag, int64_t value);

// Reads and decodes the next physical line and splits it into tag, value and the value as an integer
// (StrToIntSafe). The declaration and blank lines give empty results, a closing tag on its own gives its name
// with the slash ("/Comp"). At the end of the file all three are empty. A line that does not decode throws
// DataFileError; the reader and KeyPos are then past that line, so reading can go on with the next.
void ReadXMLLine(DataFileReader& file, int& KeyPos, std::string& tag, std::string& value, int32_t& intValue);

void ReadXMLLine(DataFileStream& file, int& KeyPos, std::string& tag, std::string& value, int32_t& intValue);

// Splits a decoded logical line as ReadXMLLine does.
void SplitXMLLine(std::string_view line, std::string& tag, std::string& value, int32_t& intValue);

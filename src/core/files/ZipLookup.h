#pragma once
// City and state of a five-digit US zip code, from the sorted record file "ZipCodes.dat" of the data folder.
// Each look-up opens the file, binary-searches it and closes it; the file is only read.

#include <cstdint>
#include <string>

// The folder of the zip-code file; start-up sets it to the data folder.
extern std::string ZipPath;

constexpr std::size_t ZipRecordSize = 36;

// One 36-byte record: the zip as a 32-bit little-endian number, then the state (length byte and up to 2
// characters) and the city (length byte and up to 28 characters).
struct ZipRecType {
    int32_t Zip = 0;
    std::string State;
    std::string City;
};

// The record of 36 bytes at data.
ZipRecType DecodeZipRecord(const char* data);
// The 36 bytes of a record; longer texts are cut to their capacity.
std::string EncodeZipRecord(const ZipRecType& rec);

// True with City and State filled when Zip (exactly 5 characters) is in the file; otherwise false and both are
// left as they were. A missing or unreadable file finds nothing.
bool LookupZip(const std::string& Zip, std::string& City, std::string& State);

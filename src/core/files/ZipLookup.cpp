/*
 * Finds a zip code's city and state by binary search over fixed 36-byte records, reading one
 * record per step instead of loading the file. The search relies on the records being in ascending
 * numeric order of zip. Decoding and encoding share the offsets below, so both must change
 * together with the record size.
 */
#include "core/files/ZipLookup.h"

#include <filesystem>
#include <fstream>

std::string ZipPath;

namespace {

// The zip fills bytes 0 to 3; the state has its length at 4 and text at 5 to 6; the city has its
// length at 7 and text at 8 to 35.
constexpr std::size_t StateOffset = 4;
constexpr std::size_t StateCapacity = 2;
constexpr std::size_t CityOffset = 7;
constexpr std::size_t CityCapacity = 28;

// A length byte beyond the field's capacity (a damaged record) is held to the capacity.
std::string ShortString(const char* field, std::size_t capacity) {
    std::size_t length = static_cast<unsigned char>(field[0]);
    return std::string(field + 1, length < capacity ? length : capacity);
}

void PutShortString(std::string& out, std::size_t offset, const std::string& text, std::size_t capacity) {
    std::size_t length = text.size() < capacity ? text.size() : capacity;
    // As many bytes are replaced as are put in, so the record keeps its size and later offsets
    // stay valid.
    out[offset] = static_cast<char>(length);
    out.replace(offset + 1, length, text, 0, length);
}

// The zip as a number: digits with an optional leading "-"; anything else (a blank too) is 0, so a zip that is
// not a number is searched as 0 and not found.
int32_t ZipKey(const std::string& zip) {
    std::size_t first = !zip.empty() && zip[0] == '-' ? 1 : 0;
    if (first == zip.size()) return 0;
    int32_t value = 0;
    for (std::size_t i = first; i < zip.size(); ++i) {
        if (zip[i] < '0' || zip[i] > '9') return 0;
        // Leading zeros vanish: "02134" becomes 2134. LookupZip admits only 5 characters, so its
        // values cannot overflow.
        value = value * 10 + (zip[i] - '0');
    }
    return first ? -value : value;
}

} // namespace

ZipRecType DecodeZipRecord(const char* data) {
    ZipRecType rec;
    uint32_t zip = 0;
    // Starts with the highest byte: 39 30 00 00 (hex) gives 0x3039, which is 12345.
    for (int i = 3; i >= 0; --i)
        zip = zip << 8 | static_cast<unsigned char>(data[i]);
    rec.Zip = static_cast<int32_t>(zip);
    rec.State = ShortString(data + StateOffset, StateCapacity);
    rec.City = ShortString(data + CityOffset, CityCapacity);
    return rec;
}

std::string EncodeZipRecord(const ZipRecType& rec) {
    std::string out(ZipRecordSize, '\0');
    auto zip = static_cast<uint32_t>(rec.Zip);
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>(zip >> (8 * i) & 0xFF);
    PutShortString(out, StateOffset, rec.State, StateCapacity);
    PutShortString(out, CityOffset, rec.City, CityCapacity);
    return out;
}

bool LookupZip(const std::string& Zip, std::string& City, std::string& State) {
    std::filesystem::path file = std::filesystem::path(ZipPath) / "ZipCodes.dat";
    if (Zip.size() != 5) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<int64_t>(in.tellg());
    if (size < 0) return false;
    const int32_t key = ZipKey(Zip);
    int64_t low = 0;
    // The division drops an incomplete record at the end; an empty file gives -1 and the loop
    // never runs.
    int64_t high = size / static_cast<int64_t>(ZipRecordSize) - 1;
    char record[ZipRecordSize];
    while (low <= high) {
        // With 10 records the first probe is record 4, at byte 144.
        int64_t mid = (low + high) / 2;
        in.seekg(mid * static_cast<int64_t>(ZipRecordSize));
        if (!in.read(record, ZipRecordSize)) return false;
        ZipRecType rec = DecodeZipRecord(record);
        if (key < rec.Zip) {
            high = mid - 1;
        } else if (key > rec.Zip) {
            low = mid + 1;
        } else {
            State = rec.State;
            City = rec.City;
            return true;
        }
    }
    return false;
}

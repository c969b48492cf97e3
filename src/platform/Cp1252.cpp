/*
 * Converts text one character at a time, with the High table serving both directions for bytes
 * 0x80 to 0x9F; file names bypass it and go through QFile's encoding. Any byte string survives the
 * trip to Unicode and back unchanged.
 */
#include "platform/Cp1252.h"

#include <QFile>

#include <array>

namespace {

// Code points of 0x80..0x9F; 0 marks the five codes Windows-1252 leaves undefined (kept as C1 controls).
constexpr std::array<char16_t, 32> High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) {
        char16_t u = High[c - 0x80];
        return u ? u : c;
    }
    return c;
}

// Codes equal to their byte return at once and the rest are searched for in High: U+20AC matches
// entry 0 and gives 0x80, U+0081 matches the empty entry 1 and gives 0x81.
char FromUnicode(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (std::size_t i = 0; i < High.size(); ++i) {
        char16_t mapped = High[i] ? High[i] : static_cast<char16_t>(0x80 + i);
        if (mapped == u) return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString FromCp1252(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text)
        out.append(QChar(ToUnicode(c)));
    return out;
}

std::string ToCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works on UTF-16 units, so a character above U+FFFF becomes two question marks.
    for (QChar c : text)
        out.push_back(FromUnicode(c.unicode()));
    return out;
}

QString FromFileName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToFileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

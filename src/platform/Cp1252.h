#pragma once
// The one conversion between the core's text and Qt's Unicode text. Only the platform and window layers call
// it, at their edge. Text is Windows-1252; file names (and the registry values that hold them) keep the
// system's file-name encoding, in which the core holds paths.

#include <QString>
#include <string>

QString FromCp1252(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToCp1252(const QString& text);

QString FromFileName(const std::string& path);
std::string ToFileName(const QString& path);

// The short forms the windows use for their many conversions.
inline QString Q(const std::string& text) {
    return FromCp1252(text);
}
inline std::string S(const QString& text) {
    return ToCp1252(text);
}

#pragma once
// The one conversion between the core's Windows-1252 text and Qt's Unicode text. Only the platform and
// window layers call it, at their edge.

#include <QString>
#include <string>

QString FromCp1252(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToCp1252(const QString& text);

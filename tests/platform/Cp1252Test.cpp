/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesTheTripThroughUnicode) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(Cp1252, MapsTheHighCodesToTheirCharacters) {
    EXPECT_EQ(FromCp1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(FromCp1252("Jos\xE9"), QStringLiteral("Jos\u00E9"));
    EXPECT_EQ(ToCp1252(QStringLiteral("\u2014")), "\x97");
    // The code page has no place for this character, so a question mark takes its place.
    EXPECT_EQ(ToCp1252(QStringLiteral("\u4E2D")), "?");
}

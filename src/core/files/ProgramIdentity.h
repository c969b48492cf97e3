#pragma once
// The program's fixed identity: name, season, version and maker.

inline constexpr const char* ProgramName = "Velmora";
inline constexpr const char* ProgramVersion = "1.01";
// The season names the archive folder, the team-names file and the racer database, and stands in the caption.
inline constexpr const char* SeasonFirstYear = "2015";
inline constexpr const char* SeasonSecondYear = "16";

inline constexpr const char* ProductTitle = "Velmora 2015/16";
inline constexpr const char* VersionLine = "Version 1.01 rev 1";
inline constexpr const char* MakerLine = "Velmora by: Halvexa";
inline constexpr const char* BuildDate = __DATE__;
inline constexpr const char* ProductSite = "https://www.velmora.example/";
inline constexpr const char* MakerSite = "https://www.halvexa.example/";

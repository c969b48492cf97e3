#pragma once
// Plain routines that turn times, scaled integers and numbers into fixed-width text for grids, reports,
// scoreboards and files, and read typed times and results back. Reports are fixed-width text, so the
// width of every result and the side a too-long text is cut on are part of each routine's promise.
// Text is Windows-1252 bytes; "blank" is the byte 0x20 only.

#include <cstdint>
#include <functional>
#include <string>

// ---- Text and padding ----

// Upper case of the letters a..z only; other bytes are kept.
char UpCase(char C);
std::string UpperCase(const std::string& S);
// Equal but for the case of the letters a-z (how bibs are told apart).
bool EqualNoCase(const std::string& A, const std::string& B);
std::string TrimBlanks(const std::string& S);
// S without its control characters (the bytes below a blank, and DEL), as every name and text is taken in.
std::string WithoutControls(const std::string& S);
// True when every character of TrimBlanks(S) is a digit; also for an empty or all-blank text.
bool IsAllDigits(const std::string& S);
// The value of a plain (optionally negative) decimal number, 0 for anything else; never throws.
int32_t StrToIntSafe(const std::string& S);
// Both keep the first Width characters of a longer text.
std::string PadRight(const std::string& S, int Width);
std::string PadLeft(const std::string& S, int Width);
std::string CenterText(const std::string& S, int Width);
std::string Spaces(int N);
// Count is clamped to 0..200.
std::string RepeatChar(char Ch, int Count);
// Width 0: no padding and no cut; else a longer text keeps its first Width characters.
std::string IntToStrRight(int32_t Value, int Width);
std::string IntToStrRightBlank(int32_t Value, int Width);
std::string IntToStrZero(int32_t Value, int Width);
// 10^N for N >= 0; throws std::overflow_error past what an int32_t holds.
int32_t Power10(int N);
// Value / 10^Decimals with exactly Decimals digits; a text wider than Width becomes Width asterisks.
std::string FormatScaled(int32_t Value, int Width, int Decimals);
std::string FormatScaledBlank(int32_t Value, int Width, int Decimals);
std::string Plural(const std::string& Word, int Count);
std::string CapitalizeWords(const std::string& S);
std::string BoolToTF(bool B);
std::string BoolToYN(bool B);
// "1st", "2nd", "3rd", "4th", "11th", ...; '' for an empty text.
std::string OrdinalText(const std::string& S);
// English name of a two-letter country code; unknown codes give "United States of America".
std::string CountryName(const std::string& Code);

// ---- Times (whole milliseconds) ----

// The computer's time of day in ms since midnight.
int32_t TimeOfDayMs();
// 0 gives Width blanks; a longer text keeps its last Width characters (the fraction survives).
std::string FormatTime(int32_t Ms, int Width, int Decimals);
std::string FormatSecondsHundredths(int32_t Ms, int Width);
// Reads a typed time (hh:mm:ss.hh, hhmmsshh or a subset) and normalises Text. Warns the operator and
// returns false for bad input.
bool ParseTimeText(std::string& Text, int32_t& Ms);
// S becomes "DSQ", "DNF", a number of milliseconds as text, or ''.
void NormalizeResult(std::string& S);
// Decimal text to hundredths (handicaps) and thousandths (the race-of-champions handicap); 0 for text
// out of range.
int32_t ParseHundredths(const std::string& S);
int32_t ParseThousandths(const std::string& S);
// Season age: everyone born in one calendar year has the same age from July to June. 0 = unknown.
int32_t RaceAge(int32_t BirthDate, int32_t RaceDate);

// ---- Dialogs ----

// The average width of the 52 letters A..Z, a..z as TextWidth measures them (integer division).
int AverageCharWidth(const std::function<int(const std::string&)>& TextWidth);

// A time stamp: short date, a blank and the long time ('12/20/2015 2:05:09 PM').
std::string FooterDateTime(int32_t Date, int32_t TimeOfDayMs);

#pragma once
// The texts that travel to the live-results service: the race header, competitors, results, deletions and who
// is on course, each a chain of "|key=value" fields after its kind, with every value escaped the way the
// service decodes it; and the race's queue of operator messages and attached report lines.

#include "core/race/Race.h"
#include "core/timing/TimingScreenSeams.h"

#include <cstdint>
#include <string>
#include <vector>

class TimingGrid;

// Where the service is and how it acknowledges: a request number n is acknowledged with
// n * AckFactor + AckOffset (the same derivation for the sender's numbers and the queue's tokens).
struct LiveResultsSiteType {
    std::string BaseAddress = "https://live.velmora.com"; // "http://" or "https://" and the host
    std::string ServiceName = "Velmora Live";
    int TimeoutMs = 10000;
    int32_t AckFactor = 7;
    int32_t AckOffset = 13;
    // The longest record the service takes; one longer than the batch limit goes in a request of its own.
    std::size_t MaxRecordChars = 1500;
};
extern LiveResultsSiteType LiveResultsSite;

int32_t LTAcknowledgement(int32_t Number);

// Appends five random characters 'A'..'z', with '{' in place of '\'.
void RandomLTID(std::string& S);

// Blanks become "+", "'" becomes "`", "|", "~" and "#" go, "&" becomes "and"; then every character outside
// letters, digits and ! $ % ( ) * + , - . / = [ \ ] ^ _ ` @ becomes "{" + its code + "}".
std::string LTEscape(const std::string& S);
// The text trimmed of blanks, then escaped.
std::string LTText(const std::string& S);

// "|" + Key + "=" + Value, or '' for an empty value (0 for the number).
std::string LTField(const std::string& Key, const std::string& Value);
std::string LTIntField(const std::string& Key, int32_t Value);

// The fields of the header record that the race record does not hold: the installation's identity, the
// header page's race fields and the settings' course names and logo.
struct LTHeaderSource {
    std::string SkiAreaName;
    int32_t SkiAreaNumber = 0;
    int32_t SystemNumber = 0;
    int32_t RaceDate = 0; // yyyymmdd
    std::string RaceDescription;
    std::string Weather;
    std::string RaceComments;
    std::string Course1Name;
    std::string Course2Name;
    std::string Logo;
};

// The fields as the race's header page, the installation's identity and the settings hold them now.
LTHeaderSource LTHeaderSourceOf(const RaceType& race);

// Pacesetter name, handicap, pacesetter time and par time of a course, joined with "$" ('$$$' for none).
std::string LTPacesetterText(const HeaderType& Header, int Course);

std::string LTHeaderRecord(const RaceType& race, const LTHeaderSource& Source);
// The competitor builders give a competitor without a live-results id his id first.
std::string LTCompRecord(CompType& Comp);
// The newest ten runs with result, handicap and medal; the best run is marked "=Y".
std::string LTResultRecord(RaceType& race, CompType& Comp, const std::string& Course1Name,
                           const std::string& Course2Name);
std::string LTDeletionRecord(const HeaderType& Header);

// The on-course lists of the timing screen that is showing: the single-course list (running time in column 7)
// or the dual-course left and right lists (running time in column 4); none when no screen shows.
struct LTOnCourseLists {
    const TimingGrid* Single = nullptr;
    const TimingGrid* Left = nullptr;
    const TimingGrid* Right = nullptr;
};
// Text is the record; Content, the competitor ids without their times, tells whether it changed.
void LTOnCourseRecord(RaceType& race, const LTOnCourseLists& Lists, const std::string& Course1Name,
                      const std::string& Course2Name, std::string& Content, std::string& Text);

// The records of a competitor of the race as the sender would build them now, with the settings' course
// names: the timing screens and the competitor editor compare them with what was sent.
class RaceLiveResultsMarks : public LiveResultsMarks {
public:
    explicit RaceLiveResultsMarks(RaceType& race) : race_(race) {}
    std::string LTResultRecord(const CompType& comp) override;
    std::string LTCompRecord(const CompType& comp) override;

private:
    RaceType& race_;
};

/*
 * Builds the page of text that explains a high-school league's scoring rules. LeagueRulesFor looks
 * the chosen league up in a table that is filled on first use, each entry put together by League
 * from a caption, opening lines and rules; a choice without an entry gets a general text instead.
 * The sentences are for reading only: nothing here calculates with the numbers in them, so a
 * change of wording changes no score.
 */
#include "core/program/LeagueRules.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Shared by five of the leagues. Connecticut has its own longer wording, because it also explains
// the 'Miscellaneous 1' field, so a change here has to be repeated there.
const char* const SkiClubTeamLine = "'Ski Club Team' should be used for the High School Team name or abbreviation.";
// Ends in a colon that leads into the rules, so it has to be the last opening line of a league.
// Colorado words this itself because it has two additional reports.
const char* const ReportLine = "There is an additional report in the 'Print Menu' under 'Team Results' called 'by "
                               "High School Team'. This report is generated using the following rules:";

// The rule number is part of the text, so this constant fits only as the second rule of a league;
// Colorado, Michigan and Minnesota use it.
const char* const C2 = "2. Combined times are taken as the first 2 results, regardless of course, to determine "
                       "his/her time for the race";
// Fits only as the fourth rule, again for Colorado, Michigan and Minnesota.
const char* const C4 = "4. For a tie of times for a position the positions will be averaged and given to both/all";
// Used by Michigan and Minnesota. Colorado combines the best three finishers, and says so in its
// sixth rule.
const char* const I5 = "5. Team scores are computed by combining best four finishers";

// The opening lines of a league, then an empty line before each rule.
LeagueRulesText League(const std::string& caption, std::initializer_list<const char*> opening,
                       std::initializer_list<const char*> rules) {
    // The caption is kept apart from the lines, which start out empty and are filled in reading
    // order.
    LeagueRulesText text{caption, {}};
    for (const char* line : opening)
        text.Lines.emplace_back(line);
    // The empty line comes before the rule, not after it, so the text never ends in a blank line
    // because of a rule. Michigan's 6 opening lines and 6 rules give 6 + 2 * 6 = 18 lines; with no
    // rules only the opening remains.
    for (const char* rule : rules) {
        text.Lines.emplace_back();
        text.Lines.emplace_back(rule);
    }
    return text;
}

// The rules of each league, by its name in the high-school choice.
const std::vector<std::pair<std::string, LeagueRulesText>>& LeagueTable() {
    // Static, so the table is built once, on the first call, and outlives the reference handed
    // out. The names have to match the items of HighSchoolChoices letter for letter: if a choice
    // is renamed there but not here, its league falls back to the general text without any error.
    // A new league likewise needs an entry in both places.
    static const std::vector<std::pair<std::string, LeagueRulesText>> table{
        {"Colorado",
         League(
             "High School Rules - Colorado",
             {"", "COLORADO HIGH SCHOOL SCORING", "", SkiClubTeamLine,
              "If this is a qualifying race use 'Miscellaneous' field for seed. Any competitor with a number greater "
              "than 6 in this field will not score team points for their team.",
              "Use the Country field for 'Meister' (if needed).", "",
              "There are two additional reports in the 'Print Menu' under 'Team Results'. The main one is called 'by "
              "High School Team'. In addition to this is another report called 'CO High School Points' which simply "
              "lists competitors in time order for verifying how points are awarded.",
              "These reports are generated using the following rules:"},
             {"1. Team scores are based on total of best 3 scores", C2,
              "3. The best time is awarded 60 points, 2nd 59 points etc. Racers must finish both runs to receive "
              "points",
              C4,
              "5. Once points are assigned for 3 members of a Team, additional members of the team are not assigned "
              "points",
              "6. Team scores are computed by combining points for best three finishers",
              "7. If the total points are the same for more than one team, that position is a tie"})},
        {"Maine",
         League(
             "High School Rules - Maine", {"", "MAINE HIGH SCHOOL SCORING", "", SkiClubTeamLine, "", ReportLine},
             {"1. Four racers score and Two displace.",
              "2. The winner of the race receives 1 point, 2nd place gets 2 points, etc.",
              "3. Maine does not give half points for ties.  Ties receive the same points and the next person would "
              "skip a point.",
              "4. If any team has less than four finishers in a race (for whatever reason) each non-finisher will be "
              "given a score equal to the number of racers (after displacement) plus 1.  Example:  4 teams are in a "
              "race, 3 of the teams have 10 skiers each and one team has 3 skiers.  After displacement with the top 6 "
              "from each school there would be 21 official finishers.  The team with only 3 skiers would receive a "
              "score of 22 for their four racer (21 finishers plus 1)."})},
        {"Michigan",
         League("High School Rules - Michigan",
                {"", "MICHIGAN HIGH SCHOOL SCORING", "", SkiClubTeamLine, "", ReportLine},
                {"1. Team scores are based on total of best 4 scores", C2,
                 "3. The best time (in sex) is awarded 1 point, 2nd 2 points etc.  DQ/DNS or DNF are given 1+ "
                 "number of entrants",
                 C4, I5, "6. The fifth place finisher's score is used to break a tie"})},
        {"Minnesota",
         League("High School Rules - Minnesota",
                {"", "MINNESOTA HIGH SCHOOL SCORING", "", SkiClubTeamLine, "", ReportLine},
                {"1. Team scores are based on total of best 4 scores.", C2,
                 "3. The best time in a sex is given points equal to the number of competitors (in that sex), "
                 "next time gets one less etc.",
                 C4, I5, "6. 5th and then 6th place finisher's scores used to break a tie"})},
        {"New Hampshire",
         League("High School Rules - New Hampshire",
                {"", "NEW HAMPSHIRE HIGH SCHOOL SCORING", "", SkiClubTeamLine, "", ReportLine},
                {"1. The four fastest racers score points for their team.",
                 "2. Points start with 100 for 1st 99 2nd, 98 3rd, etc.",
                 "3. The fifth place racer for a team does not take the points. The next racer from the next "
                 "team, providing the racer is one of the top four for the team, earns the next points."})},
        {"Connecticut",
         League("High School Rules - Connecticut",
                {"", "CONNECTICUT INTERSCHOLASTIC SKI LEAGUE", "",
                 "'Ski Club Team' should be used for the High School Team name or abbreviation. The "
                 "'Miscellaneous 1' field should be used with a 'V' for Varsity and a 'JV' for Junior Varsity.",
                 "", ReportLine},
                {"1. The fastest six Varsity racers' combined times (first 2 results regardless of course) in "
                 "each team will contribute to a team total time.",
                 "2. The fastest four Junior Varsity racers' combined times in each team will contribute to a JV "
                 "team total time.",
                 "3. If a team has less than the 6/4 competitors with a combined time they will not be ranked."})},
    };
    return table;
}

} // namespace

// The name must match exactly, with case and blanks counting: "Maine" finds its rules, while
// "maine", an empty text and "Not a High School Race" get the general text. The result is a copy,
// so a caller may change it without touching the table.
LeagueRulesText LeagueRulesFor(const std::string& leagueText) {
    for (const auto& [name, rules] : LeagueTable())
        if (name == leagueText) return rules;
    // Any other choice: the general text.
    return League("High School Rules",
                  {"", "A High School scoring system wasn't selected!", "",
                   "If a scoring system were selected this page would explain how the race needs to be set up and the "
                   "rules used in scoring the race.",
                   "",
                   "A report is then available under the Team Scoring option in the Print menu for High School "
                   "Team Results."},
                  {});
}

/*
 * Turns a station's tagged text into actions on the race and sends framed answers back through the
 * sink. ProcessRemoteMessage takes lines off one string_view and hands each to Request; the two
 * block requests get that same view by reference and read on to their own closing tag, so the
 * outer loop resumes behind the block. Competitor edits are written straight into the host's race,
 * and the host is told afterwards. The message builders return complete frames and send nothing
 * themselves. Competitor numbers start at 1, so 0 stands for "none" throughout.
 */
#include "core/exchange/RemoteProtocol.h"

#include "core/exchange/ReportLines.h"
#include "core/files/Defaults.h"
#include "core/files/RemoteStations.h"
#include "core/race/Places.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Clock.h"
#include "core/timing/SingleCourseActions.h"

namespace {

// Blanks and control characters around a line go, as a station may end its lines with CR LF.
std::string_view TrimControls(std::string_view s) {
    // The casts to unsigned char matter: where char is signed, bytes from 128 up would be
    // negative, compare as below a blank and be trimmed away with the control characters.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string TwoDigits(int32_t n) {
    // Only the last two digits count, so a full year works as well: 2005 becomes 5 and gives "05".
    n %= 100;
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

bool Blank(const std::string& s) {
    return TrimBlanks(s).empty();
}

void AddIfSet(std::vector<std::string>& lines, const std::string& tag, const std::string& value) {
    // A value of blanks only adds no line at all. Fields a message carries even when empty call
    // Element directly instead.
    if (!Blank(value)) lines.push_back(Element(tag, value));
}

std::string Letter(char c) {
    // An unset letter is stored as 0; it becomes an empty text so that no NUL byte gets into a
    // message.
    return c == 0 ? std::string() : std::string(1, c);
}

// The first competitor 1..NumComps whose bib is exactly Bib; 0 when none.
int ExactBib(const RaceType& race, const std::string& bib) {
    // The bib is compared as it stands, upper and lower case being different, and the min keeps
    // the scan within MaxComps.
    for (int i = 1; i <= std::min(race.NumComps, MaxComps); ++i)
        if (race.Comps[i].Bib.str() == bib) return i;
    return 0;
}

// A competitor of the race proper (not a forerunner's or pacesetter's slot) that has the bib, as
// FindCompByBib compares bibs; 0 when none.
int RegularCompByBib(const RaceType& race, const std::string& bib) {
    int index = 0;
    // FindCompByBib may answer with a slot above NumComps; the last test turns such a find into
    // "none".
    if (IsTempBib(bib) || !FindCompByBib(race, bib, index) || index > race.NumComps) return 0;
    return index;
}

bool OnCourse(RaceType& race, const CompType& c) {
    bool on = false;
    // The results are or-ed together, so one run on course is enough whatever the runs visited
    // after it say.
    ForEachRun(race, c, [&](const RunType& run) { on = on || run.Status == RunOnCourse; });
    return on;
}

// "3/7/5": every part without leading zeros.
std::string BareDate(int32_t date) {
    // The date is yyyymmdd: 20050307 / 100 % 100 gives 3, % 100 gives 7, and 2005 % 100 gives 5.
    return std::to_string(date / 100 % 100) + "/" + std::to_string(date % 100) + "/" +
           std::to_string(date / 10000 % 100);
}

std::string TimeText(int32_t ms, int width) {
    return TrimBlanks(FormatTime(ms, width, 2));
}

void AddCompBlock(RemoteStationHost& host, std::vector<std::string>& lines, int index) {
    RaceType& race = host.StationRace();
    const CompType& c = race.Comps[index];
    lines.push_back("<C>");
    lines.push_back(Element("B", c.Bib));
    lines.push_back(Element("N", CompDisplayName(c)));
    AddIfSet(lines, "H", CompHomeTown(c));
    AddIfSet(lines, "Z", c.Zip);
    if (c.Birthdate != 0) lines.push_back(Element("D", ShortDate(c.Birthdate)));
    if (c.Age != 0) lines.push_back(Element("A", std::to_string(c.Age)));
    lines.push_back(Element("S", Letter(c.Sex)));
    const int runs = TotalRuns(race, c);
    if (runs != 0) lines.push_back(Element("R", std::to_string(runs)));
    const BestRunType best = BestOf(race, c);
    // A best time of 0 means there is no result yet, so the time, handicap and medal lines are
    // left out together.
    if (best.Time != 0) {
        lines.push_back(Element("Bs", TimeText(best.Time, 12) + " " + CourseName(best.Course) + " Crs"));
        lines.push_back(Element("Hc", FormatHandicap(best.Handicap, Defaults.HandicapAccuracy)));
        lines.push_back(Element("M", MedalName(best.Medal)));
        // These letters leave no next medal to work towards: either there is no medal (0 or
        // blank), or it is one of the two for which no improvement is shown. The "I" line is then
        // omitted.
        const bool topOrNone = best.Medal == 0 || best.Medal == ' ' || best.Medal == 'P' || best.Medal == 'D';
        if (c.Age != 0 && !topOrNone) {
            char next = ' ';
            // ImprovementNeeded also fills next, so it has to run before MedalName(next) is used.
            // It works from an age, which is why competitors without one never get here.
            const int32_t needed = ImprovementNeeded(race, best.Time, race.Header.ParTime[best.Course], c.Age, c.Sex,
                                                     c.Discipline, best.Medal, next, CourseGS_SL(race, best.Course));
            lines.push_back(Element("I", "-" + TimeText(needed, 10) + " for " + MedalName(next)));
        }
    }
    AddIfSet(lines, "T", host.ExtraColumnText(index));
    lines.push_back("</C>");
}

void AddRunBlocks(RaceType& race, const CompType& c, std::vector<std::string>& lines) {
    int number = 0;
    ForEachRun(race, c, [&](const RunType& run) {
        lines.push_back("<T>");
        // Numbers follow the order in which ForEachRun visits the runs. Runs without a time are
        // counted too, so a DNF as second run makes the next one number 3.
        lines.push_back(Element("R", std::to_string(++number)));
        lines.push_back(Element("C", std::to_string(run.Course)));
        // A run that was not finished or was disqualified sends the word in place of its time, and
        // no handicap or medal lines.
        if (run.Status == RunDNF || run.Status == RunDSQ) {
            lines.push_back(Element("T", run.Status == RunDNF ? "DNF" : "DSQ"));
        } else {
            const int32_t time = RunElapsedTime(run);
            lines.push_back(Element("T", TimeText(time, 10)));
            // Every course number other than 2 is rated as course 1, which keeps the index into
            // ParTime at 1 or 2. The "C" line above still sends the run's own number.
            const int course = run.Course == 2 ? 2 : 1;
            // Without a par time there is nothing to measure a handicap against, so the medal and
            // improvement lines are left out as well.
            if (race.Header.ParTime[course] == 0) {
                lines.push_back(Element("H", "no par"));
            } else {
                // The handicap is taken from the time cut to hundredths: 61237 ms becomes 61230.
                // The improvement below is worked out from the uncut time.
                const int32_t handicap = HandicapFromTime(race, course, time / 10 * 10);
                lines.push_back(Element("H", FormatHandicap(handicap, Defaults.HandicapAccuracy)));
                if (c.Age > 0) {
                    std::string medal;
                    const int gs = CourseGS_SL(race, course);
                    MedalForHandicap(handicap, c.Age, c.Sex, c.Discipline, gs, medal);
                    lines.push_back(Element("M", medal));
                    const char letter = MedalLetterForHandicap(handicap, c.Age, c.Sex, c.Discipline, gs);
                    char next = ' ';
                    const int32_t needed = ImprovementNeeded(race, time, race.Header.ParTime[course], c.Age, c.Sex,
                                                             c.Discipline, letter, next, gs);
                    // next keeps its blank when no further medal is named; the line is sent only
                    // for a real gap to a named medal.
                    if (needed > 0 && next != ' ')
                        lines.push_back(Element("I", "-" + TimeText(needed, 10) + " for " + MedalName(next)));
                }
            }
        }
        lines.push_back("</T>");
    });
}

// One "EditComp" block: the competitor it changes, and whether the block may still change him.
class EditCompBlock {
public:
    // race_ refers to the host's own race, not to a copy, so each accepted line takes effect at
    // once and the race must outlive the block.
    EditCompBlock(RemoteStationHost& host, RemoteAnswerSink& sink, int station, int connection)
        : host_(host), race_(host.StationRace()), sink_(sink), station_(station), connection_(connection) {}

    bool Changed() const { return changed_; }

    // The order of lines matters. OBib and OFirst are only stored, and OLast, coming last,
    // triggers the choice of the competitor. Field lines count only once OLast or B has chosen
    // one; before that, and after a refusal, they are dropped.
    void Line(const TagLine& line) {
        const std::string& tag = line.Tag;
        if (tag == "OBib") {
            oldBib_ = line.Value;
        } else if (tag == "OFirst") {
            oldFirst_ = line.Value;
        } else if (tag == "OLast") {
            oldLast_ = line.Value;
            ChooseFetched();
        } else if (tag == "B") {
            Bib(line.Value);
        } else if (tag == "RequestCompList") {
            // The list is sent at this point of the block, so it shows the edits applied so far.
            // It is answered even after a refusal.
            for (const std::string& m : CompListMessages(host_))
                sink_.SendToRemote(station_, m, connection_);
        } else if (comp_ != 0 && !refused_) {
            // Field stands first on purpose: with changed_ in front, the || would skip the call
            // after the first change and the remaining fields would not be stored.
            changed_ = Field(race_.Comps[comp_], line) || changed_;
        }
    }

private:
    void Refuse(const std::string& why) {
        // refused_ is not reset within the block, so the lines that follow can neither choose a
        // competitor nor change one, and the station gets a single reason.
        refused_ = true;
        comp_ = 0;
        sink_.SendToRemote(station_, RemoteMessageFrame(why), connection_);
    }

    // The station names the competitor as it fetched him; an edit of one who changed since is refused.
    void ChooseFetched() {
        // With all three old values blank the station has fetched nobody: comp_ stays 0 and the
        // "B" line decides between an existing competitor and a new one.
        if (Blank(oldBib_ + oldFirst_ + oldLast_) || refused_) return;
        const int index = ExactBib(race_, oldBib_);
        if (index == 0) {
            Refuse("Bib " + oldBib_ + " is no longer in the race: the changes were not saved");
            return;
        }
        const CompType& c = race_.Comps[index];
        // The station's names go through FixedText<20> first, so that both sides are compared in
        // the same fixed-length form.
        if (c.FirstName.str() != FixedText<20>(oldFirst_).str() || c.LastName.str() != FixedText<20>(oldLast_).str()) {
            Refuse("Bib " + oldBib_ + " was changed meanwhile: the changes were not saved");
            return;
        }
        comp_ = index;
    }

    // Two cases, depending on whether OLast has chosen a competitor. If it chose bib 12, "B" 15
    // renames him, unless another competitor holds 15 or he is on course. If nobody was chosen, 15
    // selects its holder or, when free, adds a new competitor.
    void Bib(const std::string& value) {
        if (refused_) return;
        const std::string bib = FixedText<8>(value).str();
        if (Blank(bib)) return;
        if (const std::string problem = RegularBibProblem(bib); !problem.empty()) {
            Refuse(problem + ": the changes were not saved");
            return;
        }
        const int holder = RegularCompByBib(race_, bib);
        if (comp_ == 0) {
            if (holder != 0) {
                comp_ = holder;
            } else if (race_.NumComps >= MaxComps) {
                Refuse("The race holds 1500 competitors: bib " + bib + " was not added");
                return;
            } else {
                comp_ = ++race_.NumComps;
                // The slot is reset so that nothing it held before shows up in the new competitor;
                // the field lines that follow fill it.
                race_.Comps[comp_] = CompType{};
            }
        } else if (holder != 0 && holder != comp_) {
            Refuse("Bib " + bib + " is already in the race: the changes were not saved");
            return;
        } else if (bib != race_.Comps[comp_].Bib.str() && OnCourse(race_, race_.Comps[comp_])) {
            // The timing screen knows a racer on course by his bib: his finish must find him.
            Refuse("Bib " + race_.Comps[comp_].Bib.str() + " is on course: the changes were not saved");
            return;
        }
        race_.Comps[comp_].Bib = bib;
        // An accepted bib counts as a change even when it equals the old one, so the host is
        // notified in that case too.
        changed_ = true;
    }

    // False for a line that names no field.
    static bool Field(CompType& c, const TagLine& line) {
        const std::string& tag = line.Tag;
        const std::string v = WithoutControls(line.Value);
        if (tag == "ID") {
            // A leading "ID: " of four characters is dropped: "ID: 1234" is stored as "1234".
            c.ID = v.starts_with("ID: ") ? v.substr(4) : v;
        } else if (tag == "L") {
            c.LastName = v;
        } else if (tag == "F") {
            c.FirstName = v;
        } else if (tag == "I") {
            // Only a value of exactly one character is taken; an empty or longer one leaves the
            // initial as it is. The discipline below follows the same rule, while the sex takes
            // the first letter of a longer text.
            if (v.size() == 1) c.Initial = v[0];
        } else if (tag == "A") {
            c.Address = v;
        } else if (tag == "Z") {
            c.Zip = v;
        } else if (tag == "H") {
            c.City = v;
        } else if (tag == "S") {
            c.State = v;
        } else if (tag == "Nat") {
            c.Country = v;
        } else if (tag == "E") {
            c.EMail = v;
        } else if (tag == "P") {
            c.Paid = line.Number;
        } else if (tag == "BD") {
            // The birthdate arrives as a whole number, although EditDataMessage sends the same tag
            // as month/day/year text. The two directions must not be mixed up.
            c.Birthdate = line.Number;
        } else if (tag == "Age") {
            c.Age = line.Number;
        } else if (tag == "X") {
            if (!v.empty()) c.Sex = v[0];
        } else if (tag == "D") {
            if (v.size() == 1) c.Discipline = v[0];
        } else {
            return NumberedField(c, tag, v);
        }
        return true;
    }

    // Handles the tags with a list number, T1 to T3 and Mi1 to Mi3, and the chips. The first chip
    // is plain "Chp" and the others are Chp2 to Chp4, so "Chp1" is not recognised. EditDataMessage
    // and ChipAnswer write the same spelling.
    static bool NumberedField(CompType& c, const std::string& tag, const std::string& v) {
        for (int n = 1; n <= 3; ++n) {
            if (tag == "T" + std::to_string(n)) {
                c.TeamName[n] = v;
                return true;
            }
            if (tag == "Mi" + std::to_string(n)) {
                c.Misc[n] = v;
                return true;
            }
        }
        for (int n = 1; n <= 4; ++n) {
            if (tag == (n == 1 ? std::string("Chp") : "Chp" + std::to_string(n))) {
                c.ChipIDs[n] = v;
                return true;
            }
        }
        return false;
    }

    RemoteStationHost& host_;
    RaceType& race_;
    RemoteAnswerSink& sink_;
    int station_;
    int connection_;
    // Held back until OLast arrives, since only the three together identify the competitor as the
    // station fetched him.
    std::string oldBib_, oldFirst_, oldLast_;
    // The chosen competitor's place in Comps; 0 before a choice and again after a refusal.
    int comp_ = 0;
    bool refused_ = false;
    bool changed_ = false;
};

void DeleteBib(RemoteStationHost& host, RemoteAnswerSink& sink, int station, int connection, const std::string& bib) {
    RaceType& race = host.StationRace();
    // A forerunner's or pacesetter's slot is no competitor of the race: it is never deleted from here.
    const int index = RegularCompByBib(race, bib);
    std::string answer;
    if (index == 0) {
        answer = Element("DeleteError", "Bib " + bib + " cannot be found!");
    } else if (TotalRuns(race, race.Comps[index]) > 0) {
        answer = Element("DeleteError", "Bib " + bib + " has times, can only be deleted from Main system!");
    } else {
        host.DeleteCompetitor(index);
        // Called after the removal, so that the host sees the list without him. The index must not
        // be used from here on, but the bib text still serves the answer.
        host.CompetitorsChanged();
        answer = Element("BibDeleted", bib);
    }
    sink.SendToRemote(station, ToRemoteMessage({answer}), connection);
}

void RequestEditData(RemoteStationHost& host, RemoteAnswerSink& sink, int station, int connection,
                     std::string_view& rest) {
    std::string bib;
    while (!rest.empty()) {
        const TagLine line = NextTagLine(rest);
        if (line.Tag == "/RequestEditData") break;
        // "B" only remembers the bib and "N" asks for the data, so B has to come before its N. Two
        // such pairs in one block give two answers, and a block without N gives none.
        if (line.Tag == "B") bib = line.Value;
        if (line.Tag == "N") sink.SendToRemote(station, EditDataMessage(host.StationRace(), bib), connection);
    }
}

void EditComp(RemoteStationHost& host, RemoteAnswerSink& sink, int station, int connection, std::string_view& rest) {
    EditCompBlock block(host, sink, station, connection);
    while (!rest.empty()) {
        const TagLine line = NextTagLine(rest);
        // Without this closing line the loop would read to the end of the text, taking any
        // requests behind the block as fields.
        if (line.Tag == "/EditComp") break;
        block.Line(line);
    }
    // The host is notified once for the whole block, when all its fields are in place, and not at
    // all when nothing was changed.
    if (block.Changed()) host.CompetitorsChanged();
}

// Sends each request to its handler. Only the two block requests take further lines from rest; a
// tag not listed here is passed over without an answer.
void Request(RemoteStationHost& host, RemoteAnswerSink& sink, int station, int connection, const TagLine& line,
             std::string_view& rest) {
    const std::string& tag = line.Tag;
    if (tag == "Message") {
        if (!Blank(line.Value)) sink.StationMessage(station, line.Value, connection);
    } else if (tag == "RequestCompList") {
        for (const std::string& m : CompListMessages(host))
            sink.SendToRemote(station, m, connection);
    } else if (tag == "CheckBibExists") {
        sink.SendToRemote(station, CheckBibAnswer(host.StationRace(), line.Value), connection);
    } else if (tag == "CheckChipIDExists") {
        sink.SendToRemote(station, ChipAnswer(line.Value, host.RaceDate()), connection);
    } else if (tag == "DeleteBib") {
        DeleteBib(host, sink, station, connection, line.Value);
    } else if (tag == "RequestNameLookup") {
        sink.SendToRemote(station, NameMatchMessage(line.Value), connection);
    } else if (tag == "RequestTeams") {
        sink.SendToRemote(station, TeamsMessage(host), connection);
    } else if (tag == "RequestEditData") {
        RequestEditData(host, sink, station, connection, rest);
    } else if (tag == "EditComp") {
        EditComp(host, sink, station, connection, rest);
    }
}

} // namespace

TagLine NextTagLine(std::string_view& Message) {
    TagLine out;
    const std::size_t cr = Message.find('\r');
    if (cr == std::string_view::npos) {
        // Emptying the view is what ends the callers' loops: every call either takes off a line or
        // leaves nothing to read.
        Message = {};
        return out;
    }
    std::string_view line = Message.substr(0, cr);
    Message.remove_prefix(cr + 1);
    if (line.find('<') == std::string_view::npos) return out;
    line = TrimControls(line);
    const std::size_t close = line.find('>');
    if (line.empty() || close == std::string_view::npos) return out;
    // For "<B>12</B>" close is 2, so the tag is the one character after '<' and the remainder is
    // "12</B>". A closing tag keeps its slash.
    out.Tag = std::string(line.substr(1, close - 1));
    const std::string_view after = line.substr(close + 1);
    const std::size_t next = after.find('<');
    // The value runs to the next '<'. With "<B>12" there is none, so the value stays empty and
    // Number is worked out from that empty text.
    if (next != std::string_view::npos) out.Value = std::string(after.substr(0, next));
    out.Number = StrToIntSafe(out.Value);
    return out;
}

void ProcessRemoteMessage(RemoteStationHost& Host, RemoteAnswerSink& Sink, int Station, std::string_view Text,
                          int Connection) {
    while (!Text.empty()) {
        // Lines outside a FromRemote element are skipped one by one. Since the outer loop goes on
        // after the closing tag, several wrapped messages in one text are all handled.
        if (NextTagLine(Text).Tag != "FromRemote") continue;
        // Station is used as an index here, so it must be one of the known station numbers. The
        // monotonic clock keeps the contact time unaffected when the computer's clock is set.
        RemoteSystems[Station].LastContact = SystemClock().MonotonicMs();
        // The network station gets the race status at the start of each message, before the
        // answers to its requests.
        if (Station == NetworkStation) Sink.SendToRemote(Station, RaceStatusMessage(Host), Connection);
        while (!Text.empty()) {
            const TagLine line = NextTagLine(Text);
            if (line.Tag == "/FromRemote") break;
            Request(Host, Sink, Station, Connection, line, Text);
        }
    }
}

std::string Element(const std::string& Tag, const std::string& Value) {
    return "<" + Tag + ">" + Value + "</" + Tag + ">";
}

std::string ToRemoteMessage(const std::vector<std::string>& Lines) {
    std::string m = "<ToRemote>\r";
    for (const std::string& line : Lines)
        m += line + "\r";
    return m + "</ToRemote>\r\n";
}

std::string ShortDate(int32_t Date) {
    // Unlike BareDate, the year keeps its leading zero: 20050307 gives 3, 7 and TwoDigits(2005),
    // which is "05".
    return std::to_string(Date / 100 % 100) + "/" + std::to_string(Date % 100) + "/" + TwoDigits(Date / 10000);
}

std::string RaceStatusMessage(RemoteStationHost& Host) {
    return ToRemoteMessage({Element("Date", ShortDate(Host.RaceDate())), Element("Name", Host.RaceDescription()),
                            Element("Price", Host.DefaultPriceText())});
}

std::vector<std::string> CompListMessages(RemoteStationHost& Host) {
    std::vector<std::string> messages;
    std::vector<std::string> lines;
    const int count = std::min(Host.StationRace().NumComps, MaxComps);
    for (int i = 1; i <= count; ++i) {
        // The full batch is sent off before the next competitor is added. With 25 competitors this
        // happens at 11 and 21, leaving five for the last message.
        if (i > 1 && (i - 1) % 10 == 0) {
            messages.push_back(ToRemoteMessage(lines));
            lines.clear();
        }
        AddCompBlock(Host, lines, i);
    }
    // Sent unconditionally: an empty race still gives one message with no competitors in it, so
    // the station is answered in any case.
    messages.push_back(ToRemoteMessage(lines));
    return messages;
}

std::string CheckBibAnswer(const RaceType& race, const std::string& Bib) {
    const std::string bib = UpperCase(Bib);
    for (int i = 1; i <= std::min(race.NumComps, MaxComps); ++i)
        if (UpperCase(race.Comps[i].Bib) == bib) return ToRemoteMessage({Element("DuplicateBib", bib)});
    return ToRemoteMessage({Element("FindBibNotFound", bib)});
}

std::string EditDataMessage(RaceType& race, const std::string& Bib) {
    const int index = ExactBib(race, Bib);
    // The station reads this closing tag as it is spelled here.
    if (index == 0) return "<ToRemote>\r<EditCompNotFound>xxx</EditCompNotFount>\r</ToRemote>\r\n";
    const CompType& c = race.Comps[index];
    std::vector<std::string> lines = {"<EditCompData>"};
    AddIfSet(lines, "B", c.Bib);
    AddIfSet(lines, "ID", c.ID);
    AddIfSet(lines, "L", c.LastName);
    AddIfSet(lines, "F", c.FirstName);
    AddIfSet(lines, "I", Letter(c.Initial));
    AddIfSet(lines, "A", c.Address);
    AddIfSet(lines, "Z", c.Zip);
    AddIfSet(lines, "H", c.City);
    AddIfSet(lines, "S", c.State);
    AddIfSet(lines, "Nat", c.Country);
    AddIfSet(lines, "E", c.EMail);
    // A birthdate, age or payment of 0 means unset and is left out, whereas the sex and discipline
    // lines below are sent even when empty.
    if (c.Birthdate != 0) lines.push_back(Element("BD", BareDate(c.Birthdate)));
    if (c.Age != 0) lines.push_back(Element("Age", std::to_string(c.Age)));
    if (c.Paid != 0) lines.push_back(Element("P", std::to_string(c.Paid)));
    lines.push_back(Element("X", Letter(c.Sex)));
    lines.push_back(Element("D", Letter(c.Discipline)));
    for (int n = 1; n <= 3; ++n)
        AddIfSet(lines, "T" + std::to_string(n), c.TeamName[n]);
    for (int n = 1; n <= 3; ++n)
        AddIfSet(lines, "Mi" + std::to_string(n), c.Misc[n]);
    for (int n = 1; n <= 4; ++n)
        AddIfSet(lines, n == 1 ? std::string("Chp") : "Chp" + std::to_string(n), c.ChipIDs[n]);
    AddRunBlocks(race, c, lines);
    lines.push_back("</EditCompData>");
    return ToRemoteMessage(lines);
}

std::string NameMatchMessage(const std::string& Text) {
    int count = 0;
    DBListType list;
    SearchDatabase(UpperCase(Text), count, list);
    std::vector<std::string> lines = {"<NameMatch>", Element("Name", Text), Element("Num", std::to_string(count))};
    // When there are more matches than the list can hold, no entries are sent and "Num" alone
    // tells the station how many there are.
    for (int i = 1; count >= 1 && count <= DBListSize && i <= count; ++i) {
        const DBCompType& r = list[i];
        lines.push_back("<C>");
        lines.push_back(Element("N", std::to_string(i)));
        lines.push_back(Element("ID", r.ID));
        lines.push_back(Element("F", r.FirstName));
        lines.push_back(Element("L", r.LastName));
        AddIfSet(lines, "I", Letter(r.Initial));
        lines.push_back(Element("S", Letter(r.Sex)));
        AddIfSet(lines, "Z", r.Zip);
        // Here the birthdate goes out as the stored number, not as the date text used under "BD".
        lines.push_back(Element("B", std::to_string(r.Birthdate)));
        lines.push_back(Element("Nat", r.Nation));
        lines.push_back(Element("Ca", Letter(r.Discipline)));
        for (int n = 1; n <= 3; ++n)
            AddIfSet(lines, "T" + std::to_string(n), r.TeamName[n]);
        for (int n = 1; n <= 4; ++n)
            AddIfSet(lines, n == 1 ? std::string("Chp") : "Chp" + std::to_string(n), r.ChipIDs[n]);
        lines.push_back("</C>");
    }
    lines.push_back("</NameMatch>");
    return ToRemoteMessage(lines);
}

std::string ChipAnswer(const std::string& ChipID, int32_t RaceDate) {
    int pos = 0;
    int count = 0;
    DBListType list;
    // The chip index leads to a racer's ID, and the database is then searched by that ID. An empty
    // chip is not looked up. If either step finds nothing, count stays below 1 and the station
    // gets the not-found answer.
    if (!ChipID.empty() && FindChipID(ChipID, pos)) SearchDatabase(DBIndexes().ChipIDIndex.Item(pos).ID, count, list);
    if (count < 1) return ToRemoteMessage({Element("FindChipIDNotFound", ChipID)});
    const DBCompType& r = list[1];
    std::vector<std::string> lines = {"<EditCompData>"};
    AddIfSet(lines, "ID", r.ID);
    AddIfSet(lines, "L", r.LastName);
    AddIfSet(lines, "F", r.FirstName);
    AddIfSet(lines, "I", Letter(r.Initial));
    AddIfSet(lines, "Z", r.Zip);
    AddIfSet(lines, "Nat", r.Nation);
    if (r.Birthdate != 0) {
        lines.push_back(Element("BD", DBCompBirthDate(r)));
        // The age is worked out for the date of the race, not for today, and both lines are left
        // out when the birthdate is unknown.
        lines.push_back(Element("Age", std::to_string(RaceAge(r.Birthdate, RaceDate))));
    }
    lines.push_back(Element("X", Letter(r.Sex)));
    lines.push_back(Element("D", Letter(r.Discipline)));
    for (int n = 1; n <= 3; ++n)
        AddIfSet(lines, "T" + std::to_string(n), r.TeamName[n]);
    for (int n = 1; n <= 4; ++n)
        AddIfSet(lines, n == 1 ? std::string("Chp") : "Chp" + std::to_string(n), r.ChipIDs[n]);
    // The stations know this block by the line below; it has no closing line.
    lines.push_back("<ViaChip></ViaChip>");
    return ToRemoteMessage(lines);
}

std::string TeamsMessage(RemoteStationHost& Host) {
    std::vector<std::string> lines = {"<Teams>"};
    // The tag number is the list number, matching the T1 to T3 of the competitor blocks. Empty
    // lists add no lines, so the block may hold nothing but its two tags.
    for (int n = 1; n <= 3; ++n)
        for (const std::string& team : Host.TeamList(n))
            lines.push_back(Element("T" + std::to_string(n), team));
    lines.push_back("</Teams>");
    return ToRemoteMessage(lines);
}

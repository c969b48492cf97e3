#pragma once
// The web racer look-up of the competitor editor: the request to the product's web service and the reading
// of its reply ("count" on the first line, then one '|'-separated racer per line).

#include "core/racers/RacerDatabase.h"

#include <string>

struct WebLookupSiteType {
    std::string Host = "www.velmora.com"; // may carry ":port"
    std::string SiteName = "Velmora.com"; // named in the messages
    int TimeoutMs = 15000;
};
extern WebLookupSiteType WebLookupSite;

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, so that a name cannot add or end a
// parameter of the query.
std::string PercentEncode(const std::string& Value);

// The look-up by name when the last name is given, else by the ID in the bib; blanks in the values are sent
// as '_' (the service reads "Blue_Hill"), and every value is percent-encoded.
std::string WebLookupUrl(const std::string& LastName, const std::string& FirstName, const std::string& Bib,
                         const std::string& Resort);

enum class WebReplyKind {
    Matches,   // List[1..Count] filled
    CountOnly, // one line with a count above 0: the count is reported, the list stays as it was
    Message,   // one line that is no count: the service's own words
    Failed,    // not a reply of the service
};

struct WebLookupReply {
    WebReplyKind Kind = WebReplyKind::Failed;
    int Count = 0;
    std::string Message;
    DBListType List;
};

// Lines end at LF; a CR before the LF belongs to the line end, not to the text. A record's fields are taken as
// if typed: control bytes and outer blanks dropped, letters in the case of their field, a birth date the
// editor would refuse left empty (RaceDate as the editor's).
WebLookupReply ParseWebLookupReply(const std::string& Body, int32_t RaceDate = 0);

// "Error Contacting <site>!..." with the likely causes.
std::string WebLookupErrorText();

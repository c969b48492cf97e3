#pragma once
// The script of the station simulator: one message a line, its request lines separated by '|'. "Tag=value"
// is the line "<Tag>value</Tag>", "Tag" alone opens a block ("<Tag>"), "/Tag" closes it ("</Tag>"). Empty
// lines and lines that begin with '#' are no messages.
//
//   CheckBibExists=12
//   EditComp|B=101|F=Ann|L=Smith|X=F|/EditComp
//   Message=Lunch is ready

#include <optional>
#include <string>

// The whole message for one script line, wrapped in its FromRemote element; nothing for a comment.
std::optional<std::string> StationMessage(const std::string& ScriptLine);
// An answer of the program as text for people: each CR a line end, the LF that ends a message dropped.
std::string Readable(const std::string& Bytes);

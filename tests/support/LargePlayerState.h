// Writes a large player state: the whole answer text of an "info" call for a lord who has
// played long (hundreds of generals, equipment, bag cards, a city full of buildings, battle
// reports with their opponents, a full mailbox, marquee lines and notices), every type id
// taken from the static tables in use, so that the snapshot sync finds them all. The text
// grows with mails until it holds at least the asked number of bytes. Same size, same text.
#pragma once

#include <cstddef>
#include <string>

namespace kwtest {

// Needs the static tables (KwStaticInfo::shared()) to be loadable.
std::string largePlayerStateAnswer(std::size_t targetBytes = 1u << 20);

} // namespace kwtest

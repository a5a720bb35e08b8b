// The [Digest] of a scenario file: the Base64 text of the SHA-1 of the file's
// text before the [Digest] line, taken with CR LF line ends (the game's own
// missions carry it, and a save that changes the text before it recomputes
// it so the file stays consistent).
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// The digest of the text before a [Digest] line; a LF without a CR before it
// counts as CR LF.
std::string ScenarioDigest(std::string_view textBeforeDigest);

}  // namespace vesk

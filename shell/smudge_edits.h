// Placing and deleting smudge (craters and scorch marks), free of any
// window; one undo step each. The [SMUDGE] lines are the settings' kept
// section: an edit adds or takes away whole lines there, so every other line
// of the file stays as it was, and tells the map the cells it touched.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/smudge.h"
#include "shell/commands.h"

namespace vesk {

// Why a smudge of `code` may not be placed on cell (x, y); empty when it
// may. As the game loads them: a known crater or scorch code (bibs come with
// buildings), inside the map's bounds, on land tracked vehicles cross (not
// water, river or rock, not under a wall or field overlay) and not under a
// terrain object.
std::string SmudgeRefusal(const Document& doc, const std::string& code, int x, int y);

// Places a smudge on the cell (replacing the cell's own smudge lines), its
// data cut to what the game draws: crater stage 0..4, 0 for scorch marks.
// Refused with SmudgeRefusal's reason.
CommandResult PlaceSmudge(Document& doc, const std::string& code, std::int32_t cell,
                          std::int32_t data = 0);

// Takes away every smudge line of the cell; nothing when it has none.
CommandResult DeleteSmudge(Document& doc, std::int32_t cell);

}  // namespace vesk

// Saving an opened file so that only what was edited changes.
//
// The document keeps the text of the file it was opened from, with the state
// that text was read into (ScenarioOriginal). A save renders each part the
// writer lays out (each [Basic] and [Map] entry, each object by its
// collection index, each waypoint and cell trigger, the lists, the briefing,
// the pack sections) as the writer of scenario_writer.h would, for the
// document as read and as it is now, and where the two differ changes the
// file's text in place: a changed entry rewrites its line (or adds one after
// its section's last entry), a placed object adds a line under the last one
// of its section (its key continuing the section's numbering), a deleted
// object takes its line away, a changed list, briefing or pack rewrites that
// section's lines, and a part whose section the file lacks adds the section
// where the writer would put it. The sections the writer does not lay out
// (the house sections, [Base], the rules sections after [Basic]) change line
// by line: a section gone takes its lines away, a new one goes ahead of
// [Digest]. Every other byte stays as read; new lines
// take the file's line end (CR LF or LF). A [Digest] whose text before it
// changed gets the digest of the new text.
//
// A document made by New has no original and is written by
// ComposeScenarioText, and so is an edit the file's layout cannot take in
// place (a file without [Basic], an edit to lines that belong to the text
// before [Basic]).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_original.h"

namespace vesk {

// The original of a document just read from text (raw: the bytes read; text:
// what the reader saw, see ScenarioSource), with origins as ReadObjectSection
// filled them.
std::shared_ptr<const ScenarioOriginal> CaptureOriginal(const Document& doc, std::string raw,
                                                        std::string text,
                                                        std::vector<ObjectOrigin> origins);

// The text a save writes: the opened file with the edits made in place, or
// ComposeScenarioText's whole text for a document without an original.
std::string ComposeKeptText(const Document& doc, const GameData& game);

}  // namespace vesk

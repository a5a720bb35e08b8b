// Texts of the settings record as a text box shows them, and back.
//
// The record holds the bytes of the scenario file, which is written in the
// Windows ANSI code page 1252. Display text is UTF-16. Every byte has a
// character of its own (the five bytes 1252 leaves undefined map to the C1
// control characters of the same number), so showing a text and taking it
// back unchanged gives the same bytes. A character the code page cannot
// hold is kept as its UTF-8 bytes rather than dropped.
//
// Multi-line texts keep their lines in the record with CR LF; a text box
// shows a line break as LF. Showing turns CR LF (and a lone CR) into LF;
// taking back turns every LF, and the paragraph and line separators a rich
// text box may hand over, into CR LF.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

std::u16string DisplayText(std::string_view recordText);
std::string RecordText(std::u16string_view displayText);

std::u16string DisplayLines(std::string_view recordText);
std::string RecordLines(std::u16string_view displayText);

}  // namespace vesk

// Values shared by the editor and the programs that ship beside it. Each is
// defined here once.
#pragma once

#include <cstdint>

namespace vesk {

// The word the decoder program expects at the start of its only argument,
// followed directly by the path of the scenario or map file.
inline constexpr char kDecoderToken[] = "ZORBA";
// The decoder program's file name in the editor's directory.
inline constexpr char kDecoderProgram[] = "zorbex";
// The graphics library's file name in the editor's directory.
inline constexpr char kGraphicsLibrary[] = "libvesk.so";
// The data pack's file name in the editor's directory.
inline constexpr char kDataPackName[] = "VESK.GPF";
// Every byte of every data-pack member is stored combined with this byte by
// exclusive-or.
inline constexpr std::uint8_t kPackScrambleByte = 0xA7;
// Environment variable that overrides the editor's directory.
inline constexpr char kEditorDirEnv[] = "VESK_HOME";
// The version label copied into every saved file, and the window caption.
inline constexpr char kVersionLabel[] = "v1.0 (Beta 3)";
inline constexpr char kWindowCaption[] = "VESK BETA v1.0";

}  // namespace vesk

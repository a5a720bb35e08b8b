#pragma once

#include <string>

namespace vesk {

// Where the editor's directory came from.
enum class EditorDirectoryOrigin {
  kVeskHome,    // the environment variable VESK_HOME
  kPackerData,  // the folder vesk-packer writes the user's game data into
  kProgram,     // the directory of the running program (the demo game beside it)
  kInstalled,   // the installed demo game (share/vesk/ beside the program's bin/)
};

struct EditorDirectoryChoice {
  std::string dir;  // ends in "/"
  EditorDirectoryOrigin origin = EditorDirectoryOrigin::kProgram;
};

// Where an installed copy keeps its files, relative to the folder of its
// programs (bin/), as the build's install rules lay them out: the graphics
// library and the decoder program ("../lib/vesk" or the multiarch form), the
// demo game ("../share/vesk") and the user guide ("../share/doc/vesk").
struct InstalledLayout {
  const char* programFiles;
  const char* data;
  const char* guide;
};
InstalledLayout InstalledPaths();

// programDir joined with a relative folder, ".." folded away, ending in "/".
std::string BesideProgram(const std::string& programDir, const char* relative);

// The rule, on given facts: VESK_HOME when it is set and not empty; else the
// packer's data folder when it holds a data pack; else the program's own
// directory when it holds a data pack (the build tree); else the installed
// demo game beside the program's folder. veskHome may be null (unset).
// Every result ends in "/".
EditorDirectoryChoice ChooseEditorDirectory(const char* veskHome, const std::string& packerDir,
                                            bool packerDirHasPack, const std::string& programDir,
                                            bool programDirHasPack = true);

// The same rule for the program files (graphics library, decoder program,
// user guide's folder in the build tree): VESK_HOME; else the program's
// directory when the graphics library is there; else the installed folder
// beside the program's.
std::string ChooseProgramFilesDirectory(const char* veskHome, const std::string& programDir,
                                        bool programDirHasLibrary);

// The user guide: in the program files' directory when that is VESK_HOME or
// the program's own directory, else in the installed documentation folder.
std::string ChooseUserGuidePath(const char* veskHome, const std::string& programDir,
                                bool programDirHasLibrary);

// The editor's directory, always ending in "/": ChooseEditorDirectory on this
// process's VESK_HOME, PackerDataDirectory() (with VESK.GPF in it or not) and
// ProgramDirectory(). It holds the data pack and the game's archives
// (including archives copied from a CD).
std::string EditorDirectory();
EditorDirectoryChoice CurrentEditorDirectory();

// The start-up log line naming the data pack the editor loads, e.g.
// "Data pack: /home/me/.local/share/vesk/VESK.GPF (made by vesk-packer)".
std::string DataPackLogLine(const EditorDirectoryChoice& choice);

// Where the program files that ship with the editor live (the decoder
// program, the graphics library): ChooseProgramFilesDirectory on this
// process's VESK_HOME and ProgramDirectory(). Ends in "/". The same as
// EditorDirectory() in the build tree except when the editor runs on a
// packer's data folder.
std::string ProgramFilesDirectory();

// The user guide (vesk-guide.html): ChooseUserGuidePath on this process.
std::string UserGuidePath();

// The graphics library and the decoder program: the one place every loader,
// the drawing and the terrain decoder take them from, inside
// ProgramFilesDirectory() (never the data folder, which holds only a pack and
// archives when vesk-packer made it).
std::string GraphicsLibraryPath();
std::string DecoderProgramPath();

// The folder vesk-packer writes by default, ending in "/":
// $XDG_DATA_HOME/vesk/ when XDG_DATA_HOME is set and not empty, otherwise
// <home>/.local/share/vesk/.
std::string PackerDataDirectory();

// The user's home directory without a trailing "/": $HOME, else the password
// database's entry, else ".".
std::string HomeDirectory();

// The directory of the running program itself, ending in "/".
std::string ProgramDirectory();

}  // namespace vesk

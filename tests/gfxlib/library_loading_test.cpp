// The editor binds the library at run time by name from its own directory;
// these tests do the same and check the export table.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "sprite_fixture.h"
#include "vesk.h"

namespace {

namespace fs = std::filesystem;

fs::path LibraryPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "libvesk.so"; }

TEST(LibraryLoading, BindsMemoryShpAndBlitItByName) {
  void* lib = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto memoryShp = reinterpret_cast<decltype(&MemorySHP)>(dlsym(lib, "MemorySHP"));
  auto blitIt = reinterpret_cast<decltype(&BlitIt)>(dlsym(lib, "BlitIt"));
  auto release = reinterpret_cast<decltype(&VeskFree)>(dlsym(lib, "VeskFree"));
  ASSERT_NE(memoryShp, nullptr);
  ASSERT_NE(blitIt, nullptr);
  ASSERT_NE(release, nullptr);
  EXPECT_NE(dlsym(lib, "Decode"), nullptr);

  // A 2 x 2 frame through the bound functions, drawn in country colour.
  const fs::path file = fs::temp_directory_path() / ("vesk_dl_" + std::to_string(getpid()));
  vesk_test::WriteFile(file, vesk_test::MakeSprite(2, 2, {vesk_test::Frame({80, 0, 0, 80})}));
  std::array<std::uint8_t, VESK_DESCRIPTION_SIZE> d{};
  VeskString pixels = memoryShp(file.c_str(), 0, 1, 0, 0, 0, 0, d.data(), 1);
  fs::remove(file);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(d[VESK_DESC_WIDTH], 8);  // padded row length
  d[VESK_DESC_WIDTH] = 8;
  d[VESK_DESC_HEIGHT] = 2;
  std::array<std::uint32_t, 16> target{};
  VeskSurface s = {target.data(), 8, 2, 32, VESK_FORMAT_XRGB8888, 0, 0};
  EXPECT_EQ(blitIt(0, 0, 2, 2, &s, 0x00FF00, d.data(), pixels), 1);
  release(pixels);
  // Margins of 3; the frame's top row (80, 0) is drawn at the top.
  EXPECT_EQ(target[3], 0xFF00FF00u);
  EXPECT_EQ(target[4], 0u);
  EXPECT_EQ(target[8 + 3], 0u);
  EXPECT_EQ(target[8 + 4], 0xFF00FF00u);
  dlclose(lib);
}

// The exports are the plain C names, and nothing of the library's C++
// internals is visible.
TEST(LibraryLoading, ExportsUndecoratedNamesOnly) {
  const std::string command = "nm -D --defined-only '" + LibraryPath().string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    const auto space = s.rfind(' ');
    if (space != std::string::npos && s.find(" T ") != std::string::npos) {
      names.insert(s.substr(space + 1));
    }
  }
  pclose(pipe);
  ASSERT_FALSE(names.empty()) << "nm listed no symbol: " << command;
  const std::set<std::string> expected = {"MemorySHP",
                                          "BlitIt",
                                          "Decode",
                                          "VeskFree",
                                          "VeskAllocString",
                                          "VeskStringByteLen",
                                          "VeskSetErrorCallback",
                                          "VeskMemorySHPFromBytes"};
  EXPECT_EQ(names, expected);
}

}  // namespace

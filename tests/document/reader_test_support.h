// Helpers shared by the document tests: scratch files, a message recorder and
// a small object catalogue.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/document_state.h"
#include "platform/message_seam.h"

namespace vesk::testing {

// A file with the given bytes in a fresh temporary directory, removed at the
// end of the scope.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes, const std::string& name = "scenario.ini") {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-doc-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    path_ = (dir_ / name).string();
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

struct RecordedMessage {
  std::string text, title;
  MsgButtons buttons;
};

class MessageRecorder : public MessageSeam {
 public:
  MessageRecorder() { SetMessageSeam(this); }
  ~MessageRecorder() override { SetMessageSeam(nullptr); }
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    messages.push_back({text, title, buttons});
    return MsgAnswer::Ok;
  }
  void EndProgram(int status) override { endStatus = status; }
  std::vector<RecordedMessage> messages;
  int endStatus = -1;
};

inline void SetCatalogueEntry(int index, const std::string& code, std::int16_t category,
                              const std::string& footprint,
                              const std::string& archivePath = "/ra/CONQUER.MIX") {
  CatalogueEntry& e = catalogue[index];
  e = CatalogueEntry{};
  e.id = static_cast<std::int16_t>(index);
  e.code = code;
  e.category = category;
  e.footprint = footprint;
  e.archivePath = archivePath;
}

inline constexpr char kOneCell[] = "1000000000000000";
inline constexpr char kTwoByTwo[] = "1100110000000000";

// Resets the shared document before and after each test.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDocumentState(); }
  void TearDown() override { ResetDocumentState(); }
};

}  // namespace vesk::testing

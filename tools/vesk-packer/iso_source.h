// Files inside a CD image (ISO 9660), read through libiso9660 without
// mounting the image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/vesk-packer/byte_source.h"

namespace vesk::packer {

class IsoImage {
 public:
  // Opens the image (a regular file, never waited on); IsOpen() says whether
  // it holds an ISO 9660 file system, OpenError() why not.
  explicit IsoImage(const std::string& path);
  ~IsoImage();
  IsoImage(const IsoImage&) = delete;
  IsoImage& operator=(const IsoImage&) = delete;
  bool IsOpen() const { return iso_ != nullptr; }
  const std::string& OpenError() const { return openError_; }
  const std::string& Path() const { return path_; }

  // A source for the file at path inside the image ("/MAIN.MIX"; case and
  // version suffix do not matter), or nullptr when it is not there. The
  // source borrows the image, which must outlive it.
  std::unique_ptr<ByteSource> Open(const std::string& path);

 private:
  friend class IsoFileSource;
  std::string path_;
  std::string openError_;
  void* iso_ = nullptr;  // iso9660_t
};

}  // namespace vesk::packer

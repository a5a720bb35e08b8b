#include "tools/vesk-packer/iso_source.h"

#include <cdio/iso9660.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/ascii.h"
#include "platform/read_file.h"

namespace vesk::packer {

class IsoFileSource final : public ByteSource {
 public:
  IsoFileSource(std::string name, IsoImage& image, std::uint32_t lsn, std::uint32_t size)
      : ByteSource(std::move(name)), image_(image), lsn_(lsn), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool DoRead(std::uint64_t offset, void* out, std::size_t n) override {
    auto* iso = static_cast<iso9660_t*>(image_.iso_);
    auto* dst = static_cast<std::uint8_t*>(out);
    std::uint8_t block[ISO_BLOCKSIZE];
    while (n > 0) {
      const std::uint64_t sector = offset / ISO_BLOCKSIZE;
      const std::size_t within = static_cast<std::size_t>(offset % ISO_BLOCKSIZE);
      if (within == 0 && n >= ISO_BLOCKSIZE) {
        // Whole sectors straight into the caller's buffer.
        const long blocks = static_cast<long>(n / ISO_BLOCKSIZE);
        const long want = blocks * ISO_BLOCKSIZE;
        if (iso9660_iso_seek_read(iso, dst, static_cast<lsn_t>(lsn_ + sector), blocks) != want)
          return false;
        dst += want;
        offset += static_cast<std::uint64_t>(want);
        n -= static_cast<std::size_t>(want);
        continue;
      }
      if (iso9660_iso_seek_read(iso, block, static_cast<lsn_t>(lsn_ + sector), 1) != ISO_BLOCKSIZE)
        return false;
      const std::size_t take = std::min<std::size_t>(n, ISO_BLOCKSIZE - within);
      std::memcpy(dst, block + within, take);
      dst += take;
      offset += take;
      n -= take;
    }
    return true;
  }

  IsoImage& image_;
  std::uint32_t lsn_;
  std::uint32_t size_;
};

IsoImage::IsoImage(const std::string& path) : path_(path) {
  // The library opens by name and would wait on a FIFO: it gets the checked
  // file through its descriptor's name instead, so what it opens is what was
  // checked.
  const OpenedInput input = OpenInputFile(path);
  if (!input.Ok()) {
    openError_ = input.error;
    return;
  }
  const int fd = input.fd;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  iso_ = iso9660_open(::access(self.c_str(), R_OK) == 0 ? self.c_str() : path.c_str());
  ::close(fd);
  if (!iso_) openError_ = "not a readable ISO 9660 CD image";
}

IsoImage::~IsoImage() {
  if (iso_) iso9660_close(static_cast<iso9660_t*>(iso_));
}

std::unique_ptr<ByteSource> IsoImage::Open(const std::string& path) {
  if (!iso_) return nullptr;
  // The translating lookup compares with names lower-cased and stripped of
  // their ";1" version; Rock Ridge and Joliet names are compared as written.
  auto* iso = static_cast<iso9660_t*>(iso_);
  const std::string lower = AsciiLower(path), upper = AsciiUpper(path);
  iso9660_stat_t* st = iso9660_ifs_stat_translate(iso, lower.c_str());
  if (!st) st = iso9660_ifs_stat_translate(iso, path.c_str());
  if (!st) st = iso9660_ifs_stat(iso, (upper + ";1").c_str());
  if (!st) return nullptr;
  std::unique_ptr<ByteSource> source;
  if (st->type == iso9660_stat_s::_STAT_FILE)
    source = std::make_unique<IsoFileSource>(path_ + ":" + path, *this, st->lsn, st->size);
  iso9660_stat_free(st);
  return source;
}

}  // namespace vesk::packer

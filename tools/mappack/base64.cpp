/*
 * Standard Base64 coding. Encoding turns each three bytes into four alphabet characters and pads
 * the tail with "=". Decoding goes through Base64Stream, which strips trailing padding when it is
 * built and then feeds six bits per character into an accumulator, emitting a byte whenever eight
 * are held; its position is kept between calls, so decoding can stop and resume.
 */
#include "tools/mappack/base64.h"

#include <array>

namespace vesk::mappack {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time: -1 for every byte outside the alphabet, including "=", else the
// character's index.
constexpr std::array<std::int8_t, 256> MakeReverse() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
  std::string out;
  // Exact output length: 4 bytes give (4+2)/3*4 = 8 characters.
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One leftover byte fills two characters and gets "=="; two leftover bytes fill three and get
  // "=".
  if (size - i == 1) {
    std::uint32_t v = data[i] << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (size - i == 2) {
    std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// end_ drops up to two trailing "=" by walking back across pieces and skipping empty ones: pieces
// "QQ" and "==" give size_ 4 and end_ 2.
Base64Stream::Base64Stream(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {
  for (std::string_view p : pieces_) size_ += p.size();
  end_ = size_;
  // Up to two padding characters, only at the very end.
  std::size_t piece = pieces_.size();
  std::size_t offset = 0;
  for (int k = 0; k < 2 && end_ > 0; ++k) {
    while (offset == 0 && piece > 0) offset = pieces_[--piece].size();
    if (pieces_[piece][offset - 1] != '=') break;
    --offset;
    --end_;
  }
}

bool Base64Stream::DecodeUntil(std::size_t size, std::vector<std::uint8_t>& out) {
  while (out.size() < size && at_ < end_) {
    // A character always remains because at_ is below end_, which is at most size_.
    while (offset_ == pieces_[piece_].size()) {
      ++piece_;
      offset_ = 0;
    }
    const int v = kReverse[static_cast<unsigned char>(pieces_[piece_][offset_])];
    if (v < 0) return false;
    ++at_;
    ++offset_;
    acc_ = (acc_ << 6) | static_cast<std::uint32_t>(v);
    bits_ += 6;
    if (bits_ >= 8) {
      bits_ -= 8;
      out.push_back(static_cast<std::uint8_t>((acc_ >> bits_) & 0xFF));
    }
  }
  // Stopped because out reached size; the rest of the text has not been judged yet.
  if (at_ < end_) return true;
  // A last group of one character carries no whole byte; padding must
  // complete the last group to four characters.
  if (end_ % 4 == 1) return false;
  // With padding the whole text must be a multiple of four: "QQ==" passes and "QQ=" fails.
  if (end_ != size_ && size_ % 4 != 0) return false;
  return true;
}

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3 + 2);
  Base64Stream stream(text);
  // The largest size_t means decode to the end.
  return stream.DecodeUntil(static_cast<std::size_t>(-1), out);
}

}  // namespace vesk::mappack

/*
 * Renders an archive tree as text. ListArchive writes Describe's summary line, a truncation note
 * when needed, and a column header. ListMembers then recurses through the nested nodes, indenting
 * two spaces per level.
 */
#include "tools/vesk-packer/mix_listing.h"

#include <cstdio>

namespace vesk::packer {
namespace {

std::string Hex8(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(v));
  return buf;
}

std::string Describe(const ArchiveNode& node) {
  std::string style = !node.index.newStyle     ? "old-style header"
                      : node.index.Encrypted() ? "encrypted header"
                                               : "plain header";
  if (node.index.HasDigest()) style += ", SHA-1 digest";
  if (node.index.truncated) style += ", truncated";
  return style + ", " + std::to_string(node.index.entries.size()) + " members, body at " +
         Hex8(node.position + node.index.bodyStart) + ", " + Hex8(node.index.bodySize) + " bytes";
}

void ListMembers(const ArchiveNode& node, int depth, std::string& out) {
  const std::string indent(2 * static_cast<std::size_t>(depth), ' ');
  for (const ArchiveNode::Member& m : node.members) {
    std::string name = m.name.empty() ? "?" : m.name;
    // Pads the name to at least 12 columns so the position column lines up; longer names push it
    // to the right.
    name.resize(std::max<std::size_t>(name.size(), 12), ' ');
    out += indent + Hex8(m.entry.id) + "  " + name + "  " + Hex8(m.position) + "  " +
           Hex8(m.entry.size) + "\n";
    // A member past the end never gets a nested listing, because the reader never probes such
    // members.
    if (m.pastEnd) {
      out += indent + "  (past the end of the file)\n";
    } else if (m.nested) {
      out += indent + "  (" + Describe(*m.nested) + ")\n";
      ListMembers(*m.nested, depth + 1, out);
    } else if (!m.nestedError.empty()) {
      out += indent + "  (not readable as an archive: " + m.nestedError + ")\n";
    }
  }
}

}  // namespace

std::string ListArchive(const ArchiveNode& root, std::uint64_t fileSize) {
  std::string out =
      (root.name.empty() ? std::string("archive") : root.name) + ": " + Describe(root) + "\n";
  if (root.index.truncated) {
    // The archive's full extent is header and index, then body, then 20 digest bytes when present.
    // For example, a body at 0x400 of 0x1000 bytes with a digest needs 0x1414.
    const std::uint64_t end =
        root.index.bodyStart + root.index.bodySize + (root.index.HasDigest() ? 20 : 0);
    out += "truncated: the archive needs " + Hex8(end) + " bytes, the file has " + Hex8(fileSize) +
           "\n";
  }
  out += "id        name          position  size\n";
  ListMembers(root, 0, out);
  return out;
}

}  // namespace vesk::packer

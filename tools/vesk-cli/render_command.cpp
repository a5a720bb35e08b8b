/*
 * Turns render's arguments into RenderOptions and draws the chosen cells of a scene the caller has
 * already loaded into a PNG. ParseRenderArgs reads the flags and exactly two file names.
 * RenderArea turns the chosen area kind into a cell rectangle, using the scene's header for the
 * bounds. RunRender calls BindBlitIt, renders that rectangle, can lay the land types over it, and
 * writes the file. Each failure ends with one line on err and status 1.
 */
#include "tools/vesk-cli/render_command.h"

#include <charconv>

#include "view/blit_binding.h"
#include "view/land_type_view.h"
#include "view/map_view.h"
#include "view/png_export.h"

namespace vesk::cli {
namespace {

// "L,T,R,B" as four whole numbers in 0..127 with L <= R and T <= B.
bool ParseCells(const std::string& text, CellRect& cells) {
  int values[4] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    // std::from_chars accepts a leading '-' but no '+' or spaces, so "+3,0,5,5" and " 3,0,5,5"
    // fail here. A negative number is parsed and then refused by the range test.
    auto [next, ec] = std::from_chars(p, end, values[i]);
    if (ec != std::errc() || values[i] < 0 || values[i] >= kMapSize) return false;
    p = next;
    if (i < 3) {
      // Each of the first three numbers must be followed by exactly one comma. For example,
      // "0,0,127,127" passes, but "0,0,127" stops at the end and "0;0;1;1" stops at the ';'.
      if (p == end || *p != ',') return false;
      ++p;
    }
  }
  // Trailing text after the fourth number, such as "0,0,5,5,", is refused rather than ignored.
  if (p != end) return false;
  cells = CellRect{values[0], values[1], values[2], values[3]};
  // The rectangle is accepted only when CellRect reports it non-empty, so reversed corners such as
  // "5,0,3,9" are refused here and never reach RenderArea.
  return !cells.Empty();
}

}  // namespace

bool ParseRenderArgs(const std::vector<std::string>& args, RenderOptions& options,
                     std::string& error) {
  // Resetting first means values from an earlier parse into the same options cannot leak into this
  // one.
  options = RenderOptions{};
  std::vector<std::string> files;
  bool bounds = false, cells = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--bounds") {
      bounds = true;
    } else if (a == "--land-types") {
      options.landTypes = true;
    } else if (a == "--cells") {
      // --cells takes the next argument as its value. A missing value is refused before args[++i]
      // could read past the end.
      if (i + 1 >= args.size()) {
        error = "--cells needs L,T,R,B";
        return false;
      }
      if (!ParseCells(args[++i], options.cells)) {
        error = "--cells needs L,T,R,B: whole numbers 0 to 127, left <= right, top <= bottom";
        return false;
      }
      cells = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      files.push_back(a);
    }
  }
  // The two area options are checked only after the whole loop, so the order they appear in does
  // not matter.
  if (bounds && cells) {
    error = "--bounds and --cells exclude each other";
    return false;
  }
  // Files are taken in order of appearance: the first is the input, the second the PNG. Any count
  // other than two gets the full usage line.
  if (files.size() != 2) {
    error = std::string("usage: ") + kRenderUsage;
    return false;
  }
  options.input = files[0];
  options.output = files[1];
  options.area = cells ? RenderOptions::Area::kCells
                       : (bounds ? RenderOptions::Area::kBounds : RenderOptions::Area::kWholeGrid);
  return true;
}

CellRect RenderArea(const RenderOptions& options, const MapHeaderRecord& header) {
  switch (options.area) {
    case RenderOptions::Area::kCells:
      return options.cells;
    case RenderOptions::Area::kBounds:
      // Bounds that reach past the grid are cut to it. Bounds wholly outside the grid give an
      // empty rectangle, which RunRender reports.
      return Intersect(BoundsRect(header), kWholeMap);
    default:
      return kWholeMap;
  }
}

int RunRender(const MapScene& scene, const RenderOptions& options, std::ostream& err,
              const CellByteGrid* landTypes) {
  // Binding comes before anything is drawn. If it fails, no picture is made and no file is
  // touched.
  const LoadStatus bound = BindBlitIt();
  if (!bound.ok) {
    err << "vesk-cli: " << bound.message << "\n";
    return 1;
  }
  const CellRect area = RenderArea(options, scene.MapHeader);
  // ParseCells already refuses an empty --cells rectangle, so the message speaks of the map's
  // bounds.
  if (area.Empty()) {
    err << "vesk-cli: " << options.input << ": the map's bounds hold no cell\n";
    return 1;
  }
  Surface565 picture = RenderMap(scene, area);
  // The land types are drawn only when the option is set and a grid was passed. The area's left
  // and top are passed so the marks line up with the cropped picture.
  if (options.landTypes && landTypes)
    DrawLandTypes(picture, *landTypes, scene.overlayGrid, area.left, area.top);
  std::string error;
  if (!WritePng(picture, options.output, &error)) {
    err << "vesk-cli: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vesk::cli

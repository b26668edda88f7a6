#pragma once
// A frameset page read into the frames it shows: each frame's place in the window, its address
// and name and how it is shown, and the borders between them (which the user may drag where the
// frames beside them allow it). Framesets nest; what is past the bounds of one window is left out.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/web/document/dom.h"

namespace vetra::web {

// The most documents one window shows (its page and all its frames, inline ones too) and the
// deepest framesets and frames nest in it: far past what a report server's pages use, and a
// bound on what a page that frames itself can make a window hold.
inline constexpr std::size_t kMaxWindowDocuments = 64;
inline constexpr int kMaxFrameDepth = 8;
// The script memory the documents of one window share (each has its own allowance besides): four
// pages' worth, far past what a report server's frames use, where 64 frames each at their own
// allowance would take gigabytes.
inline constexpr std::size_t kMaxWindowScriptBytes = 4 * 64 * 1024 * 1024;
// What the http scripts, style sheets and pictures of one window's documents hold together (each
// page has its own allowance besides), for the same reason.
inline constexpr std::size_t kMaxWindowResourceBytes = 4 * 64 * 1024 * 1024;
// The border between frames when the frameset does not give one.
inline constexpr int kDefaultFrameBorder = 2;

struct FrameRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const FrameRect&) const = default;
};

enum class FrameScrolling { automatic, yes, no };

struct FrameInfo {
  std::string source;  // the SRC attribute as written (UTF-8), empty for a blank frame
  std::string name;
  FrameRect place;
  FrameScrolling scrolling = FrameScrolling::automatic;
  bool noResize = false;
  bool border = true;  // its frameborder
  int marginWidth = -1;  // pixels, -1 when not given
  int marginHeight = -1;
};

// A border between two parts of a frameset, which a drag moves.
struct FrameDivider {
  FrameRect place;
  bool vertical = false;  // between columns (a drag moves it left and right)
  bool resizable = true;
  const Node* frameset = nullptr;
  std::size_t index = 0;  // between part `index` and the next
};

// Pixel lengths of framesets' rows and columns.
struct FramesetDrags {
  std::map<const Node*, std::vector<int>> rows, cols;
};

struct FramesetLayout {
  std::vector<FrameInfo> frames;  // in document order
  std::vector<FrameDivider> dividers;
  FramesetDrags lengths;  // each frameset's parts as laid out
  bool leftOut = false;  // frames or framesets past the bounds were not shown
};

// The page's frameset (the one in place of its body), or nullptr for an ordinary page.
const Node* TopFrameset(const Document& page);

// The frames of `frameset` in `area`; at most `maxFrames` of them.
FramesetLayout LayOutFrameset(const Node& frameset, FrameRect area, std::size_t maxFrames = kMaxWindowDocuments,
                              const FramesetDrags& drags = {});

// The lengths of a frameset's parts after its divider `index` is dragged by `delta` pixels: the
// two parts beside it change, neither below 0.
std::vector<int> DragDivider(std::vector<int> lengths, std::size_t index, int delta);

}  // namespace vetra::web

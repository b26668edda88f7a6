#pragma once
// What a page's script reaches of the other windows of its window (window.frames, parent, top):
// each window (the window's own page and each frame) is a number that stays its own for the
// program's run, so a script holding a frame that has gone reaches nothing. Addresses and names
// are system text (code page 949). Whether the script may read or change what it reaches is the
// caller's to decide (origin.h).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vetra::web {

class WindowRelatives {
public:
  virtual ~WindowRelatives() = default;
  virtual std::uint64_t Self() const = 0;
  // The window's parent and top: itself where it has none; 0 when the window has gone.
  virtual std::uint64_t Parent(std::uint64_t window) const = 0;
  virtual std::uint64_t Top(std::uint64_t window) const = 0;
  // Its frames in document order, each with its name.
  virtual std::vector<std::pair<std::uint64_t, std::string>> Frames(std::uint64_t window) const = 0;
  // Its page's address; nullopt when the window has gone.
  virtual std::optional<std::string> Address(std::uint64_t window) const = 0;
  virtual std::string Title(std::uint64_t window) const = 0;
  virtual std::string Name(std::uint64_t window) const = 0;
  virtual void SetName(std::uint64_t window, const std::string& name) = 0;
  // Loads the whole `address` in the window once the running script has finished.
  virtual void Navigate(std::uint64_t window, const std::string& address) = 0;
};

}  // namespace vetra::web

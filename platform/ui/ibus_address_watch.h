#pragma once
// Where the desktop's input-method daemon says it can be reached, watched from the program's own
// loop: the daemon writes its address file as it starts (and a session may name a socket of its
// own), so a daemon that starts after the program shows as a file that appears or changes. A look
// is a stat of each file: no thread, no connection, nothing left running between looks.

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vetra::ui {

class IBusAddressWatch {
public:
  // Watches these files from now on: what they are now counts as seen.
  explicit IBusAddressWatch(std::vector<std::filesystem::path> files);

  // Whether a file appeared, went, or was written or replaced since the last look.
  bool Changed();

  // The socket a D-Bus address names (unix:path=...), where it names one as a plain path.
  static std::optional<std::filesystem::path> SocketOf(std::string_view address);

private:
  struct Seen {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    friend bool operator==(const Seen& a, const Seen& b)
    {
      return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
             a.modified.tv_nsec == b.modified.tv_nsec;
    }
  };
  static std::optional<Seen> Look(const std::filesystem::path& file);

  std::vector<std::filesystem::path> m_files;
  std::vector<std::optional<Seen>> m_seen;
};

}  // namespace vetra::ui

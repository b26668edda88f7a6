// The watch for the input-method daemon's start: what its address file (or the socket a session
// names) does after the watch began is seen once, what was there before is not.
#include "platform/ui/ibus_address_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/base/testing/temp_drive.h"

namespace vetra::ui {
namespace {

void Write(const std::filesystem::path& file, const std::string& text)
{
  std::ofstream(file, std::ios::trunc) << text;
}

TEST(IBusAddressWatch, SeesTheFileAppearChangeOrGoOnce)
{
  const vetra::testing::TempDrive folder;
  const std::filesystem::path file = folder / "address";
  const std::filesystem::path other = folder / "other";
  const struct {
    const char* name;
    const char* before;  // the file's text as the watch starts (null: no file)
    std::function<void()> change;
  } cases[] = {
      {"appears", nullptr, [&] { Write(file, "IBUS_ADDRESS=unix:path=/a\n"); }},
      {"written longer", "IBUS_ADDRESS=unix:path=/a\n", [&] { Write(file, "IBUS_ADDRESS=unix:path=/abc\n"); }},
      {"replaced", "IBUS_ADDRESS=unix:path=/a\n", [&] {
         Write(other, "IBUS_ADDRESS=unix:path=/b\n");
         std::filesystem::rename(other, file);
       }},
      {"goes", "IBUS_ADDRESS=unix:path=/a\n", [&] { std::filesystem::remove(file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    if (c.before) Write(file, c.before);
    IBusAddressWatch watch({folder / "none", file});
    EXPECT_FALSE(watch.Changed());
    c.change();
    EXPECT_TRUE(watch.Changed());
    EXPECT_FALSE(watch.Changed());
  }
}

TEST(IBusAddressWatch, TheSocketOfAnAddress)
{
  const struct {
    const char* address;
    const char* socket;  // null: none read
  } cases[] = {
      {"unix:path=/run/user/1000/ibus/dbus-x,guid=0123", "/run/user/1000/ibus/dbus-x"},
      {"unix:path=/tmp/ibus", "/tmp/ibus"},
      {"unix:abstract=/tmp/dbus-x,guid=0123", nullptr},
      {"unix:path=/tmp/a%20b", nullptr},
      {"unix:path=", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const auto socket = IBusAddressWatch::SocketOf(c.address);
    ASSERT_EQ(socket.has_value(), c.socket != nullptr);
    if (c.socket) {
      EXPECT_EQ(*socket, c.socket);
    }
  }
}

}  // namespace
}  // namespace vetra::ui

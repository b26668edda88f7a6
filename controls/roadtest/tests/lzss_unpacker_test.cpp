/*
 * Tests the LZSS unpacker at two levels: UnpackLzssBytes on in-memory streams, both hand-written
 * and produced by the sample packer, and UnpackLzss on files of a temporary drive, reached through
 * "c:\\Vetra\\..." style paths. The hand-written streams pin the format: a four-byte little-endian
 * output length, then groups of one flag byte and up to eight items, each a literal byte or a
 * two-byte copy. The file tests check the 1 or -1 result, the UnpackStatus, the progress callback,
 * that the output name is replaced in one step, and that a failure leaves only the packed input in
 * the exchange folder.
 */
#include "controls/roadtest/core/lzss_unpacker.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/testing/temp_drive.h"
#include "platform/base/unique_fd.h"
#include "tools/samples/sample_lzss_packer.h"

namespace morvit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each int is narrowed to its low eight bits, so table entries can be written as plain numbers or
// characters.
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return Text(out);
}

struct StreamCase {
  const char* name;
  Bytes packed;
  Bytes expected;
};

TEST(LzssUnpacker, DecodesHandWrittenStreams) {
  // In the overlap case, 0xE0 marks the first three items as literals, taking flag bits high bit
  // first, and the copy supplies the other 18 of the 21 bytes by reading bytes it has itself just
  // written. In the cut case, one literal plus that same copy would give 19 bytes, but output
  // stops at the declared length of 4.
  const StreamCase cases[] = {
      {"eight literals", B({8, 0, 0, 0, 0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}), Text("ABCDEFGH")},
      {"copy overlapping its own output", B({21, 0, 0, 0, 0xE0, 'a', 'b', 'c', 0x00, 0x0F}), Repeat("abc", 7)},
      {"copy from the zero ring start", B({5, 0, 0, 0, 0x00, 0x06, 0x42}), Bytes(5, 0)},
      {"copy from the ring's last bytes", B({4, 0, 0, 0, 0x00, 0xFF, 0xE1}), Bytes(4, 0)},
      {"copy crossing the length is cut", B({4, 0, 0, 0, 0x80, 'x', 0x00, 0x0F}), Text("xxxx")},
      {"zero length reads nothing more", B({0, 0, 0, 0}), {}},
      {"trailing bytes after the length are ignored", B({1, 0, 0, 0, 0xFF, 'q', 'r', 's'}), Text("q")},
      {"second group after eight items",
       B({10, 0, 0, 0, 0xFF, '0', '1', '2', '3', '4', '5', '6', '7', 0xC0, '8', '9'}), Text("0123456789")},
  };
  for (const auto& c : cases) {
    const auto out = UnpackLzssBytes(c.packed);
    ASSERT_TRUE(out.has_value()) << c.name;
    EXPECT_EQ(*out, c.expected) << c.name;
  }
}

TEST(LzssUnpacker, RejectsTruncatedStreams) {
  // Each stream ends before the length, a flag byte or an item that the declared length still
  // needs, so none may yield a result. The last case declares 0xFFFFFFFF bytes, but its data runs
  // out after a single copy.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty file", {}},
      {"length cut short", B({8, 0})},
      {"no flag byte", B({8, 0, 0, 0})},
      {"literal missing", B({3, 0, 0, 0, 0xFF, 'a', 'b'})},
      {"copy item cut after its first byte", B({6, 0, 0, 0, 0x7F, 0x00})},
      {"next group missing", B({9, 0, 0, 0, 0xFF, '0', '1', '2', '3', '4', '5', '6', '7'})},
      {"huge length, little data", B({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x0F})},
  };
  for (const auto& [name, packed] : cases) EXPECT_FALSE(UnpackLzssBytes(packed).has_value()) << name;
}

// A linear congruential sequence that keeps bits 16 to 23 of each state. The same seed always
// gives the same bytes, which lets farRepeat append an exact second copy.
Bytes Noise(std::size_t size, unsigned seed) {
  Bytes out(size);
  for (auto& b : out) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  return out;
}

TEST(LzssUnpacker, RestoresWhatThePackerWrote) {
  Bytes zerosThenText(300, 0);
  const Bytes tail = Text("zero run first, then text");
  zerosThenText.insert(zerosThenText.end(), tail.begin(), tail.end());
  Bytes farRepeat = Noise(5000, 7);  // repeats only further back than the ring reaches
  const Bytes again = Noise(5000, 7);
  farRepeat.insert(farRepeat.end(), again.begin(), again.end());
  Bytes wave(70000);
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<std::uint8_t>((i / 37) % 2 ? 200 : 20);

  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"one byte", Text("a")},
      {"short run", Repeat("ab", 2)},
      {"long run of one byte", Bytes(1000, 0x55)},
      {"zeros first", zerosThenText},
      {"noise", Noise(20000, 3)},
      {"repeat beyond the ring", farRepeat},
      {"square wave", wave},
  };
  for (const auto& [name, data] : cases) {
    // With copies off, the packer writes literals only. This exercises long chains of all-literal
    // groups and checks that the unpacker never depends on copies being present.
    for (bool copies : {true, false}) {
      const Bytes packed = vetra::samples::PackLzss(data, {.useCopies = copies});
      const auto out = UnpackLzssBytes(packed);
      ASSERT_TRUE(out.has_value()) << name;
      EXPECT_EQ(*out, data) << name << (copies ? "" : " (literals only)");
    }
  }
  EXPECT_LT(vetra::samples::PackLzss(wave).size(), wave.size() / 8);
  // A run of zeros at the start is taken from the ring's zero fill: one copy item of 18 bytes.
  EXPECT_EQ(vetra::samples::PackLzss(Bytes(18, 0)).size(), 4u + 1u + 2u);
}

// Write and Read take paths relative to the temporary drive's root. FilesInExchangeFolder lists
// every name in Vetra/TempE, so a test can show that no private working file was left behind.
class LzssFileTest : public ::testing::Test {
protected:
  std::filesystem::path Write(const char* name, const Bytes& bytes) {
    drive.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    return drive / name;
  }
  Bytes Read(const char* name) {
    const std::string s = drive.ReadFile(name);
    return Bytes(s.begin(), s.end());
  }
  std::set<std::string> FilesInExchangeFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(drive / "Vetra/TempE")) names.insert(entry.path().filename().string());
    return names;
  }
  vetra::testing::TempDrive drive;
};

// The existing .Dat must be replaced, not appended to. Progress must start at 0, never go down and
// stay at or below 100.
TEST_F(LzssFileTest, UnpacksIntoTheOutputAndReportsProgress) {
  const Bytes data = Noise(25000, 11);
  Write("Vetra/TempE/1Temp.Res", vetra::samples::PackLzss(data));
  Write("Vetra/TempE/1Temp.Dat", Text("stale unpacking that is replaced"));
  std::vector<int> percents;
  UnpackStatus status{};
  EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\1Temp.Res", "c:\\Vetra\\TempE\\1Temp.Dat",
                       [&](int p) { percents.push_back(p); }, &status),
            1);
  EXPECT_EQ(status, UnpackStatus::Ok);
  EXPECT_EQ(Read("Vetra/TempE/1Temp.Dat"), data);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), 0);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_LE(percents.back(), 100);
}

// Whoever opens the unpacked name while the unpacking runs finds the earlier file whole, and
// afterwards the new one whole: the unpacking is written under a name of its own and put in
// place at once. A viewer holding the earlier file keeps what it opened.
TEST_F(LzssFileTest, TheUnpackedNameHoldsAWholeFileAtEveryMoment) {
  // The output is large enough that progress is reported many times while it is written. Each
  // report records the size found at the output name, and only the earlier file's size may ever be
  // seen.
  const Bytes data = Noise(700000, 12);
  const Bytes earlier = Noise(300000, 13);
  Write("Vetra/TempE/same.RES", vetra::samples::PackLzss(data));
  const auto unpacked = Write("Vetra/TempE/same.Dat", earlier);
  const vetra::UniqueFd holder(::open(unpacked.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(holder.IsOpen());
  struct stat held {};
  ASSERT_EQ(::fstat(holder.Get(), &held), 0);
  std::set<std::uintmax_t> sizesSeen;
  EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\same.RES", "c:\\Vetra\\TempE\\same.Dat",
                       [&](int) { sizesSeen.insert(std::filesystem::file_size(unpacked)); }),
            1);
  EXPECT_EQ(sizesSeen, std::set<std::uintmax_t>{earlier.size()});
  EXPECT_EQ(Read("Vetra/TempE/same.Dat"), data);
  // One byte larger than the earlier file, so the pread would reveal anything written past its old
  // end through the held descriptor.
  Bytes kept(earlier.size() + 1);
  kept.resize(static_cast<std::size_t>(::pread(holder.Get(), kept.data(), kept.size(), 0)));
  EXPECT_EQ(kept, earlier);
  struct stat now {};
  ASSERT_EQ(::stat(unpacked.c_str(), &now), 0);
  // A different inode shows the name now points at a new file rather than at the old file
  // rewritten in place.
  EXPECT_NE(now.st_ino, held.st_ino);
  EXPECT_EQ(FilesInExchangeFolder(), (std::set<std::string>{"same.RES", "same.Dat"}));
}

TEST_F(LzssFileTest, FailuresLeaveNoOutputBehind) {
  Bytes truncated = vetra::samples::PackLzss(Noise(3000, 5));
  // Cutting the packed stream in half makes the unpacker run out of items before it reaches the
  // declared length.
  truncated.resize(truncated.size() / 2);
  Write("Vetra/TempE/cut.Res", truncated);
  Write("Vetra/TempE/cut.Dat", Text("old"));
  UnpackStatus status{};
  EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\cut.Res", "c:\\Vetra\\TempE\\cut.Dat", {}, &status), -1);
  EXPECT_EQ(status, UnpackStatus::Truncated);
  // The stale "old" output is removed as well, not left as if it were a valid unpacking.
  EXPECT_FALSE(std::filesystem::exists(drive / "Vetra/TempE/cut.Dat"));
  EXPECT_EQ(FilesInExchangeFolder(), std::set<std::string>{"cut.Res"});

  EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\none.Res", "c:\\Vetra\\TempE\\none.Dat", {}, &status), -1);
  EXPECT_EQ(status, UnpackStatus::InputUnreadable);

  // The input here is readable, so only the missing output folder can cause the failure.
  EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\cut.Res", "c:\\Vetra\\NoFolder\\x.Dat", {}, &status), -1);
  EXPECT_EQ(status, UnpackStatus::OutputUncreatable);
}

// A full device: the process may not grow a file beyond 4 KiB while the output is written.
TEST_F(LzssFileTest, AFailedWriteLeavesNoOutput) {
  Write("Vetra/TempE/big.Res", vetra::samples::PackLzss(Noise(50000, 9)));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, going past the size limit makes the write fail with an error instead of
  // killing the test process.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  UnpackStatus status{};
  const int result = UnpackLzss("c:\\Vetra\\TempE\\big.Res", "c:\\Vetra\\TempE\\big.Dat", {}, &status);
  // The limit and the handler are restored before any expectation runs, so a failed check cannot
  // leave the process capped at 4 KiB.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(status, UnpackStatus::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(drive / "Vetra/TempE/big.Dat"));
  EXPECT_EQ(FilesInExchangeFolder(), std::set<std::string>{"big.Res"});
}

TEST_F(LzssFileTest, NeverOverwritesItsOwnInput) {
  const Bytes packed = vetra::samples::PackLzss(Text("packed recording"));
  Write("Vetra/TempE/2Temp.DAT", packed);
  UnpackStatus status{};
  // "DAT" is not taken as unpacked, and its output name "Dat" finds the same file on the drive.
  EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\2Temp.DAT", "c:\\Vetra\\TempE\\2Temp.Dat", {}, &status), -1);
  EXPECT_EQ(status, UnpackStatus::SameFile);
  // The packed input must come through byte for byte; a refused unpack must not truncate it.
  EXPECT_EQ(Read("Vetra/TempE/2Temp.DAT"), packed);
}

}  // namespace
}  // namespace morvit

#include "tools/samples/roadtest_sample.h"

namespace morvit {
namespace {

TEST_F(LzssFileTest, PackedRoadTestRecordingUnpacksToTheRecording) {
  // For each layout, the sample is written packed as a .Res file, and the recording is built
  // separately from the same options to serve as the expected unpacked bytes.
  for (auto layout : {vetra::samples::RoadTestLayout::New, vetra::samples::RoadTestLayout::Old}) {
    vetra::samples::RoadTestOptions options{.layout = layout, .channels = 4, .packed = true};
    ASSERT_TRUE(vetra::samples::WriteRoadTestSample(options, drive / "Vetra/TempE/3Temp.Res"));
    Bytes recording;
    ASSERT_TRUE(vetra::samples::BuildRoadTestRecording(options, recording, nullptr));
    EXPECT_EQ(UnpackLzss("c:\\Vetra\\TempE\\3Temp.Res", "c:\\Vetra\\TempE\\3Temp.Dat"), 1);
    EXPECT_EQ(Read("Vetra/TempE/3Temp.Dat"), recording);
  }
}

}  // namespace
}  // namespace morvit

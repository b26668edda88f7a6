/*
 * Reads GIF files into frames of palette indices and encodes 8-bit pixels as GIF LZW data. ReadGif
 * walks the blocks in file order with a ByteReader. It carries the latest graphic control
 * extension into the next image, takes the image's own colour table or else the global one,
 * decodes with DecodeLzw and reorders interlaced rows with Deinterlace. One pixel allowance is
 * spent across all frames. EncodeGifLzw finds strings with a hash table keyed on prefix code and
 * next byte, and packs codes through CodeWriter into sub-blocks.
 */
#include "common/image/gif_codec.h"

#include <array>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace vetra::image {
namespace {

// 12-bit codes give 4096 table entries; both the decoder and the encoder stop adding entries at
// this count.
constexpr int kMaxCodes = 4096;
// What an image holds besides its pixels (its descriptor, its place in the list), in pixels.
constexpr std::int64_t kFrameOverheadPixels = 64;

// Reads the file's fields and the data sub-blocks of its images and extensions.
class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  // Every advance of `m_pos` checks Has first, so `m_pos` never passes the size and the
  // subtraction cannot wrap.
  bool Has(std::size_t n) const { return m_bytes.size() - m_pos >= n; }
  // Past the end this gives 0 rather than failing; callers check Has or AtEnd where that matters.
  std::uint8_t U8() { return Has(1) ? m_bytes[m_pos++] : 0; }
  // The low byte is read in its own statement, so it is consumed before the high byte; the fields
  // are little-endian.
  std::uint16_t U16() { const int lo = U8(); return static_cast<std::uint16_t>(lo | (U8() << 8)); }
  bool Skip(std::size_t n) { if (!Has(n)) return false; m_pos += n; return true; }
  const std::uint8_t* Here() const { return m_bytes.data() + m_pos; }
  bool AtEnd() const { return m_pos >= m_bytes.size(); }
  // Sub-blocks up to the terminator; false when the data ends first.
  bool ReadSubBlocks(std::vector<std::uint8_t>* out)
  {
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the
    // list. With a null `out` the blocks are only skipped.
    while (Has(1)) {
      const std::size_t n = U8();
      if (n == 0) return true;
      if (!Has(n)) return false;
      if (out) out->insert(out->end(), Here(), Here() + n);
      m_pos += n;
    }
    return false;
  }

private:
  std::span<const std::uint8_t> m_bytes;
  std::size_t m_pos = 0;
};

// Decodes LZW data into `pixels` (as many as fit); pixels past the end of the data stay 0.
// Returns how many pixels the data gave.
std::size_t DecodeLzw(const std::vector<std::uint8_t>& data, int minCodeSize, std::vector<std::uint8_t>& pixels)
{
  // Codes below `clear` are literal pixel values. For example, with minCodeSize 8: clear is 256,
  // end is 257, the first new entry is 258 and codes start 9 bits wide.
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  // One slot longer than the table, and the depth check below leaves room for the final root byte.
  std::array<std::uint8_t, kMaxCodes + 1> stack{};
  for (int i = 0; i < clear; ++i) suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  int codeSize = minCodeSize + 1;
  int next = end + 1;
  int previous = -1;
  std::uint8_t first = 0;
  std::size_t out = 0;
  std::uint32_t accumulator = 0;
  int bits = 0;
  std::size_t pos = 0;
  while (out < pixels.size()) {
    // Bits arrive least significant first. At most codeSize - 1 + 8 = 19 bits are held, which fits
    // 32.
    while (bits < codeSize && pos < data.size()) {
      accumulator |= static_cast<std::uint32_t>(data[pos++]) << bits;
      bits += 8;
    }
    if (bits < codeSize) return out;
    const int code = static_cast<int>(accumulator & ((1u << codeSize) - 1));
    accumulator >>= codeSize;
    bits -= codeSize;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = end + 1;
      previous = -1;
      continue;
    }
    if (code == end) return out;
    // After a clear the first code must be a literal, and no entry is added because there is no
    // earlier string.
    if (previous < 0) {
      if (code >= clear) return out;  // a damaged stream: nothing known to repeat
      pixels[out++] = static_cast<std::uint8_t>(code);
      previous = code;
      first = static_cast<std::uint8_t>(code);
      continue;
    }
    // `code == next` is a string not yet in the table: the previous string plus its own first
    // byte. Once the table is full, `next` stays at 4096, so such a code cannot be valid.
    if (code > next || (code == next && next >= kMaxCodes)) return out;  // not a code of this table
    std::size_t depth = 0;
    int walk = code;
    if (code == next) {
      stack[depth++] = first;
      walk = previous;
    }
    // Follows the prefix chain, pushing suffixes until a literal root is reached; popping the
    // stack then gives the pixels in order.
    while (walk >= clear) {
      if (depth >= stack.size() - 1) return out;
      stack[depth++] = suffix[static_cast<std::size_t>(walk)];
      walk = prefix[static_cast<std::size_t>(walk)];
    }
    first = static_cast<std::uint8_t>(walk);
    stack[depth++] = first;
    while (depth > 0 && out < pixels.size()) pixels[out++] = stack[--depth];
    // The new entry is the previous string plus this string's first byte. The width grows when
    // `next` reaches a power of two: at 512 with 9-bit codes it becomes 10, up to 12.
    if (next < kMaxCodes) {
      prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
      suffix[static_cast<std::size_t>(next)] = first;
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    previous = code;
  }
  return out;
}

// Collects codes of variable width into 254-byte data blocks.
class CodeWriter {
public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
  void Put(int code, int size)
  {
    m_accumulator |= static_cast<std::uint32_t>(code) << m_bits;
    m_bits += size;
    while (m_bits >= 8) {
      Byte(static_cast<std::uint8_t>(m_accumulator));
      m_accumulator >>= 8;
      m_bits -= 8;
    }
  }
  void Finish()
  {
    if (m_bits > 0) Byte(static_cast<std::uint8_t>(m_accumulator));
    m_bits = 0;
    Flush();
    m_out.push_back(0);
  }

private:
  void Byte(std::uint8_t b)
  {
    m_block.push_back(b);
    if (m_block.size() == 254) Flush();
  }
  void Flush()
  {
    if (m_block.empty()) return;
    m_out.push_back(static_cast<std::uint8_t>(m_block.size()));
    m_out.insert(m_out.end(), m_block.begin(), m_block.end());
    m_block.clear();
  }
  std::vector<std::uint8_t>& m_out;
  std::vector<std::uint8_t> m_block;
  std::uint32_t m_accumulator = 0;
  int m_bits = 0;
};

// The colour table of `flags` (a screen's or an image's), or null when it has none; false when
// the file ends inside it.
bool ReadTable(ByteReader& in, std::uint8_t flags, std::shared_ptr<const std::vector<std::uint8_t>>& table)
{
  if ((flags & 0x80) == 0) return true;
  // The table size comes from the low three bits: 2^(n+1) entries of 3 bytes, so n = 7 gives 768
  // bytes. Without the 0x80 flag `table` is left as it was, which lets a frame keep the global
  // table.
  const std::size_t bytes = 3u << ((flags & 7) + 1);
  if (!in.Has(bytes)) return false;
  table = std::make_shared<const std::vector<std::uint8_t>>(in.Here(), in.Here() + bytes);
  in.Skip(bytes);
  return true;
}

// Rows in file order: interlaced files give every 8th row from 0, every 8th from 4, every 4th
// from 2, then every 2nd from 1.
std::vector<std::uint8_t> Deinterlace(const std::vector<std::uint8_t>& pixels, int width, int height)
{
  // Source rows are read one after another, pass by pass. The four passes cover each row once; for
  // height 5 the order is row 0, row 4, row 2, then rows 1 and 3.
  std::vector<std::uint8_t> rows(pixels.size());
  std::size_t source = 0;
  for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int y = start; y < height; y += step, source += static_cast<std::size_t>(width))
      std::memcpy(rows.data() + static_cast<std::size_t>(y) * width, pixels.data() + source, static_cast<std::size_t>(width));
  }
  return rows;
}

}  // namespace

std::optional<GifFile> ReadGif(std::span<const std::uint8_t> bytes, std::int64_t maxPixels)
{
  ByteReader in(bytes);
  // The 6-byte signature and version plus the 7-byte screen descriptor; only "GIF8" is compared.
  if (!in.Has(13) || std::memcmp(in.Here(), "GIF8", 4) != 0) return std::nullopt;
  in.Skip(6);
  GifFile file;
  file.screenWidth = in.U16();
  file.screenHeight = in.U16();
  const std::uint8_t screenFlags = in.U8();
  // The background colour index and the aspect ratio are not used.
  in.Skip(2);
  // A shared empty table, so `palette` is not null even in a file without a global table.
  auto none = std::make_shared<const std::vector<std::uint8_t>>();
  std::shared_ptr<const std::vector<std::uint8_t>> globalTable = none;
  if (!ReadTable(in, screenFlags, globalTable)) return std::nullopt;
  std::int64_t pixelsLeft = maxPixels;
  // The graphic control extension speaks for the image that follows it.
  GifFrame control;
  while (!in.AtEnd()) {
    const std::uint8_t kind = in.U8();
    if (kind == ';') break;
    if (kind == '!') {
      const std::uint8_t label = in.U8();
      std::vector<std::uint8_t> body;
      if (!in.ReadSubBlocks(&body)) break;
      // In a graphic control body, bit 0 of body[0] marks transparency and bits 2 to 4 give the
      // disposal. body[1..2] is the delay and body[3] the transparent index. Disposal codes other
      // than 2 and 3 become keep.
      if (label == 0xF9 && body.size() >= 4) {
        control.transparent = (body[0] & 1) ? body[3] : -1;
        const int disposal = (body[0] >> 2) & 7;
        control.disposal = disposal == 2 ? GifDisposal::background : disposal == 3 ? GifDisposal::previous : GifDisposal::keep;
        control.delayCentiseconds = body[1] | (body[2] << 8);
      } else if (label == 0xFF && body.size() >= 14 && std::memcmp(body.data(), "NETSCAPE2.0", 11) == 0 && body[11] == 1) {
        file.repeats = body[12] | (body[13] << 8);
      }
      continue;
    }
    if (kind != ',') break;  // unknown block: the file ends here for us
    // The image descriptor's 9 bytes: left, top, width, height and flags.
    if (!in.Has(9)) break;
    // Moving and then resetting makes the extension apply to this one image only.
    GifFrame frame = std::move(control);
    control = GifFrame();
    frame.left = in.U16();
    frame.top = in.U16();
    frame.width = in.U16();
    frame.height = in.U16();
    const std::uint8_t flags = in.U8();
    frame.palette = globalTable;
    if (!ReadTable(in, flags, frame.palette)) break;
    const int minCodeSize = in.U8();
    std::vector<std::uint8_t> lzw;
    // The data is read before the checks below, and data cut short is still decoded.
    const bool blocksComplete = in.ReadSubBlocks(&lzw);
    // For example, 100 by 50 costs 5000 + 64 = 5064 pixels of the allowance.
    const std::int64_t cost = static_cast<std::int64_t>(frame.width) * frame.height + kFrameOverheadPixels;
    if (minCodeSize < 2 || minCodeSize > 9 || frame.width <= 0 || frame.height <= 0 || cost > pixelsLeft) break;
    pixelsLeft -= cost;
    frame.indices.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
    const std::size_t given = DecodeLzw(lzw, minCodeSize, frame.indices);
    // A frame is complete only when its blocks reached their terminator and every pixel was
    // decoded.
    frame.complete = blocksComplete && given == frame.indices.size();
    if (flags & 0x40) frame.indices = Deinterlace(frame.indices, frame.width, frame.height);
    file.frames.push_back(std::move(frame));
    // Data that ended inside the blocks leaves nothing more to read.
    if (!blocksComplete) break;
  }
  // Failing on no frames keeps GifFile's promise of at least one.
  if (file.frames.empty()) return std::nullopt;
  return file;
}

void EncodeGifLzw(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out)
{
  // A fixed code size of 8 makes every byte value a literal; the data starts with this byte.
  constexpr int minCodeSize = 8;
  constexpr int clear = 1 << minCodeSize;
  constexpr int end = clear + 1;
  out.push_back(minCodeSize);
  CodeWriter writer(out);
  // The key packs the prefix code (at most 12 bits) above the next byte, so each pair has its own
  // key.
  std::unordered_map<std::uint32_t, int> table;
  table.reserve(5003);
  int codeSize = minCodeSize + 1;
  int next = end + 1;
  writer.Put(clear, codeSize);
  // An empty picture is written as just clear and end.
  if (pixels.empty()) {
    writer.Put(end, codeSize);
    writer.Finish();
    return;
  }
  // `prefix` is the code of the longest string matched so far. When no entry extends it, the code
  // is written and matching starts again from pixels[i].
  int prefix = pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | pixels[i];
    const auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    writer.Put(prefix, codeSize);
    if (next < kMaxCodes) {
      // The reader widens its codes as soon as its table reaches the next power of two.
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
      table.emplace(key, next++);
    } else {
      writer.Put(clear, codeSize);
      table.clear();
      codeSize = minCodeSize + 1;
      next = end + 1;
    }
    prefix = pixels[i];
  }
  writer.Put(prefix, codeSize);
  // The same widening rule as above, applied before the end code that follows the last string.
  if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
  writer.Put(end, codeSize);
  writer.Finish();
}

}  // namespace vetra::image

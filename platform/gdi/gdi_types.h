/*
 * Declares the GDI vocabulary that the drawing code and its callers share: handle types, BMP and
 * DIB headers, palette and logical-object records, and numeric codes for raster operations, modes,
 * alignment, fonts, stock objects and device capabilities. Handles are typed pointers: a device
 * context handle is a CDC pointer, and each GDI object handle points at a forward-declared record
 * class, so a null handle is nullptr. Bitmap headers are checked against their file sizes with
 * static_assert, so a layout change fails to compile rather than misreading files. Records ending
 * in a one-element array are headers of larger blocks whose real length comes from a count field.
 */
#pragma once
// Plain GDI data types, structures and constants: only those the system draws with.
// Pixel formats follow the BMP file layout byte for byte (little-endian).

#include "platform/base/win_types.h"

namespace vetra::gdi {
// Forward declarations are enough here because the handles below only name pointers to these
// classes.
class GdiObject;
class PenObject;
class BrushObject;
class FontObject;
class PaletteObject;
class BitmapObject;
}  // namespace vetra::gdi

namespace win {

class CDC;

// A device context handle is the device context itself; GDI object handles point at the shared
// object record, which lives until DeleteObject and while a device context still has it selected.
using HDC = CDC*;
using HGDIOBJ = vetra::gdi::GdiObject*;
using HPEN = vetra::gdi::PenObject*;
using HBRUSH = vetra::gdi::BrushObject*;
using HFONT = vetra::gdi::FontObject*;
using HPALETTE = vetra::gdi::PaletteObject*;
using HBITMAP = vetra::gdi::BitmapObject*;

// ---- Bitmap file and DIB structures -------------------------------------------------------

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  // Under pack(2), bfSize sits at offset 2 rather than being padded to 4, so bfOffBits lands at
  // offset 10 as in the file.
  WORD bfType = 0;
  DWORD bfSize = 0;
  WORD bfReserved1 = 0;
  WORD bfReserved2 = 0;
  DWORD bfOffBits = 0;
};
#pragma pack(pop)
// The sum is 2 + 4 + 2 + 2 + 4 = 14; with natural alignment the struct would be 16 and every field
// after bfType would be read from the wrong offset.
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
  DWORD biSize = 0;
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 0;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
// Needs no packing: the two WORDs pair up into four bytes, so eleven fields make 4 + 4 + 4 + 2 + 2
// + 4 × 6 = 40.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPCOREHEADER {
  DWORD bcSize = 0;
  WORD bcWidth = 0;
  WORD bcHeight = 0;
  WORD bcPlanes = 0;
  WORD bcBitCount = 0;
};
// 4 + 2 + 2 + 2 + 2 = 12, the older header that a DIB may carry in place of BITMAPINFOHEADER.
static_assert(sizeof(BITMAPCOREHEADER) == 12);

// Blue comes first because colour table entries are stored in that byte order.
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

struct RGBTRIPLE {
  BYTE rgbtBlue = 0;
  BYTE rgbtGreen = 0;
  BYTE rgbtRed = 0;
};
// Byte-only fields leave no padding, so an array of these steps three bytes per entry.
static_assert(sizeof(RGBTRIPLE) == 3);

// Headers followed by their colour table; the table has as many entries as the header says.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // sizeof(BITMAPINFO) counts one entry (44 bytes); a block for n entries needs 40 + 4n bytes, so
  // 1064 bytes for 256 colours.
  RGBQUAD bmiColors[1];
};

struct BITMAPCOREINFO {
  BITMAPCOREHEADER bmciHeader;
  RGBTRIPLE bmciColors[1];
};

inline constexpr WORD kBitmapFileType = 0x4D42;  // "BM"

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;

// Selects whether a DIB's colour table holds RGB values or indices into the selected palette.
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// ---- Palettes ------------------------------------------------------------------------------

struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};

// Header followed by palNumEntries entries (the block is allocated to hold them all).
struct LOGPALETTE {
  WORD palVersion = 0;
  WORD palNumEntries = 0;
  // The entries start at offset 4 and take 4 bytes each, so a block for n entries is 4 + 4n bytes,
  // for example 1028 bytes for 256.
  PALETTEENTRY palPalEntry[1];
};

// Single-bit flags for peFlags, combined with bitwise OR.
inline constexpr BYTE PC_RESERVED = 0x01;
inline constexpr BYTE PC_EXPLICIT = 0x02;
inline constexpr BYTE PC_NOCOLLAPSE = 0x04;
// The two sentinels share one value, so only the calling context tells which failure a result of
// all bits set reports.
inline constexpr UINT GDI_ERROR = 0xFFFFFFFFu;
inline constexpr UINT CLR_INVALID = 0xFFFFFFFFu;

// ---- Objects as GetObject describes them ---------------------------------------------------

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 0;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr;
};

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};

struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  // Pointer-sized, so the field can hold a handle as well as a small style number.
  std::uintptr_t lbHatch = 0;
};

// The face name must end with a zero byte, so it holds at most 31 bytes; in a double-byte code
// page a two-syllable name such as the gothic face takes 4.
inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  // In GDI a negative height asks for the character height and a positive one for the cell height
  // including internal leading; the tests use both, such as -12 and 16.
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  // FW_ values from 100 to 900; 0 (FW_DONTCARE) leaves the weight to the font.
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  // The tests expect CLEARTYPE_QUALITY to keep small signs such as the degree ring closed at page
  // text sizes.
  BYTE lfQuality = 0;
  // Pitch in the low bits and family in the high nibble, combined with OR: FIXED_PITCH | FF_MODERN
  // is 0x31.
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;

struct TEXTMETRIC {
  // GDI defines tmHeight as tmAscent + tmDescent, the same sum that FontFace::CellHeight returns.
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 0;
  LONG tmDigitizedAspectY = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TEXTMETRICA = TEXTMETRIC;

// ---- Raster operations ---------------------------------------------------------------------

inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Each ternary code carries in bits 16–23 a truth table over pattern 0xF0, source 0xCC and
// destination 0xAA: SRCAND gives 0xCC & 0xAA = 0x88, and DSTINVERT gives ~0xAA = 0x55.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
inline constexpr DWORD DSTINVERT = 0x00550009;

// Binary raster operations for pens and brushes.
inline constexpr int R2_BLACK = 1;
// Each value minus one is a 4-bit truth table over pen 0b1100 and destination 0b1010: R2_XORPEN is
// 6 + 1 = 7, and R2_COPYPEN is 12 + 1 = 13.
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Stretch modes. COLORONCOLOR (nearest pixel, rows and columns dropped) is what the system uses;
// the others draw the same here.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
// Older names with the same values, so code using either spelling behaves the same.
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;

// ---- Pens and brushes ----------------------------------------------------------------------

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;

// ---- Background, mapping modes, text alignment ---------------------------------------------

inline constexpr int TRANSPARENT = 1;
// Under OPAQUE, text cells are first filled with the background colour; under TRANSPARENT only the
// glyph ink is drawn.
inline constexpr int OPAQUE = 2;

// MM_TEXT maps one unit to one pixel with y growing down; MM_LOMETRIC uses tenths of a millimetre
// with y growing up, which is why the tests draw there at negative y.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;

inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
// TA_CENTER (6) contains the TA_RIGHT bit (2) and TA_BASELINE (24) contains TA_BOTTOM (8), so test
// with (align & TA_CENTER) == TA_CENTER before testing for right, and test baseline before bottom.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// ---- Fonts ---------------------------------------------------------------------------------

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
// Both spellings name the same character set, 129.
inline constexpr BYTE HANGEUL_CHARSET = 129;
inline constexpr BYTE HANGUL_CHARSET = 129;
inline constexpr BYTE OEM_CHARSET = 255;

inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE CLEARTYPE_QUALITY = 5;

inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

// ---- Stock objects -------------------------------------------------------------------------

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
// An alias, so both names select the same stock brush.
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// ---- Device capabilities -------------------------------------------------------------------

inline constexpr int DRIVERVERSION = 0;
// Indices passed to a device-capability query, not bit flags.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int NUMRESERVED = 106;
inline constexpr int COLORRES = 108;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;

inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;

// Bits of the RASTERCAPS answer, tested one at a time with AND.
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

}  // namespace win

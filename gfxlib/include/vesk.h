/* libvesk: decodes the game's LCW-compressed sprite frames and draws 8-bit
 * pixel buffers onto pixel surfaces with black as transparent and a country
 * colour.
 *
 * Plain C interface; no C++ exception ever leaves a function of this header.
 *
 * Buffer ownership:
 *   - A VeskString returned by MemorySHP or Decode is newly allocated and
 *     owned by the caller, who releases it with VeskFree. NULL is the empty
 *     result. The library never keeps a pointer to it.
 *   - Every pointer passed in (file name, bitmap description, pixels,
 *     surface, packed string) stays owned by the caller and is used only
 *     during the call. MemorySHP and BlitIt write into the description in
 *     place (see each function); BlitIt writes into the surface's pixels and
 *     colours.
 *
 * State: none between calls, except the error callback registered with
 * VeskSetErrorCallback, which is process-wide and guarded by a lock.
 */
#ifndef VESK_VESK_H_
#define VESK_VESK_H_

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define VESK_API __attribute__((visibility("default")))
#else
#define VESK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Strings ------------------------------------------------------------
 * A VeskString points at its first data byte; a 32-bit unsigned byte length
 * sits in the four bytes before it and two zero bytes follow the data (the
 * layout of an OLE Automation string). The length of a string returned by
 * MemorySHP or Decode is exactly its number of data bytes. */
typedef uint8_t* VeskString;

/* A new string holding a copy of size bytes of data (data may be NULL: the
 * bytes are then zero). NULL when memory runs out. Release with VeskFree. */
VESK_API VeskString VeskAllocString(const void* data, uint32_t size);
/* Releases a string; NULL is allowed and ignored. */
VESK_API void VeskFree(VeskString s);
/* The string's byte length; 0 for NULL. */
VESK_API uint32_t VeskStringByteLen(VeskString s);

/* ---- Error reports ------------------------------------------------------
 * MemorySHP reports a file it cannot open with caption "I/O Error" and the
 * file name as text. With a callback registered, the callback receives both
 * (strings valid during the call only); without one, the line
 * "I/O Error: <text>" goes to standard error. Passing NULL removes the
 * callback. The registration is the library's only process-wide state. */
typedef void (*VeskErrorCallback)(const char* caption, const char* text, void* context);
VESK_API void VeskSetErrorCallback(VeskErrorCallback callback, void* context);

/* ---- Bitmap description -------------------------------------------------
 * 1064 bytes, caller-owned: a 40-byte bitmap information header (all fields
 * little-endian) followed by 256 colour entries of blue, green, red,
 * reserved. Width and height are read through their low 16 bits as signed
 * numbers. The byte offsets used: */
#define VESK_DESCRIPTION_SIZE 1064
#define VESK_DESC_WIDTH 4     /* int32 */
#define VESK_DESC_HEIGHT 8    /* int32; positive: rows stored bottom-up */
#define VESK_DESC_BITCOUNT 14 /* uint16 */
#define VESK_DESC_COLOURS 40  /* 256 x {blue, green, red, reserved} */

/* ---- Sprite frames ------------------------------------------------------
 * MemorySHP decodes frame frameNumber (counting from 1) of the sprite file
 * that starts at byte fileOffset of file fileName. Only frames whose table
 * entry has format code 0x80 and a data offset below 65536 are decoded;
 * frame numbers run from 1 to the file's frame count, which is at most 510.
 *
 * Result: width x height palette indices (value 4 turned into 0), rows
 * bottom-up (the first stored row is the picture's bottom row). With padRows
 * zero each row is exactly the frame's width; otherwise rows are widened to
 * the next multiple of 8 with zero bytes, the picture centred: the left
 * margin is (row length - width) / 2 rounded down, so an odd spare byte
 * always goes to the right margin. On success the row length is written to
 * the description's width field (32 bits) and nothing else of it changes;
 * on any failure the description is untouched and the result is NULL.
 *
 * A file that cannot be opened is reported (see VeskSetErrorCallback). A
 * refused or malformed frame (wrong format code, frame number 0 or past the
 * frame count, more than 510 frames, table or frame data past the end of the
 * file, a stream that copies from before the frame's start or writes past
 * its end, a stream that runs out without an end command before the frame
 * is complete, a frame of more than 16777216 pixels) gives NULL without a
 * report. A stream whose end command comes before the frame is complete
 * leaves the remaining pixels 0. reserved1..reserved4 are ignored.
 */
VESK_API VeskString MemorySHP(const char* fileName, int32_t fileOffset, int32_t frameNumber,
                              int32_t reserved1, int32_t reserved2, int32_t reserved3,
                              int32_t reserved4, void* description, int32_t padRows);

/* The same decoding from a sprite file held in memory: data[0..size) is the
 * sprite file from its first byte. Never reads outside that range. */
VESK_API VeskString VeskMemorySHPFromBytes(const void* data, size_t size, int32_t frameNumber,
                                           void* description, int32_t padRows);

/* ---- Drawing ------------------------------------------------------------ */
typedef enum VeskPixelFormat {
  VESK_FORMAT_XRGB8888 = 0, /* 32-bit 0xFFRRGGBB in native byte order */
  VESK_FORMAT_RGB565 = 1    /* 16-bit, red in the top 5 bits, native byte order */
} VeskPixelFormat;

/* A caller-owned pixel surface. Colours are 32-bit values red + 256 x green
 * + 65536 x blue. */
typedef struct VeskSurface {
  void* pixels;              /* first byte of the top row */
  int32_t width;             /* pixels */
  int32_t height;            /* rows */
  int32_t stride;            /* bytes from one row to the next */
  int32_t format;            /* a VeskPixelFormat */
  uint32_t backgroundColour; /* set to white (0xFFFFFF) by BlitIt */
  uint32_t textColour;       /* set to black (0) by BlitIt */
} VeskSurface;

/* Draws the w x h pixels described by description (w and h its width and
 * height fields, low 16 bits, signed) with their top-left corner at (x, y)
 * of target (low 16 bits of each, signed), clipped to the surface. pixels
 * holds h rows of w bytes, bottom row first. A pixel whose palette colour,
 * converted to the surface's format, is black leaves the target unchanged;
 * every other pixel is written in that converted colour.
 *
 * Before drawing, the description's bit count becomes 8 and its colour
 * entries 80..95 become the country colour and fifteen darker steps: with
 * s = (c - 20) / 15 (truncated) per component c, entry 80 + k gets
 * c - k x s (the reserved byte stays). The target's background colour
 * becomes white and its text colour black. Nothing is drawn when w or h is
 * not positive or a pointer is NULL (the description is still recoloured
 * when it is given). callerWidth and callerHeight are ignored. Returns 1. */
VESK_API int32_t BlitIt(int32_t x, int32_t y, int32_t callerWidth, int32_t callerHeight,
                        VeskSurface* target, uint32_t countryColour, void* description,
                        const uint8_t* pixels);

/* ---- LCW ----------------------------------------------------------------
 * Decodes the LCW stream in packed (all VeskStringByteLen(packed) bytes of
 * it; NULL is an empty stream) into a new string of outputLength bytes.
 * At the end command every byte of value 4 in the result becomes 0. When the
 * input runs out first, the result holds what was decoded so far, without
 * that replacement, and zeros after it. A stream that would copy from before
 * the output's start or write more than outputLength bytes gives NULL, as
 * does a negative outputLength or a lack of memory. */
VESK_API VeskString Decode(VeskString packed, int32_t outputLength);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VESK_VESK_H_ */

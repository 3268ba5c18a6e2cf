// PNG and JPEG fixtures through libpng and libjpeg, which only the Linux
// build has.
#include <png.h>
#include <cstdio>
#include <jpeglib.h>
#include <stdlib.h>

#include <csetjmp>

#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

// libpng write callback: appends each block that libpng emits to the Bytes vector that WritePng
// registered as the I/O pointer.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

// Runs every libpng write call under one setjmp, so a libpng error jumps back here and the
// function answers false; EncodePng then returns empty bytes.
bool WritePng(png_structp png, png_infop info, const PngLayout& layout, Bytes& out,
              std::vector<png_color>& palette, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToBytes, FlushNothing);
  png_set_check_for_invalid_index(png, 0);  // some tests want bad indices written
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
               layout.bitDepth, layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Palette and tRNS are written only when the layout supplies them; paletteAlpha gives one alpha
  // per palette index, starting at index 0.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!layout.paletteAlpha.empty())
    png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
  // A transparent grey is written as a tRNS chunk that has no palette alphas.
  if (layout.transparentGrey) {
    png_color_16 colour{};
    colour.gray = *layout.transparentGrey;
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

}  // namespace

// Encodes layout.rows as a complete PNG in memory; an empty result means libpng reported an error.
Bytes EncodePng(const PngLayout& layout) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_color> palette;
  // Each palette entry is packed as 0xRRGGBB and split into its three bytes.
  for (std::uint32_t rgb : layout.palette)
    palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
  // Rows are taken to be equal in length: for example, 18 bytes over a height of 2 gives 9 bytes
  // per row, which is 3 RGB pixels at depth 8.
  const std::size_t rowBytes = layout.rows.size() / static_cast<std::size_t>(layout.height);
  // libpng takes non-const row pointers, so they point into a copy of the layout's bytes.
  Bytes rowCopy = layout.rows;
  std::vector<png_bytep> rows;
  for (int y = 0; y < layout.height; ++y) rows.push_back(rowCopy.data() + y * rowBytes);
  Bytes out;
  if (!WritePng(png, info, layout, out, palette, rows)) out.clear();
  // Frees both structs whether or not writing succeeded.
  png_destroy_write_struct(&png, &info);
  return out;
}

// Encodes samples, interleaved row by row with components bytes per pixel, as a JPEG at quality
// 100, optionally progressive.
Bytes EncodeJpeg(const JpegLayout& layout) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);  // errors exit; fixtures are well-formed
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates buffer and sets size as it writes; the bytes are copied out before buffer is
  // released with free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(layout.width);
  cinfo.image_height = static_cast<JDIMENSION>(layout.height);
  cinfo.input_components = layout.components;
  // One component is grey, four is CMYK, and any other count is taken as RGB.
  cinfo.in_color_space = layout.components == 1 ? JCS_GRAYSCALE : layout.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (layout.components == 4) jpeg_set_colorspace(&cinfo, JCS_CMYK);  // writes the Adobe marker
  if (layout.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  Bytes samples = layout.samples;
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each scanline starts at next_scanline times width times components; for example, row 3 of a
    // 16-wide RGB picture starts at byte 144.
    JSAMPROW row = samples.data() + std::size_t{cinfo.next_scanline} * layout.width * layout.components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

}  // namespace fl::test

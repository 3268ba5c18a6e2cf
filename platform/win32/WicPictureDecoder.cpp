// PNG, JPEG and BMP through the Windows Imaging Component. WIC cannot be given
// our limits, so every file is checked before WIC sees it (the header's size,
// the plausible expansion, a JPEG's scans) and the frame's size again before
// any pixel is converted or allocated.
#include <wincodec.h>
#include <wrl/client.h>

#include <new>
#include <vector>

#include "platform/picture/BmpHeader.h"
#include "platform/picture/JpegOutline.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureLimits.h"
#include "platform/picture/PngChunks.h"
#include "platform/win32/ComThread.h"

namespace fl {
namespace {

using Microsoft::WRL::ComPtr;

constexpr std::uint32_t kOpaque = 0xFF000000u;

struct WicRequest {
  const GUID& container;
  std::span<const std::uint8_t> bytes;
  bool keepsAlpha;          // else the fourth byte is made opaque
  bool (*sizeAllowed)(std::int64_t width, std::int64_t height, std::size_t fileSize);
};

bool OnlyTheLimits(std::int64_t width, std::int64_t height, std::size_t) { return PictureSizeAllowed(width, height); }

bool PlausibleForCompressed(std::int64_t width, std::int64_t height, std::size_t fileSize) {
  return PictureSizeAllowed(width, height) &&
         width * height <= static_cast<std::int64_t>(fileSize) * kMaxPixelsPerCompressedByte;
}

// Bits per index of a palette format; 0 for any other.
int IndexBits(const WICPixelFormatGUID& format) {
  if (format == GUID_WICPixelFormat1bppIndexed) return 1;
  if (format == GUID_WICPixelFormat2bppIndexed) return 2;
  if (format == GUID_WICPixelFormat4bppIndexed) return 4;
  if (format == GUID_WICPixelFormat8bppIndexed) return 8;
  return 0;
}

// Any other format through WIC's converter to 32-bit BGRA, which in memory is
// 0xAARRGGBB.
bool CopyConverted(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame, Picture& picture) {
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory.CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(&frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  const UINT stride = static_cast<UINT>(picture.width) * 4;
  return SUCCEEDED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(picture.height),
                                         reinterpret_cast<BYTE*>(picture.pixels.data())));
}

// Palette pictures are looked up here rather than by WIC, so that an index
// beyond the palette is damage, as it is for the Linux decoders.
bool CopyIndexed(IWICImagingFactory& factory, IWICBitmapDecoder& decoder, IWICBitmapFrameDecode& frame, int bits,
                 Picture& picture) {
  ComPtr<IWICPalette> palette;
  if (FAILED(factory.CreatePalette(&palette))) return false;
  if (FAILED(frame.CopyPalette(palette.Get())) && FAILED(decoder.CopyPalette(palette.Get()))) return false;
  UINT count = 0;
  WICColor colours[256] = {};
  if (FAILED(palette->GetColors(256, colours, &count)) || count == 0) return false;

  const UINT stride = (static_cast<UINT>(picture.width) * bits + 7) / 8;
  std::vector<BYTE> indices;
  try {
    indices.resize(std::size_t{stride} * picture.height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (FAILED(frame.CopyPixels(nullptr, stride, static_cast<UINT>(indices.size()), indices.data()))) return false;
  const unsigned mask = (1u << bits) - 1;
  for (int y = 0; y < picture.height; ++y) {
    const BYTE* row = indices.data() + std::size_t{stride} * y;
    for (int x = 0; x < picture.width; ++x) {
      const unsigned bit = static_cast<unsigned>(x) * bits;
      const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
      if (index >= count) return false;
      picture.At(x, y) = colours[index];
    }
  }
  return true;
}

// The first frame, checked against the limits before its pixels are read.
std::optional<Picture> Decode(const WicRequest& request) {
  if (request.bytes.empty() || request.bytes.size() > kMaxPictureFileBytes) return std::nullopt;
  ComPtr<IWICImagingFactory> factory;
  if (!ComReadyOnThisThread() || FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                                          IID_PPV_ARGS(&factory)))) {
    return std::nullopt;
  }

  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(request.bytes.data()),
                                          static_cast<DWORD>(request.bytes.size())))) {
    return std::nullopt;
  }
  // The decoder of the format the caller chose, never one WIC guesses.
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoder(request.container, nullptr, &decoder)) ||
      FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
    return std::nullopt;
  }
  UINT frames = 0;
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrameCount(&frames)) || frames == 0 || FAILED(decoder->GetFrame(0, &frame)))
    return std::nullopt;
  UINT width = 0;
  UINT height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || !request.sizeAllowed(width, height, request.bytes.size()))
    return std::nullopt;

  Picture picture;
  try {
    picture.pixels.resize(std::size_t{width} * height);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  WICPixelFormatGUID format{};
  if (FAILED(frame->GetPixelFormat(&format))) return std::nullopt;
  const int indexBits = IndexBits(format);
  const bool copied = indexBits != 0 ? CopyIndexed(*factory.Get(), *decoder.Get(), *frame.Get(), indexBits, picture)
                                     : CopyConverted(*factory.Get(), *frame.Get(), picture);
  if (!copied) return std::nullopt;
  picture.hasTransparency = request.keepsAlpha;
  if (!request.keepsAlpha) {
    for (std::uint32_t& pixel : picture.pixels) pixel |= kOpaque;
  }
  return picture;
}

}  // namespace

std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes) {
  std::optional<PngOutline> outline = OutlinePng(bytes);
  if (!outline) return std::nullopt;
  const std::span<const std::uint8_t> chunks =
      outline->pictureChunks.empty() ? bytes : std::span<const std::uint8_t>(outline->pictureChunks);
  return Decode({GUID_ContainerFormatPng, chunks, outline->hasTransparency, &OnlyTheLimits});
}

std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes) {
  const std::optional<JpegOutline> outline = OutlineJpeg(bytes);
  if (!outline || outline->scans > kMaxJpegScans ||
      !PlausibleForCompressed(outline->width, outline->height, bytes.size())) {
    return std::nullopt;
  }
  return Decode({GUID_ContainerFormatJpeg, bytes, false, &PlausibleForCompressed});
}

std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxPictureFileBytes || !BmpHeaderPlausible(bytes)) return std::nullopt;
  return Decode({GUID_ContainerFormatBmp, bytes, false, &OnlyTheLimits});
}

}  // namespace fl

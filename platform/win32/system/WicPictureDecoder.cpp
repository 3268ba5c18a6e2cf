// PNG and JPEG through the Windows Imaging Component. WIC cannot be given
// our limits, so every file is checked before WIC sees it (the header's size,
// the plausible expansion, a JPEG's scans) and the frame's size again before
// any pixel is converted or allocated.
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <new>
#include <vector>

#include "platform/picture/JpegOutline.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureFitting.h"
#include "platform/picture/PictureLimits.h"
#include "platform/picture/PngChunks.h"
#include "platform/win32/system/ComThread.h"

namespace fl {
namespace {

using Microsoft::WRL::ComPtr;

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Pixels are asked for in bands of rows: for a whole picture at once, WIC's
// converters and scaler would each hold a copy of all the rows they read.
constexpr int kBandRows = 256;

struct WicRequest {
  const GUID& container;
  std::span<const std::uint8_t> bytes;
  bool keepsAlpha;  // else the fourth byte is made opaque
  // The size the file's own headers give, already checked against our limits.
  std::int64_t width;
  std::int64_t height;
  std::int64_t fitPixels;
};

// Bits per index of a palette format; 0 for any other.
int IndexBits(const WICPixelFormatGUID& format) {
  if (format == GUID_WICPixelFormat1bppIndexed) return 1;
  if (format == GUID_WICPixelFormat2bppIndexed) return 2;
  if (format == GUID_WICPixelFormat4bppIndexed) return 4;
  if (format == GUID_WICPixelFormat8bppIndexed) return 8;
  return 0;
}

// The frame scaled to width x height while WIC decodes it, averaged with
// premultiplied alpha so that transparent pixels lend no colour.
ComPtr<IWICBitmapSource> Scaled(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame, UINT width, UINT height) {
  ComPtr<IWICFormatConverter> premultiplied;
  ComPtr<IWICBitmapScaler> scaler;
  if (FAILED(factory.CreateFormatConverter(&premultiplied)) ||
      FAILED(premultiplied->Initialize(&frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                       WICBitmapPaletteTypeCustom)) ||
      FAILED(factory.CreateBitmapScaler(&scaler)) ||
      FAILED(scaler->Initialize(premultiplied.Get(), width, height, WICBitmapInterpolationModeFant))) {
    return nullptr;
  }
  return scaler;
}

// Any other format through WIC's converter to 32-bit BGRA, which in memory is
// 0xAARRGGBB.
bool CopyConverted(IWICImagingFactory& factory, IWICBitmapSource& frame, Picture& picture) {
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory.CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(&frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  const UINT stride = static_cast<UINT>(picture.width) * 4;
  for (int top = 0; top < picture.height; top += kBandRows) {
    const WICRect band{0, top, picture.width, std::min(kBandRows, picture.height - top)};
    auto* first = reinterpret_cast<BYTE*>(picture.pixels.data() + static_cast<std::size_t>(top) * picture.width);
    if (FAILED(converter->CopyPixels(&band, stride, stride * static_cast<UINT>(band.Height), first))) return false;
  }
  return true;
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
    indices.resize(std::size_t{stride} * kBandRows);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const unsigned mask = (1u << bits) - 1;
  for (int top = 0; top < picture.height; top += kBandRows) {
    const WICRect band{0, top, picture.width, std::min(kBandRows, picture.height - top)};
    if (FAILED(frame.CopyPixels(&band, stride, stride * static_cast<UINT>(band.Height), indices.data()))) return false;
    for (int y = top; y < top + band.Height; ++y) {
      const BYTE* row = indices.data() + std::size_t{stride} * (y - top);
      for (int x = 0; x < picture.width; ++x) {
        const unsigned bit = static_cast<unsigned>(x) * bits;
        const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
        if (index >= count) return false;
        picture.At(x, y) = colours[index];
      }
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
  if (FAILED(frame->GetSize(&width, &height)) || width != request.width || height != request.height)
    return std::nullopt;

  WICPixelFormatGUID format{};
  if (FAILED(frame->GetPixelFormat(&format))) return std::nullopt;
  const int indexBits = IndexBits(format);
  // Palette pictures are looked up whole (and scaled by DecodePicture), any
  // other picture larger than wanted is scaled by WIC as it is read.
  const PictureSize size = indexBits != 0 ? PictureSize{width, height} : FittedSize(width, height, request.fitPixels);
  const bool scaled = size != PictureSize{width, height};
  ComPtr<IWICBitmapSource> source = frame;
  if (scaled) {
    source = Scaled(*factory.Get(), *frame.Get(), static_cast<UINT>(size.width), static_cast<UINT>(size.height));
    if (!source) return std::nullopt;
  }

  Picture picture;
  try {
    picture.pixels.resize(static_cast<std::size_t>(size.width * size.height));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  picture.width = static_cast<int>(size.width);
  picture.height = static_cast<int>(size.height);
  if (scaled) {
    picture.sourceWidth = static_cast<int>(width);
    picture.sourceHeight = static_cast<int>(height);
  }
  const bool copied = indexBits != 0 ? CopyIndexed(*factory.Get(), *decoder.Get(), *frame.Get(), indexBits, picture)
                                     : CopyConverted(*factory.Get(), *source.Get(), picture);
  if (!copied) return std::nullopt;
  picture.hasTransparency = request.keepsAlpha;
  if (!request.keepsAlpha) {
    for (std::uint32_t& pixel : picture.pixels) pixel |= kOpaque;
  }
  return picture;
}

}  // namespace

std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes, std::int64_t fitPixels) {
  std::optional<PngOutline> outline = OutlinePng(bytes);
  if (!outline) return std::nullopt;
  const std::span<const std::uint8_t> chunks =
      outline->pictureChunks.empty() ? bytes : std::span<const std::uint8_t>(outline->pictureChunks);
  return Decode({GUID_ContainerFormatPng, chunks, outline->hasTransparency, outline->width, outline->height,
                 fitPixels});
}

std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes, std::int64_t fitPixels) {
  const std::optional<JpegOutline> outline = OutlineJpeg(bytes);
  if (!outline || !JpegWithinLimits(*outline, bytes.size())) return std::nullopt;
  return Decode({GUID_ContainerFormatJpeg, bytes, false, outline->width, outline->height, fitPixels});
}

}  // namespace fl

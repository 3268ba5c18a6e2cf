#pragma once
// Owners for GDI objects, so that every bitmap and font is deleted once.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace fl {

struct GdiDeleter {
  void operator()(void* object) const {
    if (object) DeleteObject(static_cast<HGDIOBJ>(object));
  }
};

using GdiBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;
using GdiFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;

}  // namespace fl

#pragma once
#include <wx/bitmap.h>

namespace fl {

// The image registered under the id as a bitmap with its transparency; an
// invalid bitmap when the id holds nothing.
wxBitmap RegisteredBitmap(int image);

}  // namespace fl

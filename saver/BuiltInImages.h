#pragma once
// The pictures the windows show, built into the program and registered under
// fixed image ids. Registration only notes the bytes: each is decoded when a
// window first shows it, so start-up in the other modes pays nothing.
namespace fl {

inline constexpr int BannerImage = 0;
inline constexpr int PreviewImage = 1;
inline constexpr int HomepageIcon = 5;
inline constexpr int FeedbackIcon = 6;
inline constexpr int UpdateIcon = 7;
inline constexpr int BrowseIcon = 11;

// The thumbnail of built-in flake type 1 to 8: images 12 to 19.
constexpr int FlakeThumbnailImage(int type) { return 11 + type; }

// Registers images 0, 1, 5, 6, 7, 11 and 12 to 19, in this order.
void RegisterBuiltInImages();
// Registers image 1 (the preview picture) again.
void RegisterPreviewImage();

}  // namespace fl

#pragma once
// Ids of the settings window and of the controls that its binding and events
// address. Pages of the tab panel need ids too; they take ids the window
// leaves free.

namespace fl::settings_ids {

inline constexpr int kWindow = 0;

inline constexpr int kBanner = 0;
inline constexpr int kTabs = 1;
inline constexpr int kFirstPage = 201;  // the six pages: 201 to 206

inline constexpr int kDisplayMode = 4;
inline constexpr int kFlakes = 7;
inline constexpr int kExitOn = 11;
inline constexpr int kLanguage = 15;

inline constexpr int kBackground = 18;
inline constexpr int kBlankFrame = 19;
inline constexpr int kRed = 21;
inline constexpr int kGreen = 23;
inline constexpr int kBlue = 25;
inline constexpr int kSwatchBox = 26;
inline constexpr int kCustomImagesFrame = 27;
inline constexpr int kBackgroundImage = 28;
inline constexpr int kBackgroundBrowse = 29;

inline constexpr int kForeground = 31;
inline constexpr int kForegroundImage = 32;
inline constexpr int kForegroundBrowse = 33;
inline constexpr int kForegroundImageX = 35;
inline constexpr int kForegroundImageY = 37;
inline constexpr int kForegroundTxt = 38;
inline constexpr int kForegroundText = 39;
inline constexpr int kForegroundTextX = 41;
inline constexpr int kForegroundTextY = 43;

inline constexpr int kOriginalFlake = 45;
inline constexpr int kFlakeType = 46;
inline constexpr int kFlakeThumbnail = 47;
inline constexpr int kCustomFlake = 48;
inline constexpr int kCustomFlakeImage = 49;
inline constexpr int kCustomFlakeBrowse = 50;
inline constexpr int kFlakeSize = 52;

inline constexpr int kWind = 56;
inline constexpr int kSpeed = 58;

inline constexpr int kAbout = 98;
inline constexpr int kHomePage = 99;
inline constexpr int kFeedback = 100;
inline constexpr int kUpdate = 101;
inline constexpr int kOk = 103;
inline constexpr int kCancel = 104;

// Image ids.
inline constexpr int kBannerImage = 0;
inline constexpr int kSwatchImage = 2;
inline constexpr int kHomePageIcon = 5;
inline constexpr int kMailIcon = 6;
inline constexpr int kUpdateIcon = 7;
inline constexpr int kBrowseIcon = 11;
inline constexpr int kFirstThumbnail = 12;  // thumbnails of flake types 1 to 8: 12 to 19

}  // namespace fl::settings_ids

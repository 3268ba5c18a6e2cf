#!/usr/bin/env bash
# Installs what the project needs on Debian 12 (only what is missing, with sudo
# when not root), then configures and builds it in build/.
# Usage: tools/setup.sh [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  # build
  build-essential cmake pkg-config
  # program
  libsdl2-dev libsdl2-ttf-dev libpng-dev libjpeg-dev zlib1g-dev libwxgtk3.2-dev libgtk-3-dev
  libx11-dev libxext-dev libglib2.0-dev libfontconfig-dev fonts-liberation2 xdg-utils
  # the idle watcher: X11's idle count, the Wayland idle protocols and their code generator
  libxss-dev libwayland-dev libwayland-bin wayland-protocols plasma-wayland-protocols
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils x11-xserver-utils openbox
  gsettings-desktop-schemas python3 clang-14 libclang-rt-14-dev imagemagick openssl
  # the peer snow program of bench/PeerBench.cpp
  xsnow
  # the screensaver framework and the two-monitor X server of the end-to-end tests
  xscreensaver xserver-xorg-core xserver-xorg-video-dummy
  # the headless Wayland session of the end-to-end tests and its screen copier
  sway grim wtype
  # the private session bus of the idle watcher's tests, and a Wayland window that inhibits idling
  dbus-daemon foot
  # the Debian package's checks
  lintian
  # the Windows program: cross compiler, zlib for it, and Wine for its tests; its
  # icon packer, setup program maker and (optional) code signing
  mingw-w64 libz-mingw-w64-dev wine wine64 icoutils nsis osslsigncode
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)"

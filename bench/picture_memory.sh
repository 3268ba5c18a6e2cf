#!/usr/bin/env bash
# Peak resident memory of a screen run with large and hostile pictures as the
# background, on a private 1920 x 1080 Xvfb: the Linux program, and with
# BUILD_WIN=build-win the Windows one under Wine (whose own libraries and
# server connection take about 200 MB before any picture; its line "none"
# gives that base).
# Usage: bench/picture_memory.sh [build folder, default build]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import struct, sys, zlib
out = sys.argv[1]
def rle8(w, h, path, body_bytes):
    row = bytearray()
    x = 0
    while x < w:
        n = min(255, w - x); row += bytes([n, 1]); x += n
    row += b'\0\0'
    body, rows = bytearray(), 0
    while len(body) < body_bytes and rows < h:
        body += row; rows += 1
    left = h - rows
    while left > 0:  # the rest skipped with moves: the most pixels per byte a file may claim
        dy = min(255, left); body += bytes([0, 2, 0, dy]); left -= dy
    body += b'\0\1'
    palette = b''.join(struct.pack('<4B', i, 255 - i, i * 7 & 255, 0) for i in range(256))
    offset = 14 + 40 + len(palette)
    head = struct.pack('<2sIHHI', b'BM', offset + len(body), 0, 0, offset)
    head += struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 1, len(body), 2835, 2835, 256, 0)
    open(path, 'wb').write(head + palette + body)
def png(w, h, path):
    raw = b'\0' * (w * 3 + 1)
    c = zlib.compressobj(9)
    data = b''.join(c.compress(raw) for _ in range(h)) + c.flush()
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                           + chunk(b'IDAT', data) + chunk(b'IEND', b''))
def sparse_bmp(w, h, path):
    stride = (w * 3 + 3) & ~3
    head = struct.pack('<2sIHHI', b'BM', 54 + stride * h, 0, 0, 54)
    head += struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, stride * h, 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(head); f.truncate(54 + stride * h)
rle8(16000, 2500, out + '/rle8-16000x2500.bmp', 40000)
png(16384, 2441, out + '/flat-16384x2441.png')
sparse_bmp(7000, 5000, out + '/sparse-7000x5000.bmp')
PY
convert -size 6000x4000 plasma:fractal -quality 90 "$work/photo-6000x4000.jpg"
convert -size 7680x4320 plasma:fractal -interlace JPEG -quality 85 "$work/progressive-7680x4320.jpg"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

# write_config FOLDER PICTURE: a run of the default snow over that picture
# (plain colour when PICTURE is "none").
write_config() {
  mkdir -p "$1"
  {
    printf '\xef\xbb\xbf\r\n[Screensaver]\r\n'
    if [ "$2" = none ]; then printf 'background = 3\r\n'; else printf 'background = 0\r\nbackgroundimage = %s\r\n' "$2"; fi
  } >"$1/config.ini"
}

pictures=(none photo-6000x4000.jpg progressive-7680x4320.jpg flat-16384x2441.png rle8-16000x2500.bmp
  sparse-7000x5000.bmp)

echo "Linux: peak resident MB of an 8-second run"
for picture in "${pictures[@]}"; do
  export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  path=$picture; [ "$picture" = none ] || path=$work/$picture
  write_config "$XDG_CONFIG_HOME/Larkmoor/Frostlight Screensaver" "$path"
  /usr/bin/time -f %M -o "$work/peak" "$build/frostlight" -s >/dev/null 2>&1 &
  timer=$!
  sleep 8
  pkill -TERM -f "^$build/frostlight -s" || true
  wait "$timer" || true
  printf '  %-28s %4d MB\n' "$picture" $(($(tail -n1 "$work/peak") / 1024))
done

[ -n "${BUILD_WIN:-}" ] || exit 0
scr=$(cd "$BUILD_WIN" && pwd)/frostlight.scr
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
run=$root/tests/win32/wine_run.sh
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Larkmoor/Frostlight Screensaver"
echo "Windows under Wine: peak resident MB (VmHWM) of an 8-second run"
for picture in "${pictures[@]}"; do
  wineserver -k >/dev/null 2>&1 || true
  "$run" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1
  path=$picture; [ "$picture" = none ] || path="Z:${work//\//\\}\\$picture"
  rm -rf "$data"
  write_config "$data" "$path"
  "$run" "$WINEPREFIX" "$scr" /s >/dev/null 2>&1 &
  runner=$!
  peak=0
  for _ in $(seq 80); do
    pid=$(pgrep -f 'frostlight.scr /s' | head -n1 || true)
    if [ -n "$pid" ]; then
      now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
      [ "${now:-0}" -gt "$peak" ] && peak=$now
    fi
    sleep 0.1
  done
  wineserver -k >/dev/null 2>&1 || true
  wait "$runner" || true
  printf '  %-28s %4d MB\n' "$picture" $((peak / 1024))
done

#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks it as a desktop
# installation: every file in its place, the desktop entries and AppStream
# metainfo valid, the icons real PNG files of their sizes with a
# transparent background, the user guide with every picture it shows, the
# installed programs answering --help, --version and --render, and a
# Debian package with the right dependencies that lintian passes without a
# remark. With INSTALL_CHECK_APT=1 (as root)
# the package is also installed with apt-get, run, and removed again.
#
# Lintian's remarks are only clean on a Release build (the hardening flags):
# scripts/test.sh checks build/release.
#
#   scripts/install_check.sh [BUILD_FOLDER]    (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
passed=0
failed=0
fail() { echo "install check: $*" >&2; failed=$((failed + 1)); }
# check DESCRIPTION COMMAND...: runs the command, counts the result.
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else fail "$what"; fi
}

cmake --install "$build" --prefix "$prefix" >/dev/null

sizes=(16 32 48 64 128 256)
appstream=$(sed -n 's/^VELKORIN_APPSTREAM_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
expected=(bin/plotter games/duel
          share/applications/plotter.desktop share/applications/duel.desktop
          share/man/man1/plotter.1.gz share/man/man6/duel.6.gz
          share/doc/velkorin/copyright share/doc/velkorin/changelog.gz
          "share/metainfo/$appstream.plotter.metainfo.xml" "share/metainfo/$appstream.duel.metainfo.xml")
for s in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${s}x${s}/apps/plotter.png" "share/icons/hicolor/${s}x${s}/apps/duel.png")
done
# The user guide, and every picture it shows beside it.
guide=share/doc/velkorin/user-guide.html
expected+=("$guide" share/doc-base/velkorin)
guide_pictures=()
if [ -f "$prefix/$guide" ]; then
  mapfile -t guide_pictures < <(grep -o '<img src="[^"]*"' "$prefix/$guide" | sed 's/^<img src="//; s/"$//' | sort -u)
fi
check "the user guide shows no pictures" test "${#guide_pictures[@]}" -gt 0
for p in "${guide_pictures[@]}"; do
  check "the user guide's picture $p is not beside it" test "${p#images/}" != "$p"
  expected+=("share/doc/velkorin/$p")
done
for f in "${expected[@]}"; do
  check "missing $f" test -f "$prefix/$f"
done
check "bin/plotter is not executable" test -x "$prefix/bin/plotter"
check "games/duel is not executable" test -x "$prefix/games/duel"

# A PNG's signature, then its IHDR width and height.
png_size() { od -An -tx1 -N24 "$1" | tr -d ' \n'; }
check "the doc-base entry does not name the installed guide" \
  grep -qx "Index: $prefix/$guide" "$prefix/share/doc-base/velkorin"
for p in "${guide_pictures[@]}"; do
  f="$prefix/share/doc/velkorin/$p"
  [ -f "$f" ] || continue
  h=$(png_size "$f")
  check "$f is no PNG file" test "${h:0:16}" = 89504e470d0a1a0a
done
for s in "${sizes[@]}"; do
  hex=$(printf '%08x%08x' "$s" "$s")
  for p in plotter duel; do
    f="$prefix/share/icons/hicolor/${s}x${s}/apps/$p.png"
    [ -f "$f" ] || continue
    h=$(png_size "$f")
    check "$f is no PNG file" test "${h:0:16}" = 89504e470d0a1a0a
    check "$f is not ${s} x ${s}" test "${h:32:16}" = "$hex"
    check "$f has no transparent colour" grep -q tRNS "$f"
  done
done

for p in plotter duel; do
  entry="$prefix/share/applications/$p.desktop"
  check "$p.desktop is not valid" desktop-file-validate "$entry"
  check "$p.desktop names another icon" grep -qx "Icon=$p" "$entry"
  check "$p's metainfo is not valid" appstreamcli validate --no-net --pedantic \
    "$prefix/share/metainfo/$appstream.$p.metainfo.xml" >/dev/null
done
check "plotter.desktop does not start plotter" grep -qx "Exec=plotter" "$prefix/share/applications/plotter.desktop"
check "duel.desktop does not start the game in games/" grep -qx "Exec=$prefix/games/duel" \
  "$prefix/share/applications/duel.desktop"
check "plotter's categories" grep -qx 'Categories=Education;Math;' "$prefix/share/applications/plotter.desktop"
check "duel's categories" grep -qx 'Categories=Game;ActionGame;' "$prefix/share/applications/duel.desktop"

if command -v man >/dev/null; then
  for page in man1/plotter.1.gz man6/duel.6.gz; do
    out=$(MANWIDTH=80 man -l "$prefix/share/man/$page" 2>&1) || true
    check "$page shows no synopsis" grep -q 'SYNOPSIS' <<<"$out"
    check "$page does not point to the user guide" grep -q 'doc/velkorin/user-guide.html' <<<"$out"
  done
fi

# The installed programs, without a display.
version=$(sed -n 's/^project(velkorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
run_programs() {  # prefix, picture file
  local root=$1 picture=$2
  local path p code h
  for path in "$root/bin/plotter" "$root/games/duel"; do
    p=$(basename "$path")
    check "$path --help" grep -q "^Usage: $p " <<<"$("$path" --help)"
    check "$path --version is not '$p $version'" test "$("$path" --version)" = "$p $version"
    code=0
    "$path" --no-such-option >/dev/null 2>&1 || code=$?
    check "$path with an unknown option exits $code, not 2" test "$code" -eq 2
  done
  check "$root/bin/plotter --render" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver \
    "$root/bin/plotter" --render "$picture" 'sin(x)' 'x*x+y*y-4'
  h=$(png_size "$picture" 2>/dev/null || true)
  check "the rendered picture is not a 640 x 480 PNG file" test "${h:0:16}${h:32:16}" = 89504e470d0a1a0a00000280000001e0
}
run_programs "$prefix" "$work/render.png"

# The Debian package.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || cat "$work/cpack.log" >&2
deb=$(find "$work/package" -maxdepth 1 -name '*.deb' | head -n 1)
if [ -z "$deb" ]; then
  fail "cpack made no package"
else
  depends=$(dpkg-deb -f "$deb" Depends)
  check "the package does not depend on libsdl2-2.0-0: $depends" grep -q 'libsdl2-2\.0-0' <<<"$depends"
  contents=$(dpkg-deb -c "$deb")
  for f in "${expected[@]}"; do
    check "the package lacks /usr/$f" grep -q "\./usr/$f\$" <<<"$contents"
  done
  check "the package's desktop entry does not start /usr/games/duel" \
    grep -qx "Exec=/usr/games/duel" <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/applications/duel.desktop)
  # Every remark lintian has, down to the pedantic ones, counts as a fault.
  started=$(date +%s%N)
  code=0
  lintian -EvIL +pedantic --color never "$deb" >"$work/lintian.out" 2>"$work/lintian.err" || code=$?
  echo "lintian took $(( ($(date +%s%N) - started) / 1000000 )) ms"
  remarks=$(grep -v '^N: ' "$work/lintian.out" || true)
  if [ "$code" -ne 0 ] || [ -n "$remarks" ]; then
    cat "$work/lintian.out" "$work/lintian.err" >&2
    fail "lintian has remarks on the package (exit status $code)"
  else
    passed=$((passed + 1))
  fi
  if [ "${INSTALL_CHECK_APT:-0}" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" >/dev/null
    run_programs /usr "$work/render-deb.png"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y -qq velkorin >/dev/null
  fi
fi

echo "installation: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

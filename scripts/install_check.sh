#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks it as a desktop
# installation: every file in its place, the desktop entries valid, the
# icons real PNG files of their sizes, the installed programs answering
# --help, --version and --render, and a Debian package with the right
# dependencies. With INSTALL_CHECK_APT=1 (as root) the package is also
# installed with apt-get, run, and removed again.
#
#   scripts/install_check.sh [BUILD_FOLDER]    (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/test}"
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
expected=(bin/plotter bin/duel
          share/applications/plotter.desktop share/applications/duel.desktop
          share/man/man1/plotter.1 share/man/man6/duel.6)
for s in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${s}x${s}/apps/plotter.png" "share/icons/hicolor/${s}x${s}/apps/duel.png")
done
for f in "${expected[@]}"; do
  check "missing $f" test -f "$prefix/$f"
done
for p in plotter duel; do
  check "bin/$p is not executable" test -x "$prefix/bin/$p"
done

# A PNG's signature, then its IHDR width and height.
png_size() { od -An -tx1 -N24 "$1" | tr -d ' \n'; }
for s in "${sizes[@]}"; do
  hex=$(printf '%08x%08x' "$s" "$s")
  for p in plotter duel; do
    f="$prefix/share/icons/hicolor/${s}x${s}/apps/$p.png"
    [ -f "$f" ] || continue
    h=$(png_size "$f")
    check "$f is no PNG file" test "${h:0:16}" = 89504e470d0a1a0a
    check "$f is not ${s} x ${s}" test "${h:32:16}" = "$hex"
  done
done

for p in plotter duel; do
  entry="$prefix/share/applications/$p.desktop"
  check "$p.desktop is not valid" desktop-file-validate "$entry"
  check "$p.desktop does not start $p" grep -qx "Exec=$p" "$entry"
  check "$p.desktop names another icon" grep -qx "Icon=$p" "$entry"
done
check "plotter's categories" grep -qx 'Categories=Education;Math;' "$prefix/share/applications/plotter.desktop"
check "duel's categories" grep -qx 'Categories=Game;ActionGame;' "$prefix/share/applications/duel.desktop"

if command -v man >/dev/null; then
  for page in man1/plotter.1 man6/duel.6; do
    out=$(MANWIDTH=80 man -l "$prefix/share/man/$page" 2>&1) || true
    check "$page shows no synopsis" grep -q 'SYNOPSIS' <<<"$out"
  done
fi

# The installed programs, without a display.
version=$(sed -n 's/^project(velkorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
run_programs() {  # bin folder, picture file
  local bin=$1 picture=$2
  local p code h
  for p in plotter duel; do
    check "$bin/$p --help" grep -q "^Usage: $p " <<<"$("$bin/$p" --help)"
    check "$bin/$p --version is not '$p $version'" test "$("$bin/$p" --version)" = "$p $version"
    code=0
    "$bin/$p" --no-such-option >/dev/null 2>&1 || code=$?
    check "$bin/$p with an unknown option exits $code, not 2" test "$code" -eq 2
  done
  check "$bin/plotter --render" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver \
    "$bin/plotter" --render "$picture" 'sin(x)' 'x*x+y*y-4'
  h=$(png_size "$picture" 2>/dev/null || true)
  check "the rendered picture is not a 640 x 480 PNG file" test "${h:0:16}${h:32:16}" = 89504e470d0a1a0a00000280000001e0
}
run_programs "$prefix/bin" "$work/render.png"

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
  if [ "${INSTALL_CHECK_APT:-0}" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
    run_programs /usr/bin "$work/render-deb.png"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq velkorin >/dev/null
  fi
fi

echo "installation: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

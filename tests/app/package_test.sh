#!/bin/sh
# The Debian package of the build: cpack makes quorvane_VERSION_amd64.deb
# with its dependencies computed from the binary, holding what
# cmake --install installs, and lintian finds no error or warning in it.
# Usage: package_test.sh BUILD_DIR VERSION
set -eu
build="$1"
version="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (packages dpkg-dev, lintian)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb="$out/quorvane_${version}_amd64.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb"; ls "$out"; exit 1; }
failed=0
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6serialport6 libcups2 libasound2 libc6 fonts-liberation2; do
  case "$depends" in *"$lib"*) ;; *) echo "FAIL: Depends lacks $lib: $depends"; failed=1 ;; esac
done
for file in ./usr/bin/quorvane ./usr/share/applications/org.quorvane.Quorvane.desktop \
    ./usr/share/man/man1/quorvane.1.gz ./usr/share/bash-completion/completions/quorvane \
    ./usr/share/doc/quorvane/copyright ./usr/share/doc/quorvane/changelog.gz; do
  dpkg-deb -c "$deb" | grep -q " $file\$" || { echo "FAIL: the package lacks $file"; failed=1; }
done
# Errors and warnings; the build's own flags (not the package script's) may
# leave hardening notes, which are only information.
tags=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep -E '^[EW]:' || true)
[ -z "$tags" ] || { echo "FAIL: lintian says"; echo "$tags"; failed=1; }
exit $failed

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from debian/ with dpkg-buildpackage (debhelper,
# CMake, the hardening flags of dpkg-buildflags, the test suite), in a copy
# of the working tree (the files git does not ignore), then checks the result
# as Debian does: lintian with every tag shown, and the installed desktop
# entry and metainfo.
#
#   tools/build-package.sh [OUT_DIR]      (default build-deb)
#
# The .deb, its -dbgsym, .buildinfo and .changes, and the source package's
# .dsc and .tar.xz end up in OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
sunrise_install "${SUNRISE_PACKAGES[@]}" "${SUNRISE_PACKAGE_TOOLS[@]}"

out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -S Version)
source_dir=$out/sunrise-$version
rm -rf "$out"
mkdir -p "$source_dir"
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$source_dir"

# The source package too, for lintian's checks of debian/ itself.
(cd "$out" && dpkg-source -b "$(basename "$source_dir")") >"$out/source.log" 2>&1 ||
  { cat "$out/source.log" >&2; exit 1; }

echo "== dpkg-buildpackage -us -uc -b"
start=$(date +%s)
(cd "$source_dir" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; exit 1; }
echo "built in $(($(date +%s) - start)) s; the log is $out/build.log"
base=$out/sunrise_${version}_$(dpkg-architecture -qDEB_HOST_ARCH)
ls "$out"/*.deb
dpkg-deb --field "$base.deb" Depends Recommends

echo "== lintian -EIL +pedantic"
lintian -EIL +pedantic --fail-on error,warning,info,pedantic --color never \
  "$base.changes" "$out/sunrise_$version.dsc"
echo "lintian: no tag"

echo "== the installed desktop entry and metainfo"
unpacked=$out/unpacked
dpkg-deb -x "$base.deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml

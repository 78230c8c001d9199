#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and installs it into a fresh Debian 12 root, as a
# user would: apt-get resolves its dependencies from the mirror. Then runs
# sunrise-cli there (one day and a chart) and asks man for its page. Needs
# root and the network.
#
#   tools/test-package.sh [BUILD_DIR]      (default build-package)
#
# SUNRISE_DEBIAN_MIRROR picks the mirror, SUNRISE_JOBS the build's jobs;
# SUNRISE_KEEP_ROOT=1 keeps the root and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

build=${1:-build-package}
mirror=${SUNRISE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=bookworm
example=(15.05.2010 "55 45 N" "37 37 E" --zone 3 --summer 1)

if [ "$(id -u)" -ne 0 ]; then
  echo "test-package.sh: run as root (debootstrap and chroot need it)" >&2
  exit 2
fi
sunrise_install "${SUNRISE_PACKAGES[@]}" "${SUNRISE_PACKAGE_TOOLS[@]}"

echo "== package"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUNRISE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${SUNRISE_JOBS:-$(nproc)}" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(find "$build" -maxdepth 1 -name 'sunrise_*_amd64.deb' -newer "$build/CPackConfig.cmake" |
  head -n 1)
[ -n "$deb" ] || { echo "test-package.sh: cpack made no sunrise_*_amd64.deb" >&2; exit 1; }
name=$(basename "$deb")
echo "$name"
dpkg-deb --field "$deb" Depends

root=$(mktemp -d /var/tmp/sunrise-root.XXXXXX)
# The root's own top folder: apt's and man's users must get through it.
chmod 755 "$root"
cleanup() {
  for mount in dev/pts proc; do
    if mountpoint -q "$root/$mount"; then umount "$root/$mount"; fi
  done
  if [ "${SUNRISE_KEEP_ROOT:-}" = 1 ]; then
    echo "root kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

echo "== debootstrap $suite into $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log" >&2; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"
# No services start in a chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/$name"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== apt-get install ./$name"
in_root apt-get update -qq
# man-db only to ask for the page; the package itself does not need it.
in_root apt-get install -y -qq --no-install-recommends man-db >/dev/null
in_root sh -c "cd /tmp && apt-get install -y --no-install-recommends ./$name" >"$root.log" 2>&1 ||
  { cat "$root.log" >&2; exit 1; }
grep -E 'newly installed|^Setting up sunrise' "$root.log"
rm -f "$root.log"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' sunrise

echo "== libraries"
for program in /usr/bin/sunrise /usr/bin/sunrise-cli; do
  if in_root ldd "$program" | grep 'not found'; then
    echo "test-package.sh: $program misses a library" >&2
    exit 1
  fi
done
echo "every library found"

echo "== sunrise-cli ${example[*]}"
status=0
in_root sunrise-cli "${example[@]}" >"$root/tmp/out" || status=$?
cat "$root/tmp/out"
echo "exit status $status"
[ "$status" -eq 0 ]
# The installed program answers as the one built here.
LC_ALL=C "$build/bin/sunrise-cli" "${example[@]}" | cmp - "$root/tmp/out"

# The chart needs Qt's offscreen platform and a font at run time, which no
# library dependency names.
echo "== sunrise-cli chart"
in_root sunrise-cli chart 01.01.2011 "59 57 N" "30 18 E" --zone 3 -o /tmp/chart.png 2>/dev/null
if [ "$(head -c 4 "$root/tmp/chart.png" | tail -c 3)" != PNG ]; then
  echo "test-package.sh: the chart is no PNG" >&2
  exit 1
fi
echo "/tmp/chart.png: PNG, $(stat -c %s "$root/tmp/chart.png") bytes"

echo "== man -w sunrise-cli"
in_root man -w sunrise-cli
in_root sh -c 'MANWIDTH=80 man sunrise-cli 2>/dev/null | head -n 4'

echo "== the installed desktop entry and metainfo"
in_root ls /usr/share/applications /usr/share/metainfo /usr/share/icons/hicolor/scalable/apps
desktop-file-validate "$root/usr/share/applications/sunrise.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "package test passed"

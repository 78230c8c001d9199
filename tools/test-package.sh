#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (tools/build-package.sh) and tests it as a user
# gets it: installed with apt-get --no-install-recommends into a fresh
# Debian 12 root made by debootstrap, the autopkgtest of debian/tests run
# there by autopkgtest's chroot runner, then purged with everything that came
# with it, and the root's files compared with before: what is left is listed,
# and nothing of the package's may be. Needs root and the network.
#
#   tools/test-package.sh [OUT_DIR]      (default build-deb)
#
# SUNRISE_DEBIAN_MIRROR picks the mirror (default: the first of this
# machine's apt sources); SUNRISE_PACKAGE_BUILT=1 takes the package already
# in OUT_DIR; SUNRISE_KEEP_ROOT=1 keeps the root and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

out=$(realpath -m "${1:-build-deb}")
suite=bookworm
if [ "$(id -u)" -ne 0 ]; then
  echo "test-package.sh: run as root (debootstrap and chroot need it)" >&2
  exit 2
fi
sunrise_install "${SUNRISE_PACKAGES[@]}" "${SUNRISE_PACKAGE_TOOLS[@]}"
if [ "${SUNRISE_PACKAGE_BUILT:-}" != 1 ]; then
  tools/build-package.sh "$out"
fi
version=$(dpkg-parsechangelog -S Version)
deb=$out/sunrise_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
source_dir=$out/sunrise-$version
[ -f "$deb" ] && [ -d "$source_dir" ] || { echo "test-package.sh: no $deb" >&2; exit 1; }

mirror=${SUNRISE_DEBIAN_MIRROR:-$(
  sed -n -e 's/^URIs: *\([^ ]*\).*/\1/p' -e 's/^deb  *\(\[[^]]*\] *\)\{0,1\}\([^ ]*\).*/\2/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1 || true
)}
[ -n "$mirror" ] || { echo "test-package.sh: set SUNRISE_DEBIAN_MIRROR" >&2; exit 2; }

root=$(mktemp -d /var/tmp/sunrise-root.XXXXXX)
# The root's own top folder: the test's user must get through it.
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

echo "== debootstrap $suite"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
  { tail -n 20 "$out/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"
# No services start in a chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file of the root but the package manager's own records, caches and logs.
root_files() {
  in_root find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /var/tmp \
    -o -path /var/cache -o -path /var/log -o -path /var/lib/apt -o -path /var/lib/dpkg \
    -o -path /root \) -prune -o -print | LC_ALL=C sort
}
in_root apt-get update -qq
root_files >"$out/files-before"
in_root dpkg-query -W -f='${Package}\n' | LC_ALL=C sort >"$out/packages-before"

echo "== apt-get install --no-install-recommends ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root sh -c "cd /tmp && apt-get install -y --no-install-recommends ./$(basename "$deb")" \
  >"$out/install.log" 2>&1 || { cat "$out/install.log" >&2; exit 1; }
grep -E 'newly installed|^Setting up sunrise' "$out/install.log"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' sunrise
for program in /usr/bin/sunrise /usr/bin/sunrise-cli; do
  if in_root ldd "$program" | grep 'not found'; then
    echo "test-package.sh: $program misses a library" >&2
    exit 1
  fi
done
echo "every library found"

echo "== autopkgtest, in the root"
rm -rf "$out/autopkgtest"
autopkgtest --no-built-binaries --output-dir "$out/autopkgtest" "$deb" "$source_dir" \
  -- chroot "$root" >"$out/autopkgtest.log" 2>&1 || {
  cat "$out/autopkgtest.log" >&2
  exit 1
}
cat "$out/autopkgtest/summary"
for test in command-line window; do
  sed 's/^/  /' "$out/autopkgtest/$test-stdout"
done

echo "== apt-get purge, with what came with it"
in_root dpkg-query -W -f='${Package}\n' | LC_ALL=C sort >"$out/packages-installed"
mapfile -t added < <(LC_ALL=C comm -13 "$out/packages-before" "$out/packages-installed")
echo "${#added[@]} packages to purge"
in_root apt-get purge -y -qq "${added[@]}" >"$out/purge.log" 2>&1 ||
  { cat "$out/purge.log" >&2; exit 1; }
in_root dpkg-query -W -f='${Package} ${Status}\n' sunrise 2>&1 || true

echo "== what is left"
root_files >"$out/files-after"
LC_ALL=C comm -13 "$out/files-before" "$out/files-after" >"$out/files-left"
if [ -s "$out/files-left" ]; then
  cat "$out/files-left"
else
  echo "nothing: the root holds the files it held before the install"
fi
if grep -i sunrise "$out/files-left"; then
  echo "test-package.sh: the package left files behind" >&2
  exit 1
fi
echo "package test passed"

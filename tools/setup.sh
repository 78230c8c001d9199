#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (Debian/Ubuntu), configures and builds.
# Sourced by ./run and ./test.
set -euo pipefail

SUNRISE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n libfontconfig-dev
  libcli11-dev clang-format
  fonts-liberation2
  liberfa-dev
  tzdata
  desktop-file-utils appstream groff-base mandoc librsvg2-bin
  poppler-utils
  # tests/gps: a real gpsd replaying an NMEA log (gpsfake, in Python).
  gpsd gpsd-clients python3-gps python3
)
# The second build tree: AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer.
SUNRISE_SANITIZER_PACKAGES=(clang libclang-rt-dev)
# tools/build-package.sh and tools/test-package.sh: the package's build, its
# checks, a Debian root to install into and the autopkgtest runner.
SUNRISE_PACKAGE_TOOLS=(dpkg-dev debhelper lintian debootstrap autopkgtest)
# tools/screenshot.sh: a virtual screen, a window manager, the pointer and the
# pictures; a dark desktop theme for its dark look.
SUNRISE_SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick openbox x11-utils
  qt6-gtk-platformtheme gnome-themes-extra)
# bench/*.sh (not run by ./test): callgrind counts; node for the suncalc
# comparison (npm too, where the nodejs package does not bring it).
SUNRISE_BENCH_PACKAGES=(valgrind python3 python3-ephem)
SUNRISE_NODE_PACKAGES=(nodejs)

sunrise_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

sunrise_install() {
  local missing
  missing=$(sunrise_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $missing"
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

# sunrise_build TREE [CMAKE_ARGS...]: TREE is a preset of CMakePresets.json
# (build, build-asan) or any other folder, configured like build; warnings are
# errors under CI.
sunrise_build() {
  local dir=$1
  shift
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  case $dir in
    build | build-asan)
      cmake --preset "$dir" -DSUNRISE_WERROR="$werror" "$@" >/dev/null
      cmake --build --preset "$dir" -j "$(nproc)"
      ;;
    *)
      cmake -S . -B "$dir" -G Ninja -DSUNRISE_WERROR="$werror" "$@" >/dev/null
      cmake --build "$dir" -j "$(nproc)"
      ;;
  esac
}

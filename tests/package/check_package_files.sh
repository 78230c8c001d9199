#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The files the package installs besides the programs: the desktop entry, the
# AppStream metainfo and the manual pages, each through its own checkers; and
# the release that debian/changelog names is the project's and the metainfo's.
# usage: check_package_files.sh DESKTOP METAINFO CHANGELOG VERSION MANUAL...
set -eu
desktop=$1 metainfo=$2 changelog=$3 version=$4
shift 4
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
for manual in "$@"; do
  # groff and mandoc's lint print nothing on a clean page; any message is a
  # fault of the page.
  warnings=$({ groff -K utf-8 -Tutf8 -man -ww -z "$manual"; mandoc -Tlint "$manual"; } 2>&1 || true)
  if [ -n "$warnings" ]; then
    echo "$manual: $warnings" >&2
    exit 1
  fi
done
# The first line of the changelog: "sunrise (VERSION) DIST; urgency=...".
released=$(sed -n '1s/^sunrise (\([^)]*\)).*/\1/p' "$changelog")
if [ "$released" != "$version" ]; then
  echo "$changelog names $released, the project is $version" >&2
  exit 1
fi
if ! grep -q "<release version=\"$version\"" "$metainfo"; then
  echo "$metainfo names no release $version" >&2
  exit 1
fi

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The files the package installs besides the programs: the desktop entry, the
# AppStream metainfo and the manual page, each through its own checker.
# usage: check_package_files.sh DESKTOP METAINFO MANUAL
set -eu
desktop=$1 metainfo=$2 manual=$3
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
# groff prints nothing on a clean page; any warning is a fault of the page.
warnings=$(groff -man -ww -z "$manual" 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  exit 1
fi

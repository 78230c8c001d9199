#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, build and script file names its licence in an
# SPDX-License-Identifier line, as debian/copyright and COPYING say.
# usage: check_spdx.sh SOURCE_DIR
set -euo pipefail
cd "$1"
pattern='\.(cpp|hpp|h|js|sh|py|1|xml\.in|desktop)$|(^|/)CMakeLists\.txt$|^(run|test|\.ci/run)$'
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
  mapfile -t files < <(git ls-files | grep -E "$pattern")
else
  # A copy without git, such as the package's: its build trees left out.
  mapfile -t files < <(find . \( -path './build*' -o -path './obj-*' -o -path './debian/*/*' \) \
    -prune -o -type f -print | sed 's|^\./||' | grep -E "$pattern")
fi
mapfile -t missing < <(grep -L 'SPDX-License-Identifier: ' "${files[@]}")
if [ "${#missing[@]}" -gt 0 ]; then
  printf '%s\n' "${missing[@]}"
  echo "these files name no licence: add '// SPDX-License-Identifier: GPL-3.0-or-later'" \
    "(or '#' for scripts and CMake) as their first line, after a #! line" >&2
  exit 1
fi
echo "${#files[@]} files name their licence"

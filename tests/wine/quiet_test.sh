#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' ways of starting a Windows program keep wine quiet where no one asked for its
# messages (WINEDEBUG unset): the emulator that CTest starts the test programs with, and the
# environment of the Python tests. Debian's wine script otherwise tells at every call, in four
# lines, that its 32-bit half is missing.
# Usage: quiet_test.sh PYTHON
set -euo pipefail
python=$1
here=$(cd "$(dirname "$0")" && pwd)
: "${DELIMCHIK_WINEPREFIX:?run through script/windows}"
failed=0
told=$(env -u WINEDEBUG "$here/run" cmd /c exit 2>&1 >/dev/null)
[ -z "$told" ] || { echo "FAIL: tests/wine/run let wine say: $told" >&2; failed=1; }
told=$(env -u WINEDEBUG PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import subprocess, sys
sys.path.insert(0, sys.argv[1])
from real_window_test import wine_environment
subprocess.run(["wine", "cmd", "/c", "exit"], env=wine_environment(), check=True)
' "$here" 2>&1 >/dev/null)
[ -z "$told" ] || { echo "FAIL: the Python tests let wine say: $told" >&2; failed=1; }
exit "$failed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lintian on the source and binary packages that script/package built (through their
# .changes file), showing every tag it has down to the pedantic, informational and experimental
# ones, and fails on any tag that debian/*lintian-overrides does not override with its reason;
# an override that no longer matches shows as a tag too. Registered with CTest by
# packaging/CMakeLists.txt under the label "package".
# Usage: lintian_test.sh PACKAGE_DIR
set -euo pipefail
package_dir=$1

changes=$(find "$package_dir" -maxdepth 1 -name 'delimchik_*.changes')
if [ ! -f "$changes" ]; then
    echo "FAIL: no single delimchik .changes in $package_dir" >&2
    exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Exit status 1: lintian could not check at all. The tags are read from its output, where the
# overridden ones show as O: (--fail-on would count those too while they are shown).
status=0
lintian --pedantic --display-info --display-experimental --show-overrides \
    --tag-display-limit 0 "$changes" >"$log" 2>&1 || status=$?
cat "$log"
tags=$(grep -E '^[EWIPXC]: ' "$log" || true)
if [ "$status" -ne 0 ] || [ -n "$tags" ]; then
    echo "FAIL: lintian (exit status $status) reports tags that no override covers" >&2
    exit 1
fi
echo "lintian: no tags beyond the overridden ones ($(grep -c '^O: ' "$log" || true))"

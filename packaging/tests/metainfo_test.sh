#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the AppStream metadata with appstreamcli --pedantic, either the file alone or an
# installed tree with its launcher and icons, and fails on every finding that is not accepted
# below with its reason; appstreamcli itself passes pedantic and informational findings.
# Registered with CTest by packaging/CMakeLists.txt; package_test.sh runs it on the package.
# Usage: metainfo_test.sh validate FILE | validate-tree ROOT
set -euo pipefail
mode=$1 target=$2

# Findings accepted, by tag:
# - cid-contains-uppercase-letter: the component id is the application id that names the
#   launcher, the metadata and the icons that desktops already know; a new id would orphan them.
accepted='cid-contains-uppercase-letter'

output=$(appstreamcli "$mode" --pedantic --no-net --no-color "$target" 2>&1) && status=0 || status=$?
printf '%s\n' "$output"
# A finding is a line "X: component-id[:line]: tag ...", X one of E, W, I and P.
findings=$(grep -E '^[EWIP]: ' <<<"$output" | grep -Ev "^[IP]: [^ ]+ ($accepted)( |$)" || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    echo "FAIL: appstreamcli $mode (exit status $status) finds:" >&2
    printf '%s\n' "$findings" >&2
    exit 1
fi

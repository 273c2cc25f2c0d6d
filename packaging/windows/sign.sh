#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs the Windows file FILE in place (Authenticode, SHA-256, with osslsigncode) with the
# certificate of the PKCS#12 file that DELIMCHIK_SIGN_PKCS12 names, whose password is in
# DELIMCHIK_SIGN_PASSWORD (none when unset); with no certificate named, leaves the file as it is.
# The password goes to osslsigncode through a pipe, never on a command line that others may read.
# No time-stamp: that needs a time-stamping server on the network.
# Usage: sign.sh FILE
set -euo pipefail
file=$1
[ -n "${DELIMCHIK_SIGN_PKCS12:-}" ] || exit 0
osslsigncode sign -pkcs12 "$DELIMCHIK_SIGN_PKCS12" \
    -readpass <(printf '%s' "${DELIMCHIK_SIGN_PASSWORD:-}") -h sha256 \
    -n "Делимчик" \
    -in "$file" -out "$file.signed" >"$file.signing.log" 2>&1 || {
    cat "$file.signing.log" >&2
    rm -f "$file.signed"
    exit 1
}
mv -f "$file.signed" "$file"
rm -f "$file.signing.log"

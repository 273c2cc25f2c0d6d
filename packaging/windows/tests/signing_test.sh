#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The four Windows files signed as the build signs them where a school's certificate is given:
# a throwaway certificate for code signing, made here with openssl as a PKCS#12 file with a
# password, is named in DELIMCHIK_SIGN_PKCS12 and DELIMCHIK_SIGN_PASSWORD. The build's signing
# script signs a copy of the program file; makensis makes the installer from the build's script,
# signing the uninstaller inside it and the installer; the MSI is made by the build's command from
# the signed program and signed. osslsigncode verify, trusting that certificate, accepts the
# program, the installer, the MSI and the uninstaller, which an install under wine writes out.
# Needs the wine prefix of script/windows.
# Usage: signing_test.sh SIGN PROGRAM MAKENSIS INSTALLER_SCRIPT MAKE_MSI... NAME=VALUE...
set -euo pipefail
sign=$1 program=$2 makensis=$3 script=$4
shift 4
maker=() variables=()
for argument in "$@"; do
    if [[ $argument == *=* ]]; then variables+=("$argument"); else maker+=("$argument"); fi
done
: "${DELIMCHIK_WINEPREFIX:?run through script/windows}"
export WINEPREFIX=$DELIMCHIK_WINEPREFIX WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

openssl req -x509 -newkey rsa:3072 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" \
    -days 2 -subj "/CN=Delimchik test signer" -addext "keyUsage=critical,digitalSignature" \
    -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" \
    -out "$work/certificate.p12" -passout pass:throwaway
export DELIMCHIK_SIGN_PKCS12=$work/certificate.p12 DELIMCHIK_SIGN_PASSWORD=throwaway

cp "$program" "$work/delimchik.exe"
"$sign" "$work/delimchik.exe"
"$makensis" -V1 -INPUTCHARSET UTF8 "-DOUTFILE=$work/setup.exe" "$script"
"${maker[@]}" "$work/delimchik.msi" "${variables[@]}" "Program=$work/delimchik.exe" >/dev/null
"$sign" "$work/delimchik.msi"

wine "$work/setup.exe" /S '/D=C:\DelimchikSigned' || fail "the signed installer exited with $?"
installed=$WINEPREFIX/drive_c/DelimchikSigned
cp "$installed/uninstall.exe" "$work/uninstall.exe" || fail "the signed installer wrote no uninstaller"
wine "$installed/uninstall.exe" /S '_?=C:\DelimchikSigned' || fail "its uninstaller exited with $?"

for file in delimchik.exe setup.exe uninstall.exe delimchik.msi; do
    if ! report=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/$file" 2>&1) ||
        ! grep -q '^Signature verification: ok' <<<"$report"; then
        echo "$report" >&2
        fail "$file is not signed with the certificate"
    else
        echo "$file: $(grep -m1 'Message digest algorithm' <<<"$report"), $(grep -m1 'Subject:' <<<"$report" | sed 's/^[[:space:]]*//')"
    fi
done
exit "$failed"

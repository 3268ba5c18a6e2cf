#!/usr/bin/env bash
# Signs a Windows program in place (Authenticode, SHA-256) with osslsigncode.
# Usage: tools/sign_windows.sh CERTIFICATE.p12 FILE
# The certificate's password is read from FROSTLIGHT_SIGN_PASSWORD (empty when
# unset); FROSTLIGHT_SIGN_TIMESTAMP may name a time-stamp server (none by
# default: signing needs no network).
set -euo pipefail
certificate=$1
file=$2
signed=$(mktemp "$file.XXXXXX")
trap 'rm -f "$signed"' EXIT
options=(-pkcs12 "$certificate" -h sha256 -n "Frostlight Screensaver")
[ -z "${FROSTLIGHT_SIGN_TIMESTAMP:-}" ] || options+=(-t "$FROSTLIGHT_SIGN_TIMESTAMP")
rm -f "$signed"
# The password through a pipe, not the command line that others can list.
osslsigncode sign "${options[@]}" -readpass <(printf '%s' "${FROSTLIGHT_SIGN_PASSWORD:-}") \
  -in "$file" -out "$signed" >/dev/null
mv "$signed" "$file"

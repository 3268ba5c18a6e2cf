#!/usr/bin/env bash
# tools/sign_windows.sh signs the screensaver and the setup program with a
# password-protected certificate, and the signatures verify against it; a
# wrong password fails and leaves the file as it was, with nothing beside it.
source "$(dirname "$0")/../e2e/lib.sh"
setup=$(ls "${FROSTLIGHT_BUILD_DIR:?}"/frostlight-*-setup.exe 2>/dev/null | head -n1)
if ! command -v osslsigncode >/dev/null || ! command -v openssl >/dev/null || [ -z "$setup" ]; then
  echo "SKIP: needs osslsigncode, openssl and the setup program"
  exit 77
fi
sign="$FROSTLIGHT_SOURCE_DIR/tools/sign_windows.sh"

cd "$WORK"
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out certificate.pem -days 2 \
  -subj "/CN=Larkmoor test signing" >/dev/null 2>&1 || fail "no test certificate"
openssl pkcs12 -export -inkey key.pem -in certificate.pem -out certificate.p12 -passout pass:frost-secret ||
  fail "no PKCS#12 file"

for file in "$PROGRAM" "$setup"; do
  name=$(basename "$file")
  mkdir -p signed && cp "$file" "signed/$name"
  FROSTLIGHT_SIGN_PASSWORD=frost-secret bash "$sign" certificate.p12 "signed/$name" || fail "$name not signed"
  osslsigncode verify -CAfile certificate.pem -in "signed/$name" >verify.log 2>&1 ||
    fail "$name: $(cat verify.log)"

  refused=refused-$name
  mkdir "$refused" && cp "$file" "$refused/$name"
  ! FROSTLIGHT_SIGN_PASSWORD=wrong bash "$sign" certificate.p12 "$refused/$name" 2>/dev/null ||
    fail "$name signed with a wrong password"
  cmp -s "$file" "$refused/$name" || fail "$name changed by a failed signing"
  [ "$(ls "$refused")" = "$name" ] || fail "left beside $name: $(ls "$refused")"
done
echo "PASS"

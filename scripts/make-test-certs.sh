#!/usr/bin/env bash
# Makes the certificates of the mail tests' loopback server: a test authority, a server certificate it
# signs for 127.0.0.1 and localhost, and a second authority that signed nothing (the "wrong" one).
# The output is committed under tests/fixtures/smtp; they are valid for a hundred years.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/tests/fixtures/smtp"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
days=36500
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/ca.key" -out "$out/ca.pem" -days $days \
  -subj "/CN=Pocket Foundry Test Authority" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/other.key" -out "$out/other-ca.pem" -days $days \
  -subj "/CN=Another Test Authority" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$out/server.key" -out "$tmp/server.csr" -subj "/CN=localhost" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > "$tmp/ext"
openssl x509 -req -in "$tmp/server.csr" -CA "$out/ca.pem" -CAkey "$tmp/ca.key" -CAcreateserial -CAserial "$tmp/ca.srl" -out "$out/server.pem" \
  -days $days -extfile "$tmp/ext" 2>/dev/null
echo "make-test-certs: written to $out"

#!/bin/sh
# Makes a key pair, signs a release and checks that the signature verifies, and that it does not
# for another version or other bytes, and that an existing key file is never replaced.
set -eu
tool="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
public=$("$tool" keygen secret.key)
[ "$(stat -c %a secret.key)" = 600 ]
if "$tool" keygen secret.key >/dev/null 2>&1; then echo "keygen replaced a key file"; exit 1; fi
printf 'program bytes' > roomvale.new
"$tool" sign secret.key RoomVale 1.23 roomvale.new roomvale.sig >/dev/null
[ "$(stat -c %s roomvale.sig)" = 64 ]
"$tool" verify "$public" roomvale 1.23 roomvale.new roomvale.sig >/dev/null
if "$tool" verify "$public" roomvale 1.24 roomvale.new roomvale.sig 2>/dev/null; then echo "other version verified"; exit 1; fi
printf 'other bytes' > other.new
if "$tool" verify "$public" roomvale 1.23 other.new roomvale.sig 2>/dev/null; then echo "other bytes verified"; exit 1; fi
echo ok

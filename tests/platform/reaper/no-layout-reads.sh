#!/usr/bin/env bash
# Fails when product code reads an object at a fixed byte offset: a pointer
# cast to bytes and moved on by a number, a pointer moved on by a number and
# cast to something else, a copy from or to such a place, or a byte pointer
# made by a cast and then indexed or moved on by a number. REAPER publishes
# no layout of its objects beyond the interfaces we declare, so such a read
# of one of them relies on a private layout.
#
# Usage: no-layout-reads.sh ROOT [FOLDER...] (default: the product folders).
set -u
root=$1
shift
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(kit framework common core worker engine midi ui)

for folder in "${folders[@]}"; do
  [ -e "$root/$folder" ] || { echo "no $folder in $root" >&2; exit 2; }
done

number='(0[xX][0-9a-fA-F]+|[0-9]+)'
byte='(const[[:space:]]+)?((un)?signed[[:space:]]+)?(char|u?int8_t|std::u?int8_t|std::byte|BYTE)[[:space:]]*\*'
ident='[A-Za-z_][A-Za-z0-9_]*'
patterns=(
  # reinterpret_cast<const unsigned char*>(object) + 16
  "_cast<[[:space:]]*${byte}[[:space:]]*>[[:space:]]*\([^()]*\)[[:space:]]*\+[[:space:]]*${number}"
  # (char*)object + 16
  "\([[:space:]]*${byte}[[:space:]]*\)[[:space:]]*${ident}[[:space:]]*\+[[:space:]]*${number}"
  # reinterpret_cast<double*>(bytes + 16)
  "_cast<[^<>]*\*[[:space:]]*>[[:space:]]*\([^()]*\+[[:space:]]*${number}[[:space:]]*\)"
  # memcpy(&value, bytes + 16, size) and memcpy(bytes + 16, &value, size)
  "mem(cpy|move)[[:space:]]*\(([^,]*,)?[[:space:]]*${ident}[[:space:]]*\+[[:space:]]*${number}[[:space:]]*,"
)

# Lines of one file that read at a fixed byte offset.
offsetReads() {
  local file=$1 pattern name
  for pattern in "${patterns[@]}"; do
    grep -nHE "$pattern" "$file"
  done
  # const auto* bytes = reinterpret_cast<const unsigned char*>(object); then bytes[16] or bytes + 16
  grep -oE "${ident}[[:space:]]*=[[:space:]]*reinterpret_cast<[[:space:]]*${byte}" "$file" |
    sed -E 's/[[:space:]]*=.*//' | sort -u | while IFS= read -r name; do
    grep -nHE "\b${name}[[:space:]]*(\[[[:space:]]*${number}[[:space:]]*\]|\+[[:space:]]*${number})" "$file"
  done
}

found=0
while IFS= read -r -d '' file; do
  reads=$(offsetReads "$file" | sort -t: -k2,2n -u)
  if [ -n "$reads" ]; then
    echo "$reads"
    found=1
  fi
done < <(cd "$root" && find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
         sed -z "s|^|$root/|")

if [ "$found" = 1 ]; then
  echo "Objects read at a fixed byte offset (above): read REAPER's objects only through its published calls." >&2
  exit 1
fi
echo "No object is read at a fixed byte offset in: ${folders[*]}"

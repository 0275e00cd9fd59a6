#!/usr/bin/env bash
# A plug-in binary exports the seven entry points and nothing else (besides the
# names in EXTRA_EXPORTS, blank-separated, when set).
#   exports_test.sh BINARY           a shared object: its dynamic symbols (nm -D)
#   exports_test.sh DLL OBJDUMP      a Windows DLL: its export name table (objdump -p)
set -euo pipefail
expected=$(printf '%s\n' ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin \
  ACFShutdown ACFStartup ${EXTRA_EXPORTS:-} | sort | tr '\n' ' ' | sed 's/ $//')
if [ $# -ge 2 ]; then
  names=$("$2" -p "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ { print $NF }')
else
  names=$(nm -D --defined-only "$1" | awk '$2 ~ /^[TDBRVWi]$/ { print $3 }')
fi
actual=$(echo "$names" | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
  echo "exported: $actual"
  echo "expected: $expected"
  exit 1
fi

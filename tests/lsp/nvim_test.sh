#!/bin/sh
# Neovim (headless, its built-in LSP client) against db2-language-server.
#   sh nvim_test.sh SERVER
set -eu
command -v nvim >/dev/null || { echo "neovim is missing: sh scripts/install-deps.sh installs it"; exit 1; }
server=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A processor script (the .db2 name says so): a command, a "!" line, statements
# ended by "@" after a terminator line, one error after a non-ASCII string.
printf '%s\n' "ECHO creating the table;" "! ls;" "--#SET TERMINATOR @" \
  "values 'äöü' from t@" "commit@" "select * from t " > "$dir/script.db2"
HOME=$dir XDG_CONFIG_HOME=$dir XDG_DATA_HOME=$dir XDG_STATE_HOME=$dir \
  timeout 60 nvim --headless --clean -n \
  --cmd "lua _G.arg_server = '$server'; _G.arg_file = '$dir/script.db2'" \
  -c "luafile $here/nvim_client.lua" </dev/null

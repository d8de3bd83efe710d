# shellcheck shell=bash
# Sourced by the web tests and the web benchmark: serve DIR serves the folder on 127.0.0.1, on a
# free port, until the script ends (serve.mjs: precompressed files, revalidated at each use), and
# sets server and port; it returns when the server answers.
serve() {
  local said
  said=$(mktemp)
  node "$(dirname "${BASH_SOURCE[0]}")/serve.mjs" "$1" >"$said" &
  # Read by the sourcing script.
  # shellcheck disable=SC2034
  server=$!
  port=""
  for _ in $(seq 100); do
    port=$(head -n 1 "$said")
    [[ -n "$port" ]] && break
    sleep 0.05
  done
  rm -f "$said"
}

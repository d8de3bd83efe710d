# Sourced by the web tests and the web benchmark: serve DIR serves the folder on 127.0.0.1, on a
# free port, until the script ends, and sets port; it returns when the server answers.
serve() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$1" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && return
    sleep 0.1
  done
}

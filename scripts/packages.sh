# shellcheck shell=bash
# Installing the Debian packages that are missing, shared by the install scripts. Sourced, not run.

# installed PACKAGE[:ARCH]: installed for that architecture (this machine's when none is named),
# or as an architecture-independent package. Asked per architecture, since with a foreign one
# added a plain name answers for each of its installed architectures.
installed() {
  local name=${1%%:*} want=${1#*:} a
  [[ "$want" == "$1" ]] && want=$(dpkg --print-architecture)
  for a in "$want" all; do
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$name:$a" 2>/dev/null)" == "ii " ]] && return 0
  done
  return 1
}

# installmissing [--arch ARCH] [--no-recommends] PACKAGE...: installs those not installed yet,
# as root or through sudo, first adding ARCH to dpkg's foreign architectures.
installmissing() {
  local arch="" recommends=() missing=() p
  local as_root=()
  while [[ "${1:-}" == --* ]]; do
    case "$1" in
      --arch) arch=$2; shift 2 ;;
      --no-recommends) recommends=(--no-install-recommends); shift ;;
      *) echo "installmissing: unknown option $1" >&2; return 2 ;;
    esac
  done
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0

  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "Please install these Debian packages as root: ${missing[*]}" >&2
      [[ -n "$arch" ]] && echo "(after: dpkg --add-architecture $arch)" >&2
      return 1
    fi
  fi
  if [[ -n "$arch" ]] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${as_root[@]}" dpkg --add-architecture "$arch"
  fi
  echo "Installing: ${missing[*]}"
  # Another build on the machine may hold apt's lock for a while: wait for it rather than fail.
  local apt=(apt-get -o DPkg::Lock::Timeout=900)
  "${as_root[@]}" "${apt[@]}" update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" "${apt[@]}" install -y "${recommends[@]}" "${missing[@]}"
}

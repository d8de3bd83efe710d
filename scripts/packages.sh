# shellcheck shell=bash
# Installing the Debian packages that are missing, shared by the install scripts. Sourced, not run.

# missingof PACKAGE[:ARCH]...: prints, one a line, those installed neither for that architecture
# (this machine's when none is named) nor for all. On a multiarch machine dpkg-query answers once
# for each architecture it knows a package for.
missingof() {
  local native present p want
  native=$(dpkg --print-architecture)
  present=$(dpkg-query -W -f='${Package}\t${Architecture}\t${Status}\n' "${@%%:*}" 2>/dev/null |
    awk -F '\t' '$3 == "install ok installed" { print $1 ":" $2 }' || true)
  for p in "$@"; do
    want=$p
    [[ "$want" == *:* ]] || want="$p:$native"
    grep -qxF -e "$want" -e "${p%%:*}:all" <<<"$present" || echo "$p"
  done
}

# installmissing [--arch ARCH] [--no-recommends] PACKAGE[:ARCH]...: installs those not installed
# yet, as root or through sudo, first adding ARCH to dpkg's foreign architectures.
installmissing() {
  local arch="" recommends=() missing=() as_root=()
  while [[ "${1:-}" == --* ]]; do
    case "$1" in
      --arch) arch=$2; shift 2 ;;
      --no-recommends) recommends=(--no-install-recommends); shift ;;
      *) echo "installmissing: unknown option $1" >&2; return 2 ;;
    esac
  done
  mapfile -t missing < <(missingof "$@")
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
  # Another install holding the package lock (a desktop's updater, a second make) is waited for.
  local wait=(-o DPkg::Lock::Timeout=900)
  "${as_root[@]}" apt-get "${wait[@]}" update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait[@]}" install -y "${recommends[@]}" "${missing[@]}"
}

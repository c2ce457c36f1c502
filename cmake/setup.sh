# Shared by ./run, ./check and bench/run, which set $root first. All messages go to the standard error stream, and
# nothing here reads the standard input: both belong to the program that is about to run.

cores=$(nproc 2>/dev/null || echo 2)

# install_missing PACKAGE...: installs those of these Debian packages whose tools are not here.
install_missing() {
    local package missing=()
    for package in "$@"; do
        case $package in
        g++) command -v "${CXX:-c++}" ;;
        ninja-build) command -v ninja ;;
        libgtest-dev) test -e /usr/include/gtest/gtest.h || test -e /usr/local/include/gtest/gtest.h ;;
        *) command -v "$package" ;;
        esac >/dev/null || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    if ! command -v apt-get >/dev/null; then
        echo "Please install these first: ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing what is missing: ${missing[*]}" >&2
    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq </dev/null >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null >&2
}

# quietly COMMAND...: shows the command's output only if it fails.
quietly() {
    local output
    output=$("$@" 2>&1 </dev/null) || {
        echo "$output" >&2
        exit 1
    }
}

# configure FOLDER [OPTION...]: prepares a build folder. One that exists keeps its generator.
configure() {
    local folder=$root/$1 generator=()
    shift
    [ -e "$folder/CMakeCache.txt" ] || generator=(-G Ninja)
    quietly cmake -S "$root" -B "$folder" "${generator[@]}" "$@"
}

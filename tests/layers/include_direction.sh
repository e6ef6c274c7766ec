#!/usr/bin/env bash
# Holds the direction of the layers in what the sources include:
#   game/        (the game as a pure model) the standard library only;
#   net/         (online play) the game, itself and the standard library, and jsmn's one
#                header, the tokenizer that reads the server's INFO;
#   ui/forms/    (the form library, with the control interface) itself and the standard library;
#   ui/windows/  (the designs, handlers and presenters) the game, the form library and
#                the standard library: no toolkit;
#   ui/RUN/      (a run time: every other folder under ui/, found here, whatever
#                its name) whatever it needs, but no other run time;
#   a run time is included only by itself, app/, its own tests (tests/RUN/) and bench/.
#   include_direction.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
cd "$1"

standard_headers=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal
cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected
filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
iterator latch limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue
random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex
typeinfo unordered_map unordered_set utility valarray variant vector version "
standard_headers=${standard_headers//$'\n'/ }

violations=()
violation() {
    violations+=("$1 includes $2: $3")
}

# Every folder under ui/ but the form library and the windows is a run time.
runtimes=()
while IFS= read -r folder; do
    case $folder in
    forms | windows) ;;
    *) runtimes+=("$folder") ;;
    esac
done < <(find ui -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

# The run time a path belongs to (ui/RUN/... or tests/RUN/...), or nothing.
runtime_of() {
    local path=$1 runtime
    case $path in
    ui/*/* | tests/*/*) ;;
    *) return 0 ;;
    esac
    local rest=${path#*/}
    for runtime in "${runtimes[@]}"; do
        [ "${rest%%/*}" = "$runtime" ] && echo "$runtime" && return 0
    done
    return 0
}

check() {
    local file=$1 include=$2 header=${2:1:-1}
    local layer=${file%%/*}
    if [ "${include:0:1}" = "<" ]; then
        if [[ $file == ui/* && -n $(runtime_of "$file") ]]; then
            return 0 # a run time includes its toolkit
        fi
        case $file in
        game/* | ui/*)
            [[ $standard_headers == *" $header "* ]] || violation "$file" "$include" "not a standard header" ;;
        net/*)
            [[ $standard_headers == *" $header "* || $header == jsmn.h ]] ||
                violation "$file" "$include" "online play takes no library but jsmn's header" ;;
        esac
        return 0
    fi
    case $layer in
    game) [[ $header == game/* ]] || violation "$file" "$include" "the game's model stands alone" ;;
    net) [[ $header == game/* || $header == net/* ]] ||
        violation "$file" "$include" "online play stands on the game alone" ;;
    esac
    case $file in
    ui/forms/*) [[ $header == ui/forms/* ]] ||
        violation "$file" "$include" "the form library stands on the standard library alone" ;;
    ui/windows/*) [[ $header == game/* || $header == ui/forms/* || $header == ui/windows/* ]] ||
        violation "$file" "$include" "the windows know no run time" ;;
    esac
    if [[ -n $(runtime_of "$header") ]]; then
        local wanted included
        wanted=$(runtime_of "$header")
        included=$(runtime_of "$file")
        case $layer in
        app | bench) ;;
        ui | tests) [ "$included" = "$wanted" ] ||
            violation "$file" "$include" "only app/, bench/ and the run time's own folders include it" ;;
        *) violation "$file" "$include" "only app/, bench/ and the run time's own folders include it" ;;
        esac
    fi
}

files=0
while IFS= read -r file; do
    files=$((files + 1))
    while IFS= read -r include; do
        check "$file" "$include"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p' "$file")
done < <(find game net ui app tests bench tools -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) | sort)

[ "$files" -gt 0 ] || fail "no sources found under $1"
if [ ${#violations[@]} -gt 0 ]; then
    printf '%s\n' "${violations[@]}" >&2
    fail "${#violations[@]} includes against the direction of the layers"
fi
echo "$files sources include along the layers, with the run times ${runtimes[*]}"

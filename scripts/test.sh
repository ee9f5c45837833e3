#!/usr/bin/env bash
# Sets up what testing needs, then runs every stage of the tests, each stage
# as soon as the stages it needs have passed and beside the others, at most
# STAGES at once:
#   pictures  the test build configured (preset test), and the desktop
#             pictures the page's tests compare with
#   build     the test build, optimised with debug information
#   test      its tests: the core, the form, the window offscreen, on X11 and
#             Wayland, under memcheck, the desktop files and the package, the
#             sources' formatting and static analysis
#   release   every download, made as a release makes them, into dist/
#             (scripts/release.sh, which makes the Raspberry Pi's build root
#             beside its other builds)
#   package   the release's Debian package, site and versions checked
#             against the test build (scripts/package-check.sh)
#   sanitize  the program's tests again under AddressSanitizer and
#             UndefinedBehaviorSanitizer (preset sanitize)
#   web       the web edition: the core's tests in node, the page in
#             headless browsers, compared with the test build's pictures
#   windows   the Windows edition under Wine, with the release's ZIP archive
#             and installer
#   core-arm64, core-i386
#             the core's and the form's tests built for those processors
#             and run under qemu user-mode
#   audit     the page's audit (Lighthouse), alone once the others have ended
# Warnings are errors. Each stage writes its output to a log in its build
# folder, prints a line with its time when it ends, and its log when it
# fails; the stages after a failed one are skipped, the others go on.
#     bash scripts/test.sh [STAGE ...]    only these stages, and what they need
# JOBS is the parallel jobs of the machine (default: every core); each of the
# STAGES stages at once (default 4) builds and runs ctest with twice its even
# share of them, two at least and at most JOBS, as the others often wait on
# their display servers, browsers, Wine or downloads rather than compute;
# the page's suites, which mostly wait, run six at once at least.
set -euo pipefail
cd "$(dirname "$0")/.."

# The stages: a name, the stages it needs, the build folder its log goes to,
# and its command, run by bash in the tree's root. Of the stages ready to
# start, the first in this list starts first: the long ones come early. A
# new stage that needs nothing else is one line, for instance
#     stage core-arm64 "" build-core-arm64 'cmake --workflow --preset core-arm64'
# The web and Windows presets are handed what they read from the others'
# folders as settings. Builds run at a lower priority (`nice`) than tests:
# the tests that wait on display servers, browsers and Wine get the
# processor when they ask for it, and the builds beside them take the rest.
names=()
declare -A needs folder command alone
stage() {
    names+=("$1")
    needs[$1]="$2"
    folder[$1]="$3"
    command[$1]="$4"
}
# The desktop pictures the page's tests compare with, made first by
# themselves, so that the page's tests need not wait for the whole build.
stage pictures "" build-test \
    'cmake --preset test && nice cmake --build --preset test --target web_desktop_picture_files'
# The page's suites take the longest, mostly waiting on the page's timers:
# they start as soon as the pictures are made.
stage web "pictures" build-web \
    'export JULIA_CATALOGUE_DESKTOP_PICTURES="$PWD/build-test/tests/web/desktop-pictures"
     cmake --preset web && nice cmake --build --preset web
     CTEST_PARALLEL_LEVEL="$WAITING_JOBS" ctest --preset web --label-exclude "^audit$"'
stage build "pictures" build-test 'nice cmake --build --preset test'
# Leaks are looked for under memcheck in the test stage: the toolkit keeps
# some of its caches to the end, so the sanitize preset runs without
# LeakSanitizer.
stage sanitize "" build-sanitize \
    'cmake --preset sanitize && nice cmake --build --preset sanitize && ctest --preset sanitize'
stage release "" build-release 'nice bash scripts/release.sh'
stage test "build" build-test 'ctest --preset test'
stage windows "release" build-windows \
    'export JULIA_CATALOGUE_RELEASE_DIST="$PWD/dist"
     cmake --preset windows && nice cmake --build --preset windows && ctest --preset windows'
stage package "build release" build-test 'bash scripts/package-check.sh dist build-test'
# The core's and the form's tests, the pinned pictures among them, built for
# another processor and run under qemu user-mode (README: Other processors).
stage core-arm64 "" build-core-arm64 'nice cmake --workflow --preset core-arm64'
stage core-i386 "" build-core-i386 'nice cmake --workflow --preset core-i386'
# The page's audit measures its speed, which other work beside it lowers:
# it runs alone, once every other stage has ended.
stage audit "web" build-web 'ctest --preset web --label-regex "^audit$"'
alone[audit]=1

fail_usage() {
    echo "test: $*" >&2
    echo "usage: test.sh [STAGE ...], the stages being: ${names[*]}" >&2
    exit 2
}

# The stages asked for, and what they need.
declare -A wanted
want() {
    [ -n "${command[$1]+set}" ] || fail_usage "no stage is called $1"
    [ -n "${wanted[$1]:-}" ] && return
    wanted[$1]=1
    local need
    for need in ${needs[$1]}; do
        want "$need"
    done
}
if [ "$#" -eq 0 ]; then
    for name in "${names[@]}"; do want "$name"; done
else
    for name in "$@"; do want "$name"; done
fi

jobs="${JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || fail_usage "JOBS must be a whole number of jobs, not $jobs"
at_once="${STAGES:-4}"
[[ "$at_once" =~ ^[1-9][0-9]*$ ]] || fail_usage "STAGES must be a whole number of stages, not $at_once"
# A stage's compilers take twice its even share of the jobs, at most all of
# them: when the others wait on their tests, its builds still fill the cores.
share=$(((2 * jobs + at_once - 1) / at_once))
[ "$share" -ge 2 ] || share=2
[ "$share" -le "$jobs" ] || share="$jobs"
# The page's suites wait on the page's timers, its reloads and its worker
# far more than they compute: six at once at least, so that two of
# WebKit's (three processors each to ctest) run side by side even on two
# cores.
waiting="$share"
[ "$waiting" -ge 6 ] || waiting=6
# The tools take their parallel jobs from the environment.
export CMAKE_BUILD_PARALLEL_LEVEL="$share"
export CTEST_PARALLEL_LEVEL="$share"
export JOBS="$share" # scripts/release.sh
export WAITING_JOBS="$waiting"

bash scripts/setup.sh test
# The Raspberry Pi's packages are built in a root of their own: the machine's
# own package architectures must be the same at the end.
foreign_before="$(dpkg --print-foreign-architectures)"

started_at="$(date +%s)"
declare -A state began ended pid_of
for name in "${names[@]}"; do
    [ -n "${wanted[$name]:-}" ] && state[$name]=waiting
done

duration() {
    local seconds="$1"
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
}
log_of() { echo "${folder[$1]}/test-stage-$1.log"; }
cpu_of() { echo "${folder[$1]}/test-stage-$1.cpu"; }
# The processor time a stage's processes took, user and system together, as
# its shell's `times` wrote it when it ended: what it costs on a small
# machine, whatever ran beside it.
cpu_time() {
    local file time minutes seconds total=0
    file="$(cpu_of "$1")"
    [ -s "$file" ] || { echo "?"; return; }
    # The second line: the children's user and system times, "1m2.345s 0m6.789s".
    for time in $(sed -n 2p "$file"); do
        minutes="${time%%m*}"
        seconds="${time#*m}"
        seconds="${seconds%%.*}"
        total=$((total + minutes * 60 + 10#$seconds))
    done
    duration "$total"
}

# The summary lines of the ctest runs a stage made, counted for the total.
passed_tests=0
failed_tests=0
ctest_summary() {
    local line failed total
    while read -r line; do
        echo "    $1: $line"
        failed="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
        total="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")"
        passed_tests=$((passed_tests + total - failed))
        failed_tests=$((failed_tests + failed))
    done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$(log_of "$1")" || true)
}

start() {
    local name="$1" log
    mkdir -p "${folder[$name]}"
    log="$(log_of "$name")"
    echo "test: $name started (log: $log)"
    began[$name]="$(date +%s)"
    state[$name]=running
    # Its own process group, so that the stage's whole tree can be told
    # apart; no standard input, so that no tool waits for one.
    rm -f "$(cpu_of "$name")"
    setsid env STAGE_TIMES="$PWD/$(cpu_of "$name")" \
        bash -c "trap 'times >\"\$STAGE_TIMES\"' EXIT; set -euo pipefail; ${command[$name]}" </dev/null >"$log" 2>&1 &
    pid_of[$name]=$!
}

finish() {
    local name="$1" status="$2" log
    log="$(log_of "$name")"
    ended[$name]="$(date +%s)"
    local took
    took="$(duration $((ended[$name] - began[$name])))"
    if [ "$status" -eq 0 ]; then
        state[$name]=passed
        echo "test: $name passed in $took (processor time $(cpu_time "$name"))"
    else
        state[$name]=failed
        echo "test: $name FAILED in $took (exit $status); its log, $log:"
        tail -n 3000 "$log" | sed "s/^/    $name| /"
        echo "test: end of $name's log"
    fi
    ctest_summary "$name"
}

# Stages whose needs have failed or were skipped are skipped in turn.
skip_the_hopeless() {
    local changed=true name need
    while $changed; do
        changed=false
        for name in "${names[@]}"; do
            [ "${state[$name]:-}" = waiting ] || continue
            for need in ${needs[$name]}; do
                case "${state[$need]}" in
                    failed | skipped)
                        state[$name]=skipped
                        echo "test: $name skipped, as $need did not pass"
                        changed=true
                        break
                        ;;
                esac
            done
        done
    done
}

ready() {
    local need other
    for need in ${needs[$1]}; do
        [ "${state[$need]}" = passed ] || return 1
    done
    # A stage that runs alone waits for every other to end.
    if [ -n "${alone[$1]:-}" ]; then
        for other in "${names[@]}"; do
            [ "$other" = "$1" ] && continue
            case "${state[$other]:-}" in
                running) return 1 ;;
                waiting) [ -n "${alone[$other]:-}" ] || return 1 ;;
            esac
        done
    fi
}

# Each stage runs in a process group of its own: an interrupt ends them all.
stop_all() {
    local pid
    for pid in "${pid_of[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
    done
    echo "test: interrupted; the running stages were stopped" >&2
    exit 130
}
trap stop_all INT TERM

running=0
while :; do
    skip_the_hopeless
    for name in "${names[@]}"; do
        [ "$running" -lt "$at_once" ] || break
        if [ "${state[$name]:-}" = waiting ] && ready "$name"; then
            start "$name"
            running=$((running + 1))
        fi
    done
    [ "$running" -gt 0 ] || break
    done_pid=""
    status=0
    wait -n -p done_pid "${pid_of[@]}" || status=$?
    for name in "${names[@]}"; do
        if [ "${state[$name]:-}" = running ] && [ "${pid_of[$name]}" = "$done_pid" ]; then
            finish "$name" "$status"
            unset "pid_of[$name]"
            running=$((running - 1))
        fi
    done
done

echo "test: the stages, in $(duration $(($(date +%s) - started_at))) in all ($jobs jobs, $at_once stages at once):"
all_passed=true
for name in "${names[@]}"; do
    [ -n "${state[$name]:-}" ] || continue
    case "${state[$name]}" in
        passed | failed)
            printf '  %-10s %-8s %8s  processor %s\n' "$name" "${state[$name]}" \
                "$(duration $((ended[$name] - began[$name])))" "$(cpu_time "$name")"
            ;;
        *) printf '  %-10s %s\n' "$name" "${state[$name]}" ;;
    esac
    [ "${state[$name]}" = passed ] || all_passed=false
done
if [ "$(dpkg --print-foreign-architectures)" != "$foreign_before" ]; then
    echo "test: FAILED: the machine's foreign package architectures changed:" \
        "'$foreign_before' before, '$(dpkg --print-foreign-architectures)' after" >&2
    all_passed=false
fi
# ctest's counts over every stage, as one line.
[ $((passed_tests + failed_tests)) -eq 0 ] || echo "ctest: $passed_tests passed, $failed_tests failed"
$all_passed

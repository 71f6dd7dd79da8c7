#!/usr/bin/env bash
# Printing through CUPS end to end: a CUPS scheduler of the test's own (its own configuration,
# spool, logs and socket in a temporary directory; the machine's CUPS is never used) with a
# queue that delivers each job to a file. varnok prints a drawing to that queue; the delivered
# PDF, rendered, must equal the print preview of the same job rendered the same way. A stopped
# queue and one that refuses jobs must give the printer failure.
# Usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR
# Exits 77 (skipped) where there is no CUPS scheduler, or one that cannot run as this user.
# KEEP_WORK=1 keeps the temporary directory (configuration, logs, jobs) for a look afterwards.
set -euo pipefail
varnok=${1:?usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR}
preview=${2:?usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR}
docs=${3:?usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR}

for program in cupsd lpadmin lpstat cupsdisable cupsreject pdftoppm; do
    if ! command -v "$program" >/dev/null; then
        echo "skipped: $program is not installed (cups, cups-client, poppler-utils)"
        exit 77
    fi
done

work=$(mktemp -d)
chmod 755 "$work" # the scheduler's jobs run as another user where it runs as root
scheduler=""
cleanup() {
    if [ -n "$scheduler" ]; then
        kill "$scheduler" 2>/dev/null || true
        wait "$scheduler" 2>/dev/null || true
    fi
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAILED: $*"
    [ -f "$work/log/error_log" ] && tail -n 40 "$work/log/error_log"
    exit 1
}

# The scheduler's own directories; programs it runs come from the system but the backend, ours.
mkdir -p "$work"/{conf,spool/tmp,cache,state,log,bin/backend,out}
chmod 1777 "$work/out"
for part in filter daemon cgi-bin notifier driver monitor; do
    [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$work/bin/$part"
done
# deliver:/PATH writes each job to PATH, byte for byte.
cat >"$work/bin/backend/deliver" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'file deliver "Unknown" "Writes each job to a file"'; exit 0; fi
umask 022
if [ $# -ge 6 ]; then cat "$6" >"${DEVICE_URI#deliver:}"; else cat >"${DEVICE_URI#deliver:}"; fi
BACKEND
chmod 755 "$work/bin/backend/deliver"
cat >"$work/conf/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
ServerBin $work/bin
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
Printcap $work/printcap
CONF

export CUPS_SERVER="$work/cups.sock" HOME="$work" XDG_DATA_HOME="$work/data"
export XDG_STATE_HOME="$work/state-varnok"
cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
scheduler=$!
for ((i = 0; i < 300; i++)); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    if ! kill -0 "$scheduler" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cat "$work/log/cupsd.out"
    # As root (as in CI) the scheduler must run: a failure to start is the test's failure.
    [ "$(id -u)" -eq 0 ] && fail "the test's CUPS scheduler did not start"
    echo "skipped: the CUPS scheduler cannot run as this user"
    exit 77
fi
lpadmin -p drawings -E -v "deliver:$work/out/job.pdf" 2>"$work/log/lpadmin.err" ||
    fail "lpadmin: $(cat "$work/log/lpadmin.err")"

# A drawing, saved by the user's guide's export example script, printed with the usual printer codes; each
# run starts afresh, so the script's save asks the same questions.
{
    cat "$docs/export-example.keys"
    echo 'F8 "f" Enter'
} >"$work/print.keys"
print_to() { # target, standard error file: the run's exit code
    local code=0
    rm -rf "$XDG_DATA_HOME" "$XDG_STATE_HOME"
    mkdir -p "$XDG_DATA_HOME/varnok/A"
    printf '51,24,51,13,76,192,3\r\n' >"$XDG_DATA_HOME/varnok/A/VNK-PRN.CDE"
    timeout 120 "$varnok" --headless --keys "$work/print.keys" --printer "$1" \
        >/dev/null 2>"$2" </dev/null || code=$?
    return $code
}

# The same job to a file: the print preview of it.
print_to "$work/job.bin" "$work/file.err" || fail "printing to a file: $(cat "$work/file.err")"
"$preview" "$work/job.bin" "$work/preview.pdf" >/dev/null || fail "the print preview"

print_to cups:drawings "$work/cups.err" || fail "printing through CUPS: $(cat "$work/cups.err")"
for ((i = 0; i < 600; i++)); do
    [ -s "$work/out/job.pdf" ] && [ -z "$(lpstat -o drawings 2>/dev/null)" ] && break
    sleep 0.1
done
[ -s "$work/out/job.pdf" ] || fail "CUPS delivered no job; varnok said: $(cat "$work/cups.err")"
pdftoppm -r 72 -gray "$work/out/job.pdf" "$work/delivered" || fail "the delivered job is no PDF"
pdftoppm -r 72 -gray "$work/preview.pdf" "$work/previewed"
pages=$(ls "$work"/delivered-*.pgm | wc -l)
[ "$pages" -eq 1 ] || fail "the delivered job has $pages pages, not 1"
cmp -s "$work"/delivered-1.pgm "$work"/previewed-1.pgm ||
    fail "the delivered page differs from the print preview of the same job"
echo "delivered: one page, the same as the print preview"

# A stopped queue, and one that refuses jobs: the printer failure, with CUPS's words, once, and
# the headless run's exit code 1.
expect_failure() { # what the queue is, the text standard error must hold
    rm -f "$work/out/job.pdf"
    local code=0
    print_to cups:drawings "$work/failed.err" || code=$?
    [ "$code" -eq 1 ] || fail "a queue that $1: exit code $code, not 1: $(cat "$work/failed.err")"
    [ "$(grep -c "$2" "$work/failed.err")" -eq 1 ] ||
        fail "a queue that $1: standard error does not say \"$2\": $(cat "$work/failed.err")"
    grep -q "(24)" "$work/failed.err" ||
        fail "a queue that $1 is not the printer failure 24: $(cat "$work/failed.err")"
    sleep 0.5 # nothing may come: a job given to the queue would be delivered by now
    [ ! -e "$work/out/job.pdf" ] || fail "a queue that $1 printed the job"
    echo "a queue that $1: $(grep -m1 'CUPS queue' "$work/failed.err")"
}
cupsdisable drawings
expect_failure "is stopped" 'CUPS queue "drawings" is stopped'
cupsenable drawings
cupsreject drawings
expect_failure "refuses jobs" 'CUPS queue "drawings" does not accept jobs'
code=0
print_to cups:nosuchqueue "$work/failed.err" || code=$?
[ "$code" -eq 1 ] || fail "a missing queue: exit code $code, not 1: $(cat "$work/failed.err")"
grep -q 'CUPS queue "nosuchqueue" is not available' "$work/failed.err" ||
    fail "a missing queue: $(cat "$work/failed.err")"
echo "a missing queue: $(grep -m1 'CUPS queue' "$work/failed.err")"

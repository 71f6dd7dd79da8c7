#!/usr/bin/env bash
# Printing through CUPS end to end: a CUPS scheduler of the test's own (its own configuration,
# spool, logs and socket in a temporary directory; the machine's CUPS is never used) with queues
# that deliver each job to a file. varnok prints a small and a large drawing to an A4 and a
# Letter queue; each delivered PDF, rendered, must be the sheet with the whole drawing inside its
# margins, equal to the print preview of the same job laid on that sheet. A stopped queue and
# one that refuses jobs must give the printer failure; jobs that fail, are cancelled or stop
# their queue must be reported, with exit code 1; a held job must be followed across a restart
# of the scheduler until it ends.
# Usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR
# Exits 77 (skipped) where there is no CUPS scheduler, or one that cannot run as this user.
# KEEP_WORK=1 keeps the temporary directory (configuration, logs, jobs) for a look afterwards.
set -euo pipefail
varnok=${1:?usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR}
preview=${2:?usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR}
docs=${3:?usage: cups_printing_test.sh VARNOK VARNOK-PRINT-PREVIEW DOCS-DIR}

for program in cupsd lpadmin lpstat lp cancel cupsenable cupsdisable cupsreject pdftoppm python3; do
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
# exit:N takes the job and ends with status N: 1 failed, 4 stop the queue, 5 cancel the job.
cat >"$work/bin/backend/exit" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'file exit "Unknown" "Ends every job with a status"'; exit 0; fi
[ $# -ge 6 ] || cat >/dev/null
echo "ERROR: the test's backend ends with status ${DEVICE_URI#exit:}" >&2
exit "${DEVICE_URI#exit:}"
BACKEND
chmod 755 "$work/bin/backend/deliver" "$work/bin/backend/exit"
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
start_scheduler() {
    cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" \
        >>"$work/log/cupsd.out" 2>&1 &
    scheduler=$!
    for ((i = 0; i < 300; i++)); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        if ! kill -0 "$scheduler" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
}
stop_scheduler() {
    kill "$scheduler"
    wait "$scheduler" || true
    scheduler=""
}
start_scheduler
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cat "$work/log/cupsd.out"
    # As root (as in CI) the scheduler must run: a failure to start is the test's failure.
    [ "$(id -u)" -eq 0 ] && fail "the test's CUPS scheduler did not start"
    echo "skipped: the CUPS scheduler cannot run as this user"
    exit 77
fi
add_queue() { # name, device URI, lpadmin options...
    local name=$1 uri=$2
    shift 2
    lpadmin -p "$name" -E -v "$uri" "$@" 2>"$work/log/lpadmin.err" ||
        fail "lpadmin: $(cat "$work/log/lpadmin.err")"
}
add_queue a4 "deliver:$work/out/a4.pdf" -o media-default=iso_a4_210x297mm
add_queue letter "deliver:$work/out/letter.pdf" -o media-default=na_letter_8.5x11in
add_queue failing exit:1 -o printer-error-policy=abort-job
add_queue cancelling exit:5
add_queue stopping exit:4
add_queue held "deliver:$work/out/held.pdf" -o job-hold-until-default=indefinite

# The small and the large drawing, saved by the user's guide's export example script (the large
# one with the answer L to the size question), printed with the usual printer codes; each run
# starts afresh, so the script's save asks the same questions.
cp "$docs/export-example.keys" "$work/small.keys"
sed '0,/^"A" Enter "N" Enter "S" Enter/s//"A" Enter "N" Enter "L" Enter/' \
    "$docs/export-example.keys" >"$work/large.keys"
cmp -s "$work/small.keys" "$work/large.keys" && fail "the large drawing's script is the small one"
for size in small large; do
    echo 'F8 "f" Enter' >>"$work/$size.keys"
done
print_to() { # drawing, target, standard error file: the run's exit code
    local code=0
    rm -rf "$XDG_DATA_HOME" "$XDG_STATE_HOME"
    mkdir -p "$XDG_DATA_HOME/varnok/A"
    printf '51,24,51,13,76,192,3\r\n' >"$XDG_DATA_HOME/varnok/A/VNK-PRN.CDE"
    timeout 120 "$varnok" --headless --keys "$work/$1.keys" --printer "$2" \
        >/dev/null 2>"$3" </dev/null || code=$?
    return $code
}

# Grey pages as pdftoppm writes them (PGM): "box PAGE" prints the box of its dark pixels and the
# page's size, "left top right bottom width height" in pixels, or "none" where the page is blank;
# "same PAGE PAGE" succeeds where both have ink (anything not white) on the same pixels.
cat >"$work/pages.py" <<'PYTHON'
import sys

def read(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # P5, width, height, maximum; pdftoppm writes no comments
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    return int(fields[1]), int(fields[2]), data[at + 1:]

def box(path):
    width, height, pixels = read(path)
    rows = [y for y in range(height) if min(pixels[y * width:(y + 1) * width]) < 128]
    columns = [x for x in range(width) if min(pixels[x::width][:height]) < 128]
    if not rows:
        return "none"
    return f"{columns[0]} {rows[0]} {columns[-1]} {rows[-1]} {width} {height}"

def inked(path):
    width, height, pixels = read(path)
    return width, height, bytes(value < 255 for value in pixels)

if sys.argv[1] == "box":
    print(box(sys.argv[2]))
else:
    sys.exit(0 if inked(sys.argv[2]) == inked(sys.argv[3]) else 1)
PYTHON
dark_box() { python3 "$work/pages.py" box "$1"; }
same_dots() { python3 "$work/pages.py" same "$1" "$2"; }

# Each drawing to a file: its print preview on each sheet, and on its own paper for its size.
for size in small large; do
    print_to "$size" "$work/$size.bin" "$work/file.err" ||
        fail "printing to a file: $(cat "$work/file.err")"
    "$preview" "$work/$size.bin" "$work/$size-paper.pdf" >/dev/null || fail "the print preview"
    pdftoppm -r 72 -gray "$work/$size-paper.pdf" "$work/$size-paper"
    for sheet in a4 letter; do
        "$preview" --page "$sheet" "$work/$size.bin" "$work/$size-$sheet.pdf" >/dev/null ||
            fail "the print preview on $sheet"
        pdftoppm -r 72 -gray -aa no -aaVector no "$work/$size-$sheet.pdf" \
            "$work/previewed-$size-$sheet"
    done
done

# The page a queue delivered: one page, the queue's sheet, the drawing whole inside its margins
# (its frame's box as large as on the paper, or scaled down by no more than fits), and the same
# as the preview of the job on that sheet.
wait_delivered() { # file
    for ((i = 0; i < 600; i++)); do
        [ -s "$1" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}
for sheet in a4 letter; do
    for size in small large; do
        rm -f "$work/out/$sheet.pdf" "$work"/delivered-*.pgm
        print_to "$size" "cups:$sheet" "$work/cups.err" ||
            fail "printing the $size drawing to $sheet: $(cat "$work/cups.err")"
        grep -q "CUPS queue \"$sheet\": job [0-9]* printed" "$work/cups.err" ||
            fail "the $size drawing on $sheet: the job's end is not reported: $(cat "$work/cups.err")"
        wait_delivered "$work/out/$sheet.pdf" ||
            fail "CUPS delivered no job; varnok said: $(cat "$work/cups.err")"
        pdftoppm -r 72 -gray "$work/out/$sheet.pdf" "$work/delivered" ||
            fail "the delivered job is no PDF"
        pages=$(ls "$work"/delivered-*.pgm | wc -l)
        [ "$pages" -eq 1 ] || fail "the $size drawing on $sheet: $pages pages, not 1"
        read -r left top right bottom width height < <(dark_box "$work"/delivered-1.pgm)
        read -r pleft ptop pright pbottom pwidth pheight < <(dark_box "$work"/$size-paper-1.pgm)
        [ "$top" != none ] || fail "the $size drawing on $sheet: the page is blank"
        case $sheet in
        a4) [ "$width" -ge 595 ] && [ "$width" -le 596 ] && [ "$height" -eq 842 ] ;;
        letter) [ "$width" -eq 612 ] && [ "$height" -eq 792 ] ;;
        esac || fail "the $size drawing on $sheet: a page of $width x $height points"
        # 10 mm is 28 points: nothing nearer the sheet's edge.
        [ "$left" -ge 28 ] && [ "$top" -ge 28 ] && [ $((width - 1 - right)) -ge 28 ] &&
            [ $((height - 1 - bottom)) -ge 28 ] ||
            fail "the $size drawing on $sheet is not inside the margins: box $left $top $right $bottom"
        # The frame whole: its box in proportion to the paper's box, at the page's scale.
        python3 -c "
import sys
box, paper = ($right - $left + 1, $bottom - $top + 1), ($pright - $pleft + 1, $pbottom - $ptop + 1)
scale = min(1, ($width - 56.7) / $pwidth, ($height - 56.7) / $pheight)
ok = all(abs(b - p * scale) <= 2 for b, p in zip(box, paper))
sys.exit(0 if ok else 1)" || fail "the $size drawing on $sheet is not whole: box $left $top $right $bottom of the paper's $pleft $ptop $pright $pbottom"
        # The queue's page strikes every dot black where the preview shows its greys: the same
        # dots, drawn without smoothing, are the same pixels.
        pdftoppm -r 72 -gray -aa no -aaVector no "$work/out/$sheet.pdf" "$work/delivered-sharp"
        same_dots "$work"/delivered-sharp-1.pgm "$work/previewed-$size-$sheet-1.pgm" ||
            fail "the $size drawing on $sheet differs from its print preview on $sheet"
        echo "the $size drawing on $sheet: whole inside the sheet, as the print preview shows it"
    done
done

# Jobs that end badly: a report with CUPS's state, on standard error once, and exit code 1.
expect_job_failure() { # queue, what its backend does, the text standard error must hold
    local code=0
    print_to small "cups:$1" "$work/failed.err" || code=$?
    [ "$code" -eq 1 ] || fail "a job that $2: exit code $code, not 1: $(cat "$work/failed.err")"
    [ "$(grep -c "$3" "$work/failed.err")" -eq 1 ] ||
        fail "a job that $2: standard error does not say \"$3\" once: $(cat "$work/failed.err")"
    echo "a job that $2: $(grep -m1 "$3" "$work/failed.err")"
}
expect_job_failure failing "fails" 'CUPS queue "failing": job [0-9]* failed.*device fault (25)'
expect_job_failure cancelling "is cancelled" \
    'CUPS queue "cancelling": job [0-9]* was cancelled.*device fault (25)'
# The queue stops itself: the job is told as waiting, followed for the run's 30 s, then a failure.
expect_job_failure stopping "stops its queue" \
    'CUPS queue "stopping": job [0-9]* still waits as the program ends.*(24)'
grep -q 'CUPS queue "stopping": job [0-9]* waits: the queue stopped' "$work/failed.err" ||
    fail "a job whose queue stopped is not told as waiting: $(cat "$work/failed.err")"
cancel -a stopping 2>/dev/null || true
cupsenable stopping

# A held job, and the scheduler stopped and started while varnok waits for it: the job is still
# followed, and its end reported once it is released.
rm -f "$work/out/held.pdf"
held_code=0
print_to small cups:held "$work/held.err" &
held_run=$!
for ((i = 0; i < 600; i++)); do
    job=$(lpstat -o held 2>/dev/null | awk '{print $1}' | head -n1)
    [ -n "$job" ] && break
    sleep 0.1
done
[ -n "$job" ] || fail "the held queue got no job: $(cat "$work/held.err")"
stop_scheduler
sleep 1 # varnok asks how the job is doing meanwhile and gets no answer
start_scheduler
lpstat -r 2>/dev/null | grep -q "is running" || fail "the scheduler did not start again"
lp -i "${job##*-}" -H resume || fail "the held job cannot be released"
wait "$held_run" || held_code=$?
[ "$held_code" -eq 0 ] || fail "the held job: exit code $held_code: $(cat "$work/held.err")"
grep -q 'CUPS queue "held": job [0-9]* printed' "$work/held.err" ||
    fail "the held job's end is not reported: $(cat "$work/held.err")"
[ -s "$work/out/held.pdf" ] || fail "the held job was not delivered"
echo "a held job across a restart of the scheduler: $(grep -m1 'printed' "$work/held.err")"

# A stopped queue, and one that refuses jobs: the printer failure, with CUPS's words, once, and
# the headless run's exit code 1.
expect_failure() { # what the queue is, the text standard error must hold
    rm -f "$work/out/letter.pdf"
    local code=0
    print_to small cups:letter "$work/failed.err" || code=$?
    [ "$code" -eq 1 ] || fail "a queue that $1: exit code $code, not 1: $(cat "$work/failed.err")"
    [ "$(grep -c "$2" "$work/failed.err")" -eq 1 ] ||
        fail "a queue that $1: standard error does not say \"$2\": $(cat "$work/failed.err")"
    grep -q "(24)" "$work/failed.err" ||
        fail "a queue that $1 is not the printer failure 24: $(cat "$work/failed.err")"
    sleep 0.5 # nothing may come: a job given to the queue would be delivered by now
    [ ! -e "$work/out/letter.pdf" ] || fail "a queue that $1 printed the job"
    echo "a queue that $1: $(grep -m1 'CUPS queue' "$work/failed.err")"
}
cupsdisable letter
expect_failure "is stopped" 'CUPS queue "letter" is stopped'
cupsenable letter
cupsreject letter
expect_failure "refuses jobs" 'CUPS queue "letter" does not accept jobs'
code=0
print_to small cups:nosuchqueue "$work/failed.err" || code=$?
[ "$code" -eq 1 ] || fail "a missing queue: exit code $code, not 1: $(cat "$work/failed.err")"
grep -q 'CUPS queue "nosuchqueue" is not available' "$work/failed.err" ||
    fail "a missing queue: $(cat "$work/failed.err")"
echo "a missing queue: $(grep -m1 'CUPS queue' "$work/failed.err")"

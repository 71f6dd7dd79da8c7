# Sourced by the window benchmarks: start_virtual_display SCREEN starts an X server of the
# benchmark's own (Xvfb, SCREEN as WIDTHxHEIGHTxDEPTH) into $work, sets $xvfb to its process and
# exports DISPLAY once it is up. -noreset, as the window tests have it: without it the server
# resets when its only client leaves, and a program connecting then finds no display.
start_virtual_display() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb=$!
    for ((i = 0; i < 100; i++)); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}

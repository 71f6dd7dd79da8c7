#!/usr/bin/env python3
"""Exec to the first frame: on the X display of $DISPLAY, runs each program given (a command
line each, split at spaces) RUNS times in turn and, for each run, the milliseconds from the fork
to the first poll that finds a pixel other than black in a top-level window. Prints one line a
program: its median, least and most. Needs only libX11, through ctypes."""
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormaps", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None  # a macro; the image is freed through XFree of data and struct
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2
IS_VIEWABLE = 2


def top_windows(display, root):
    root_out, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_out), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return []
    windows = [children[i] for i in range(count.value)]
    if count.value:
        x11.XFree(children)
    return windows


def lit(display, window):
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return False
    if attributes.map_state != IS_VIEWABLE or attributes.width < 2 or attributes.height < 2:
        return False
    image = x11.XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                          ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    size = image.contents.bytes_per_line * image.contents.height
    data = ctypes.string_at(image.contents.data, size)
    x11.XFree(ctypes.c_void_p(image.contents.data))
    x11.XFree(image)
    return data.count(0) != size


def first_frame_ms(display, root, command):
    before = set(top_windows(display, root))
    start = time.perf_counter()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - start < 10:
            for window in top_windows(display, root):
                if window not in before and lit(display, window):
                    return (time.perf_counter() - start) * 1e3
        raise SystemExit(f"no frame from {' '.join(command)} in 10 s")
    finally:
        program.send_signal(signal.SIGTERM)
        program.wait()


def main():
    runs = int(sys.argv[1])
    commands = [argument.split() for argument in sys.argv[2:]]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("no X display")
    x11.XSetErrorHandler(ERROR_HANDLER)  # a window gone between the listing and the look
    root = x11.XDefaultRootWindow(display)
    times = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            times[i].append(first_frame_ms(display, root, command))
            time.sleep(0.2)
    for command, spent in zip(commands, times):
        print(f"{' '.join(command)}: median {statistics.median(spent):.1f} ms "
              f"({min(spent):.1f}-{max(spent):.1f}, {len(spent)} runs)")


if __name__ == "__main__":
    main()

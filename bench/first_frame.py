#!/usr/bin/env python3
"""Exec to the first frame: on the X display of $DISPLAY, runs each program given (a command
line each, split at spaces) RUNS times in turn and, for each run, the milliseconds from the fork
to the first poll that finds a pixel other than black in a top-level window. Prints one line a
program: its median, least and most. Needs only libX11 (and libXext for the shared-memory
reading), through ctypes.

A poll is a reading of each new window's pixels, so the reading's cost is the figure's grain and
its lag: through the X socket a window of a million pixels takes milliseconds, more for a larger
window. Where the server has MIT-SHM, the pixels are read into shared memory instead, and the
check is a compare with zeros without copying them."""
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
libc = ctypes.CDLL(ctypes.util.find_library("c"))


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
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
libc.memcmp.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]
libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
libc.shmat.restype = ctypes.c_void_p
libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
libc.shmdt.argtypes = [ctypes.c_void_p]
libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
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


class XShmSegmentInfo(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int),
                ("shmaddr", ctypes.c_void_p), ("read_only", ctypes.c_int)]


IPC_PRIVATE, IPC_CREAT, IPC_RMID = 0, 0o1000, 0


class SharedImage:
    """An image of one window size in a shared-memory segment the X server writes into."""

    def __init__(self, xext, display, attributes):
        self.xext, self.display = xext, display
        self.info = XShmSegmentInfo()
        self.image = xext.XShmCreateImage(display, attributes.visual, attributes.depth, Z_PIXMAP,
                                          None, ctypes.byref(self.info), attributes.width,
                                          attributes.height)
        if not self.image:
            raise OSError("XShmCreateImage failed")
        self.size = self.image.contents.bytes_per_line * self.image.contents.height
        self.info.shmid = libc.shmget(IPC_PRIVATE, self.size, IPC_CREAT | 0o600)
        if self.info.shmid < 0:
            x11.XFree(self.image)
            raise OSError("shmget failed")
        address = libc.shmat(self.info.shmid, None, 0)
        if address in (None, ctypes.c_void_p(-1).value):
            libc.shmctl(self.info.shmid, IPC_RMID, None)
            x11.XFree(self.image)
            raise OSError("shmat failed")
        self.info.shmaddr = address
        self.image.contents.data = address
        attached = xext.XShmAttach(display, ctypes.byref(self.info))
        x11.XSync(display, 0)
        # Gone with the last detach, so no segment outlives the run.
        libc.shmctl(self.info.shmid, IPC_RMID, None)
        if not attached:
            self.close(attached=False)
            raise OSError("XShmAttach failed")
        self.zeros = ctypes.create_string_buffer(self.size)

    def lit(self, window):
        if not self.xext.XShmGetImage(self.display, window, self.image, 0, 0, ALL_PLANES):
            return False
        return libc.memcmp(self.info.shmaddr, self.zeros, self.size) != 0

    def close(self, attached=True):
        if attached:
            self.xext.XShmDetach(self.display, ctypes.byref(self.info))
            x11.XSync(self.display, 0)
        libc.shmdt(self.info.shmaddr)
        x11.XFree(self.image)


def shared_memory(display):
    """libXext where the server has MIT-SHM, else None."""
    name = ctypes.util.find_library("Xext")
    if not name:
        return None
    xext = ctypes.CDLL(name)
    xext.XShmQueryExtension.argtypes = [ctypes.c_void_p]
    if not xext.XShmQueryExtension(display):
        return None
    xext.XShmCreateImage.restype = ctypes.POINTER(XImage)
    xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                     ctypes.c_void_p, ctypes.POINTER(XShmSegmentInfo),
                                     ctypes.c_uint, ctypes.c_uint]
    xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(XShmSegmentInfo)]
    xext.XShmDetach.argtypes = [ctypes.c_void_p, ctypes.POINTER(XShmSegmentInfo)]
    xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XImage),
                                  ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    return xext


class Reader:
    """Tells whether a window shows a pixel other than black: through shared memory where it
    can (one image kept for each window size), else through the X socket."""

    def __init__(self, display):
        self.display = display
        self.xext = shared_memory(display)
        self.images = {}

    def lit(self, window):
        attributes = XWindowAttributes()
        if not x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        if attributes.map_state != IS_VIEWABLE or attributes.width < 2 or attributes.height < 2:
            return False
        if self.xext is None:
            return self.lit_through_socket(window, attributes)
        key = (attributes.width, attributes.height, attributes.depth, attributes.visual)
        if key not in self.images:
            self.images[key] = SharedImage(self.xext, self.display, attributes)
        return self.images[key].lit(window)

    def lit_through_socket(self, window, attributes):
        image = x11.XGetImage(self.display, window, 0, 0, attributes.width, attributes.height,
                              ALL_PLANES, Z_PIXMAP)
        if not image:
            return False
        size = image.contents.bytes_per_line * image.contents.height
        data = ctypes.string_at(image.contents.data, size)
        x11.XFree(ctypes.c_void_p(image.contents.data))
        x11.XFree(image)
        return data.count(0) != size

    def close(self):
        for image in self.images.values():
            image.close()
        self.images.clear()


def first_frame_ms(display, root, reader, command):
    before = set(top_windows(display, root))
    start = time.perf_counter()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - start < 10:
            for window in top_windows(display, root):
                if window not in before and reader.lit(window):
                    return (time.perf_counter() - start) * 1e3
        raise SystemExit(f"no frame from {' '.join(command)} in 10 s")
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=2)
        except subprocess.TimeoutExpired:  # a program that takes SIGTERM for a polite request
            program.kill()
            program.wait()


def main():
    runs = int(sys.argv[1])
    commands = [argument.split() for argument in sys.argv[2:]]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("no X display")
    x11.XSetErrorHandler(ERROR_HANDLER)  # a window gone between the listing and the look
    root = x11.XDefaultRootWindow(display)
    reader = Reader(display)
    times = [[] for _ in commands]
    try:
        for _ in range(runs):
            for i, command in enumerate(commands):
                times[i].append(first_frame_ms(display, root, reader, command))
                time.sleep(0.2)
    finally:
        reader.close()
    for command, spent in zip(commands, times):
        print(f"{' '.join(command)}: median {statistics.median(spent):.1f} ms "
              f"({min(spent):.1f}-{max(spent):.1f}, {len(spent)} runs)")


if __name__ == "__main__":
    main()
